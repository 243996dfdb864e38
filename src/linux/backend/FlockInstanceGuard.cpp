#include "backend/FlockInstanceGuard.h"

#include <fcntl.h>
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
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        return std::filesystem::path(runtime) / (stem + session);
    }
    return std::filesystem::path("/tmp") / (stem + "-" + std::to_string(::getuid()) + session);
}

bool FlockInstanceGuard::Acquire() {
    if (held_) {
        return true;
    }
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
