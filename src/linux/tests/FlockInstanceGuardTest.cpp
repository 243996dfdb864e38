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

    first.reset();
    second.reset();
    FlockInstanceGuard third(lock);
    EXPECT_TRUE(third.Acquire());
}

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
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(byte, '1');

    EXPECT_FALSE(FlockInstanceGuard(lock).Acquire());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(FlockInstanceGuard(lock).Acquire());
}

TEST(FlockInstanceGuard, RefusesALinkOrAFileOfAnotherUser) {
    TempFolder folder;
    const auto target = folder.Path() / "elsewhere";
    WriteFile(target, "");
    const auto link = folder.Path() / "link.lock";
    std::filesystem::create_symlink(target, link);
    EXPECT_THROW(FlockInstanceGuard(link).Acquire(), Exception);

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
        if (const char* saved = std::getenv(name)) {
            saved_ = saved;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(FlockInstanceGuard, LockLivesInTheRuntimeFolderWhenThereIsOne) {
    TempFolder runtime;
    const ScopedVariable display("DISPLAY", ":0");
    const std::string tmp = "/tmp/lumeno-tray-" + std::to_string(::getuid());
    {
        const ScopedVariable folder("XDG_RUNTIME_DIR", runtime.Path().c_str());
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"), runtime.Path() / "lumeno-tray@:0.lock");
    }
    {
        const ScopedVariable folder("XDG_RUNTIME_DIR", (runtime.Path() / "missing").c_str());
        EXPECT_EQ(InstanceLockPath("Lumeno Tray"), tmp + "@:0.lock");
    }
    const ScopedVariable folder("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"), tmp + "@:0.lock");
}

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
