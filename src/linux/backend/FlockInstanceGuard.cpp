#include "backend/FlockInstanceGuard.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/Errors.h"

namespace lumeno::linux_backend {

namespace {

std::string FileStem(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            stem += c;
        } else {
            stem += '-';
        }
    }
    return stem;
}

// A display name as a file name's part: letters, digits and ".:_-" kept, anything else as %XX,
// so that different names stay different.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.' || c == ':' || c == '_' || c == '-') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

// A decimal number in one spelling, without leading zeros; empty when text is none.
std::string Number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return {};
    }
    const std::size_t significant = text.find_first_not_of('0');
    return significant == std::string::npos ? "0" : text.substr(significant);
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw Exception("Cannot take the instance lock '" + file.string() + "': " + why);
}

// An absolute folder named by the variable, or nullopt.
std::optional<std::filesystem::path> FolderVariable(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> CacheFolder() {
    if (auto cache = FolderVariable("XDG_CACHE_HOME")) {
        return cache;
    }
    std::optional<std::filesystem::path> home = FolderVariable("HOME");
    if (!home) {
        if (const passwd* user = ::getpwuid(::getuid());
            user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
            home = std::filesystem::path(user->pw_dir);
        }
    }
    return home ? std::optional(*home / ".cache") : std::nullopt;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return Escaped(name);
}

// Makes the folder and its missing parents open to this user only; then the folder must be a
// real folder of this user that no one else may write to, or someone else could put their
// own file where the lock goes.
void MakePrivateFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            Refuse(file, "cannot make the folder '" + made.string() + "': " + std::strerror(errno));
        }
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        Refuse(file, "its folder is not a private folder of this user");
    }
}

}  // namespace

std::optional<std::string> SessionDisplay(const char* display) {
    if (display == nullptr || display[0] == '\0') {
        return std::nullopt;
    }
    const std::string text(display);
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return text;
    }
    std::string host = text.substr(0, colon);
    if (host == "unix") {
        host.clear();  // the local socket, as an empty host
    }
    // The display's number and the screen's, whose tray the icon goes to; screen 0 unwritten.
    const std::string rest = text.substr(colon + 1);
    const std::size_t dot = rest.find('.');
    const std::string number = Number(rest.substr(0, dot));
    const std::string screen = dot == std::string::npos ? "0" : Number(rest.substr(dot + 1));
    if (number.empty() || screen.empty()) {
        return text;  // not a name Xlib would take apart: as it is
    }
    return host + ":" + number + (screen == "0" ? "" : "." + screen);
}

std::filesystem::path InstanceLockPath(const std::string& name) {
    const std::string stem = FileStem(name);
    // Built by appending: GCC 12's -Wrestrict misreads "literal" + std::string&& here.
    std::string session;
    if (const std::optional<std::string> display = SessionDisplay(std::getenv("DISPLAY"))) {
        session.append("@").append(Escaped(*display));
    }
    session.append(".lock");
    const std::optional<std::filesystem::path> runtime = FolderVariable("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime && ::stat(runtime->c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid()) {
        return *runtime / (stem + session);
    }
    const std::optional<std::filesystem::path> cache = CacheFolder();
    return cache ? *cache / stem / (HostName() + session) : std::filesystem::path();
}

bool FlockInstanceGuard::Acquire() {
    if (held_) {
        return true;
    }
    if (lockFile_.empty()) {
        throw Exception(
            "Cannot take the instance lock: this user has neither XDG_RUNTIME_DIR nor a home "
            "folder.");
    }
    MakePrivateFolder(lockFile_.parent_path(), lockFile_);
    UniqueFd fd(::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        Refuse(lockFile_, std::strerror(errno));
    }
    // In a shared directory such as /tmp, a file someone else planted is not our lock.
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        Refuse(lockFile_, "not a plain file of this user");
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            Refuse(lockFile_, std::strerror(errno));
        }
        return false;
    }
    held_ = std::move(fd);
    return true;
}

}  // namespace lumeno::linux_backend
