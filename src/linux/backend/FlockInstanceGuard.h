#pragma once

// One instance per user session through a lock file: flock(LOCK_EX | LOCK_NB) is atomic between
// starting processes, and the kernel frees the lock when its holder dies, however it ends.

#include <filesystem>
#include <string>

#include "app/InstanceGuard.h"
#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

// $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without a usable runtime directory;
// the name lower-cased with blanks as dashes.
std::filesystem::path InstanceLockPath(const std::string& name);

class FlockInstanceGuard final : public InstanceGuard {
  public:
    explicit FlockInstanceGuard(std::filesystem::path lockFile) : lockFile_(std::move(lockFile)) {}

    // The lock is held until the guard is destroyed. Raises an Exception when the file cannot be
    // opened or locked, or is a link or someone else's file.
    bool Acquire() override;

  private:
    std::filesystem::path lockFile_;
    UniqueFd held_;
};

}  // namespace lumeno::linux_backend
