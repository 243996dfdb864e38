/*
 * Takes a single-instance lock on a file and hands it back as a named section. Create derives the
 * path from the name and the environment; CreateAt opens the file, checks that it is ours and then
 * tries the lock. The section owns the descriptor, so a lock it gained lasts as long as the
 * section does.
 */
#include "backend/FlockSections.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

namespace {

// Each byte other than an ASCII letter, digit, '-' or '_' becomes a dash, so a slash cannot split
// the name into folders: "My App/2" gives "my-app-2".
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

class LockView final : public SectionView {
  public:
    // The descriptor is borrowed from the section, so a view must not be written to once its
    // section is gone.
    LockView(int fd, std::uint32_t size) : fd_(fd), size_(size) {}
    void Write(const std::array<std::uint8_t, kInstanceBlockSize>& bytes) override {
        // Nothing reads the values back; they are kept for whoever inspects the file.
        const std::size_t count = std::min<std::size_t>(size_, bytes.size());
        if (::pwrite(fd_, bytes.data(), count, 0) < 0) {
            return;
        }
    }

  private:
    int fd_;
    std::uint32_t size_;
};

class LockSection final : public NamedSection {
  public:
    explicit LockSection(UniqueFd fd) : fd_(std::move(fd)) {}
    std::unique_ptr<SectionView> Map(std::uint32_t size) override {
        return std::make_unique<LockView>(fd_.Get(), size);
    }

  private:
    UniqueFd fd_;  // closing it releases the lock
};

}  // namespace

std::filesystem::path InstanceLockPath(const std::string& name) {
    const std::string stem = FileStem(name);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // A relative path, or a folder that is missing or someone else's, falls through to /tmp, where
    // the uid in the name keeps users apart.
    if (runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
        return std::filesystem::path(runtime) / (stem + ".lock");
    }
    return std::filesystem::path("/tmp") / (stem + "-" + std::to_string(::getuid()) + ".lock");
}

std::unique_ptr<NamedSection> FlockSections::Create(const std::string& name, std::uint32_t size,
                                                    bool& alreadyExisted) {
    return CreateAt(InstanceLockPath(name), size, alreadyExisted);
}

std::unique_ptr<NamedSection> FlockSections::CreateAt(const std::filesystem::path& path,
                                                      std::uint32_t, bool& alreadyExisted) {
    alreadyExisted = false;
    // O_CLOEXEC keeps the descriptor from programs we start, which would otherwise hold the lock
    // after we end. O_NOFOLLOW makes the open fail on a link.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        return nullptr;
    }
    // In a shared directory such as /tmp, a file someone else planted is not our lock.
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        return nullptr;
    }
    // EWOULDBLOCK means another holder: the caller still gets a section, without the lock, and
    // alreadyExisted tells the two apart.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            return nullptr;
        }
        alreadyExisted = true;
    }
    return std::make_unique<LockSection>(std::move(fd));
}

}  // namespace lumeno::linux_backend
