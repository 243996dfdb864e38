#include "backend/XdgAutostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "backend/DesktopEntry.h"
#include "backend/UniqueFd.h"
#include "startup/Startup.h"

namespace lumeno::linux_backend {

namespace {

std::int32_t ErrorOf(int error) {
    switch (error) {
        case 0:
            return kERROR_SUCCESS;
        case ENOENT:
        case ENOTDIR:
            return kERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
            return kERROR_ACCESS_DENIED;
        default:
            return kERROR_WRITE_FAULT;
    }
}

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

class AutostartKey final : public RegistryKey {
  public:
    AutostartKey(std::filesystem::path folder, std::uint32_t access)
        : folder_(std::move(folder)), access_(access) {}

    std::int32_t SetStringValue(const std::string& name, const std::vector<char>& data) override {
        if ((access_ & kKEY_SET_VALUE) == 0) {
            return kERROR_ACCESS_DENIED;
        }
        std::string command(data.begin(), data.end());
        if (const auto zero = command.find('\0'); zero != std::string::npos) {
            command.resize(zero);
        }
        return Replace(DesktopFileName(name), AutostartEntry(name, ProgramOfCommand(command)));
    }

    std::int32_t QueryValue(const std::string& name) override {
        if ((access_ & kKEY_QUERY_VALUE) == 0) {
            return kERROR_ACCESS_DENIED;
        }
        struct stat info {};
        if (::lstat((folder_ / DesktopFileName(name)).c_str(), &info) != 0) {
            return ErrorOf(errno);
        }
        return kERROR_SUCCESS;
    }

    std::int32_t DeleteValue(const std::string& name) override {
        if ((access_ & kKEY_SET_VALUE) == 0) {
            return kERROR_ACCESS_DENIED;
        }
        return ::unlink((folder_ / DesktopFileName(name)).c_str()) == 0 ? kERROR_SUCCESS
                                                                        : ErrorOf(errno);
    }

  private:
    // Written beside the file and renamed over it, so a reader sees the old or the new entry,
    // never part of one.
    std::int32_t Replace(const std::string& fileName, const std::string& text) {
        std::string temporary = (folder_ / ("." + fileName + ".XXXXXX")).string();
        UniqueFd fd(::mkstemp(temporary.data()));
        if (!fd) {
            return ErrorOf(errno);
        }
        const bool written =
            ::fchmod(fd.Get(), 0644) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
        const int writeError = errno;
        fd.Reset();
        if (!written || ::rename(temporary.c_str(), (folder_ / fileName).c_str()) != 0) {
            const int error = written ? errno : writeError;
            ::unlink(temporary.c_str());
            return error == 0 ? kERROR_WRITE_FAULT : ErrorOf(error);
        }
        return kERROR_SUCCESS;
    }

    std::filesystem::path folder_;
    std::uint32_t access_;
};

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

std::string DesktopFileName(const std::string& valueName) {
    std::string stem;
    for (const char c : valueName) {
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

std::int32_t XdgAutostart::CreateKey(const std::string& path, std::uint32_t access,
                                     std::unique_ptr<RegistryKey>& key) {
    key.reset();
    if (path != kRunKey || folder_.empty()) {
        // Only the Run key has a meaning here; RunOnce has no autostart equivalent.
        return kERROR_ACCESS_DENIED;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return ErrorOf(error.value());
    }
    return OpenKey(path, access, key);
}

std::int32_t XdgAutostart::OpenKey(const std::string& path, std::uint32_t access,
                                   std::unique_ptr<RegistryKey>& key) {
    key.reset();
    if (path != kRunKey || folder_.empty()) {
        return kERROR_FILE_NOT_FOUND;
    }
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0) {
        return ErrorOf(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return kERROR_FILE_NOT_FOUND;
    }
    int mode = X_OK;
    if ((access & kKEY_QUERY_VALUE) != 0) {
        mode |= R_OK;
    }
    if ((access & kKEY_SET_VALUE) != 0) {
        mode |= W_OK;
    }
    if (::access(folder_.c_str(), mode) != 0) {
        return ErrorOf(errno);
    }
    key = std::make_unique<AutostartKey>(folder_, access);
    return kERROR_SUCCESS;
}

}  // namespace lumeno::linux_backend
