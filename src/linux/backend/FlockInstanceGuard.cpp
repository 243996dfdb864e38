#include "backend/FlockInstanceGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw Exception("Cannot take the instance lock '" + file.string() + "': " + why);
}

}  // namespace

std::filesystem::path InstanceLockPath(const std::string& name) {
    const std::string stem = FileStem(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        return std::filesystem::path(runtime) / (stem + ".lock");
    }
    return std::filesystem::path("/tmp") / (stem + "-" + std::to_string(::getuid()) + ".lock");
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
