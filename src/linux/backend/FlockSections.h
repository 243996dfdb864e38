#pragma once

// The single-instance block as a lock file: flock(LOCK_EX | LOCK_NB) is atomic between starting
// processes, and the kernel frees the lock when its holder dies, however it ends.

#include <filesystem>
#include <string>

#include "app/SingleInstance.h"

namespace lumeno::linux_backend {

// $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without a usable runtime directory;
// the name lower-cased with blanks as dashes.
std::filesystem::path InstanceLockPath(const std::string& name);

class FlockSections final : public NamedSections {
  public:
    std::unique_ptr<NamedSection> Create(const std::string& name, std::uint32_t size,
                                         bool& alreadyExisted) override;

    // For tests: the lock file's path, instead of the one derived from the environment.
    static std::unique_ptr<NamedSection> CreateAt(const std::filesystem::path& path,
                                                  std::uint32_t size, bool& alreadyExisted);
};

}  // namespace lumeno::linux_backend
