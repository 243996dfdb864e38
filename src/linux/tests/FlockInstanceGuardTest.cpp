#include "backend/FlockInstanceGuard.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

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

TEST(FlockInstanceGuard, LockLivesInTheRuntimeFolderWhenThereIsOne) {
    TempFolder runtime;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string restore = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"), runtime.Path() / "lumeno-tray.lock");
    ::setenv("XDG_RUNTIME_DIR", (runtime.Path() / "missing").c_str(), 1);
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"),
              "/tmp/lumeno-tray-" + std::to_string(::getuid()) + ".lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"),
              "/tmp/lumeno-tray-" + std::to_string(::getuid()) + ".lock");

    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
