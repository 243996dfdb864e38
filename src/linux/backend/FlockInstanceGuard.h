#pragma once

// One instance per login session through a lock file: flock(LOCK_EX | LOCK_NB) is atomic between
// starting processes, and the kernel frees the lock when its holder dies, however it ends.

#include <filesystem>
#include <optional>
#include <string>

#include "app/InstanceGuard.h"
#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

// What tells one login session of the user from another: the X display (and screen) whose tray
// the icon goes to, in one spelling (":0", ":0.0" and "unix:0" are one). Every graphical login has
// a display of its own (the console's :0, a remote desktop's :10, a second seat's :1), and two
// instances on one display would put two icons into one tray whichever session started them (a
// terminal logged in over ssh with DISPLAY=:0, sudo -u). XDG_SESSION_ID and logind's session of the
// process name the login that started the process instead: a program the user's service
// manager starts has none, and one started from an ssh login has the wrong one. nullopt when no
// display is named.
std::optional<std::string> SessionDisplay(const char* display);

// $XDG_RUNTIME_DIR/<name>@<display>.lock; without a usable runtime directory,
// <cache>/<name>/<host>@<display>.lock in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache), where no other user can make the file first as anyone can in /tmp; the host
// name keeps two machines sharing one home apart. The name is lower-cased with blanks as
// dashes, the display as SessionDisplay gives it for $DISPLAY. Without a display,
// "@<display>" is left out: one instance per user, as nothing then tells the sessions apart.
// Empty when the user has neither a runtime nor a home folder.
std::filesystem::path InstanceLockPath(const std::string& name);

class FlockInstanceGuard final : public InstanceGuard {
  public:
    explicit FlockInstanceGuard(std::filesystem::path lockFile) : lockFile_(std::move(lockFile)) {}

    // The lock is held until the guard is destroyed. A missing folder for the file is made,
    // open to this user only. Raises an Exception when the file cannot be opened or locked, is
    // a link or someone else's file, or lies in a folder another user owns or may write to.
    bool Acquire() override;

    // Lets another instance start while this one is still ending.
    void Release() { held_.Reset(); }

  private:
    std::filesystem::path lockFile_;
    UniqueFd held_;
};

}  // namespace lumeno::linux_backend
