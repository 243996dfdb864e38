#include "backend/XdgAutostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "app/Errors.h"
#include "backend/DesktopEntry.h"
#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

namespace {

// Far more than any desktop entry holds; reading stops there.
constexpr std::size_t kLongestEntry = 1 << 20;

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::filesystem::path AutostartFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::filesystem::path(config) / "autostart";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".config" / "autostart";
    }
    return {};
}

std::string DesktopFileName(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.') {
            stem += c;
        } else {
            stem += '-';
        }
    }
    return stem + ".desktop";
}

bool XdgAutostart::IsOn() {
    if (folder_.empty()) {
        return false;
    }
    // Followed if it is a link (to an entry installed elsewhere): what the session would start.
    const UniqueFd fd(::open(Entry().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        // There, but not ours to read: on as far as we can tell, and ours to remove.
        return errno == EACCES;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;  // a folder or some other thing no session starts
    }
    std::string text;
    char buffer[4096];
    while (text.size() < kLongestEntry) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return AutostartEnabled(text);
}

void XdgAutostart::TurnOn(const std::string& programPath) {
    std::error_code error;
    if (!folder_.empty() && std::filesystem::is_directory(Entry(), error)) {
        // Nothing can be written there, and no session starts a folder: say so, and what to do.
        throw Exception("Auto Start cannot be turned on: '" + Entry().string() +
                        "' is a folder; remove or rename it");
    }
    if (!FolderReady() || !Replace(AutostartEntry(name_, programPath))) {
        throw Exception("Failed to set data for '" + name_ + "'");
    }
}

void XdgAutostart::TurnOff() {
    if (!folder_.empty()) {
        ::unlink(Entry().c_str());
    }
}

bool XdgAutostart::FolderReady() const {
    if (folder_.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    return !error && std::filesystem::is_directory(folder_, error);
}

// Written beside the entry and renamed over it, so a reader sees the old or the new entry, never
// part of one.
bool XdgAutostart::Replace(const std::string& text) const {
    // Appended: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
    const std::string pattern = std::string(".").append(DesktopFileName(name_)).append(".XXXXXX");
    std::string temporary = (folder_ / pattern).string();
    UniqueFd fd(::mkstemp(temporary.data()));
    if (!fd) {
        return false;
    }
    const bool written =
        ::fchmod(fd.Get(), 0644) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
    fd.Reset();
    if (!written || ::rename(temporary.c_str(), Entry().c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace lumeno::linux_backend
