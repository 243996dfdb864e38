/*
 * Checks the lock that keeps a session to one running instance. InstanceLockPath turns the
 * environment into a file path, and FlockInstanceGuard tries that file in Acquire: true for the
 * holder, false while another guard holds it, an Exception when the file or its folder is refused.
 * The path depends on DISPLAY, HOME, XDG_RUNTIME_DIR and XDG_CACHE_HOME, so tests set these
 * through ScopedVariable before asking for it. Steps that need a file or folder of another user
 * run as root only.
 */
#include "backend/FlockInstanceGuard.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/Errors.h"

namespace lumeno::linux_backend {
namespace {

TEST(FlockInstanceGuard, OnlyTheFirstHolderAcquires) {
    TempFolder folder;
    const auto lock = folder.Path() / "lumeno-tray.lock";
    auto first = std::make_unique<FlockInstanceGuard>(lock);
    EXPECT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Acquire());  // still ours
    auto second = std::make_unique<FlockInstanceGuard>(lock);
    EXPECT_FALSE(second->Acquire());

    // Destroying the holder has to release the lock. The refused guard goes as well, so the third
    // one starts with no other guard alive.
    first.reset();
    second.reset();
    FlockInstanceGuard third(lock);
    EXPECT_TRUE(third.Acquire());
}

// The child takes the lock, reports over the pipe and sleeps until it is killed. SIGKILL runs no
// destructors, so what frees the lock is the kernel closing the child's descriptors.
TEST(FlockInstanceGuard, AKilledHolderFreesTheLock) {
    TempFolder folder;
    const auto lock = folder.Path() / "lumeno-tray.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FlockInstanceGuard held(lock);
        const char byte = held.Acquire() ? '1' : '0';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has tried the lock; without this wait the parent's own attempt below
    // could come first and succeed.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(byte, '1');

    EXPECT_FALSE(FlockInstanceGuard(lock).Acquire());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child's descriptors are closed and the outcome does not hang on
    // timing.
    EXPECT_TRUE(FlockInstanceGuard(lock).Acquire());
}

TEST(FlockInstanceGuard, RefusesALinkOrAFileOfAnotherUser) {
    TempFolder folder;
    const auto target = folder.Path() / "elsewhere";
    WriteFile(target, "");
    const auto link = folder.Path() / "link.lock";
    std::filesystem::create_symlink(target, link);
    EXPECT_THROW(FlockInstanceGuard(link).Acquire(), Exception);

    // Giving a file away takes root, so an ordinary user's run ends with the link case.
    if (::geteuid() == 0) {
        const auto planted = folder.Path() / "planted.lock";
        WriteFile(planted, "");
        ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
        try {
            FlockInstanceGuard(planted).Acquire();
            ADD_FAILURE() << "a planted file was taken as the lock";
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), "Cannot take the instance lock '" + planted.string() +
                                        "': not a plain file of this user");
        }
    }
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The value is copied because the pointer from getenv may no longer hold it once setenv or
        // unsetenv has run.
        if (const char* saved = std::getenv(name)) {
            saved_ = saved;
        }
        // A null value unsets the variable, which is how tests ask for a missing one.
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty saved_ means the variable was not set at all, which differs from being set to "",
    // so it is unset again.
    ~ScopedVariable() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

std::string HostName() {
    // The array is zeroed and gethostname is told one byte less than its size, so the name stays
    // terminated even if it is cut.
    char name[256] = {};
    EXPECT_EQ(::gethostname(name, sizeof name - 1), 0);
    return name;
}

// An existing runtime folder gets a lock named by program and display. If that folder is missing
// or unset, the lock goes to XDG_CACHE_HOME, or else to .cache under HOME, and the file name
// starts with the host instead: on a host called "box" with display :0 it is
// lumeno-tray/box@:0.lock.
TEST(FlockInstanceGuard, LockLivesInTheRuntimeFolderElseInAPrivateFolderOfTheUser) {
    TempFolder runtime;
    TempFolder home;
    const ScopedVariable display("DISPLAY", ":0");
    const ScopedVariable homeVariable("HOME", home.Path().c_str());
    const ScopedVariable noCache("XDG_CACHE_HOME", nullptr);
    const auto inCache = home.Path() / ".cache/lumeno-tray" / (HostName() + "@:0.lock");
    {
        const ScopedVariable folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"), runtime.Path() / "lumeno-tray@:0.lock");
    }
    {
        const ScopedVariable folder("XDG_RUNTIME_DIR", (runtime.Path() / "missing").c_str());
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"), inCache);
    }
    const ScopedVariable folder("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"), inCache);
    {
        const ScopedVariable cache("XDG_CACHE_HOME", (home.Path() / "cached").c_str());
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"),
                  home.Path() / "cached/lumeno-tray" / (HostName() + "@:0.lock"));
    }

    // The folders are made on the first start, open to the user only.
    FlockInstanceGuard first(InstanceLockPath("Lumeno Tray"));
    EXPECT_TRUE(first.Acquire());
    for (const auto& made : {home.Path() / ".cache", home.Path() / ".cache/lumeno-tray"}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        // The mask drops the file type from st_mode and leaves the permission bits.
        EXPECT_EQ(info.st_mode & 0777, 0700U) << made;
    }
    // The path is worked out again now that the folders exist; it must lead to the same file, so a
    // second start is refused.
    EXPECT_FALSE(FlockInstanceGuard(InstanceLockPath("Lumeno Tray")).Acquire());
}

TEST(FlockInstanceGuard, AnotherUsersFileInTmpDoesNotStopTheStart) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting another user's file takes root";
    }
    TempFolder home;
    const ScopedVariable homeVariable("HOME", home.Path().c_str());
    const ScopedVariable noCache("XDG_CACHE_HOME", nullptr);
    const ScopedVariable noRuntime("XDG_RUNTIME_DIR", nullptr);
    const ScopedVariable display("DISPLAY", ":4711");
    // Every name in /tmp is free for anyone to take first.
    const std::filesystem::path planted =
        "/tmp/lumeno-tray-" + std::to_string(::getuid()) + "@:4711.lock";
    WriteFile(planted, "");
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    // The outcome is kept in a flag and an Exception is caught, so the planted file, which lies
    // outside any TempFolder, is removed before the result is judged.
    bool acquired = false;
    try {
        acquired = FlockInstanceGuard(InstanceLockPath("Lumeno Tray")).Acquire();
    } catch (const Exception& error) {
        ADD_FAILURE() << error.what();
    }
    std::filesystem::remove(planted);
    EXPECT_TRUE(acquired);
}

TEST(FlockInstanceGuard, RefusesAFolderOthersMayWriteTo) {
    TempFolder folder;
    const auto shared = folder.Path() / "shared";
    std::filesystem::create_directory(shared);
    // The mode is that of /tmp, writable by all with the sticky bit, and the sticky bit must not
    // make the folder acceptable. chmod sets it exactly, where a mode given at creation would be
    // cut by the umask.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    try {
        FlockInstanceGuard(shared / "lumeno-tray.lock").Acquire();
        ADD_FAILURE() << "a lock in a folder anyone may write to";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), "Cannot take the instance lock '" +
                                    (shared / "lumeno-tray.lock").string() +
                                    "': its folder is not a private folder of this user");
    }
    // Here the mode is left alone and the owner is what gets the folder refused.
    if (::geteuid() == 0) {
        const auto others = folder.Path() / "others";
        std::filesystem::create_directory(others);
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        EXPECT_THROW(FlockInstanceGuard(others / "lumeno-tray.lock").Acquire(), Exception);
    }
}

// The display is brought to one spelling before it enters the name. ":00" and "unix:0" both become
// ":0"; screen 0 is dropped, so ":0.0" gives ":0", while ":0.1" keeps its screen. A slash is
// written %2F and a space %20, so the result stays a single file name. With an empty or unset
// display the "@" part is left out.
TEST(FlockInstanceGuard, EachDisplayIsASessionWithALockOfItsOwn) {
    TempFolder runtime;
    const ScopedVariable folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const struct {
        const char* display;
        const char* lock;
    } cases[] = {
        {":0", "lumeno-tray@:0.lock"},
        {":0.0", "lumeno-tray@:0.lock"},  // one display, however it is written
        {"unix:0", "lumeno-tray@:0.lock"},
        {":00", "lumeno-tray@:0.lock"},
        {":1", "lumeno-tray@:1.lock"},      // a second seat
        {":10.0", "lumeno-tray@:10.lock"},  // a remote desktop
        {":0.1", "lumeno-tray@:0.1.lock"},  // another screen, with a tray of its own
        {"localhost:10.0", "lumeno-tray@localhost:10.lock"},
        {"host/odd name:3", "lumeno-tray@host%2Fodd%20name:3.lock"},
        {"/tmp/.X11-unix/X0", "lumeno-tray@%2Ftmp%2F.X11-unix%2FX0.lock"},
        {":x", "lumeno-tray@:x.lock"},
        {"", "lumeno-tray.lock"},  // none known: one per user
        {nullptr, "lumeno-tray.lock"},
    };
    for (const auto& c : cases) {
        const ScopedVariable display("DISPLAY", c.display);
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"), runtime.Path() / c.lock)
            << (c.display ? c.display : "(unset)");
    }
}

TEST(FlockInstanceGuard, TwoSessionsOfOneUserEachHoldTheirOwn) {
    TempFolder runtime;
    const ScopedVariable folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
    // DISPLAY is changed just while the path is built, so guards for two displays can live side by
    // side in one process.
    const auto lockFor = [](const char* display) {
        const ScopedVariable variable("DISPLAY", display);
        return InstanceLockPath("Lumeno Tray");
    };
    FlockInstanceGuard console(lockFor(":0"));
    FlockInstanceGuard remote(lockFor(":10"));
    EXPECT_TRUE(console.Acquire());
    EXPECT_TRUE(remote.Acquire());
    EXPECT_FALSE(FlockInstanceGuard(lockFor(":0.0")).Acquire());  // the console's second start
    EXPECT_FALSE(FlockInstanceGuard(lockFor(":10")).Acquire());
}

}  // namespace
}  // namespace lumeno::linux_backend
