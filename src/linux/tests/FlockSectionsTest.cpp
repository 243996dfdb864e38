/*
 * Checks FlockSections::CreateAt, which answers in two ways: the returned section is empty when
 * the file is refused, and `existed` tells whether another holder already has the name. The name
 * is new again once its holders are gone, whether destroyed or killed. The remaining tests follow
 * a block written through Map into the lock file, and the path that InstanceLockPath picks.
 */
#include "backend/FlockSections.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

TEST(FlockSections, OnlyTheFirstHolderFindsTheNameNew) {
    TempFolder folder;
    const auto lock = folder.Path() / "lumeno-tray.lock";
    // Starts as the opposite of what is expected, so the check below fails unless CreateAt writes
    // it.
    bool existed = true;
    auto first = FlockSections::CreateAt(lock, kInstanceBlockSize, existed);
    ASSERT_TRUE(first);
    EXPECT_FALSE(existed);
    auto second = FlockSections::CreateAt(lock, kInstanceBlockSize, existed);
    ASSERT_TRUE(second);  // opened, like an existing section
    EXPECT_TRUE(existed);
    ASSERT_TRUE(second->Map(kInstanceBlockSize));

    first.reset();
    second.reset();
    auto third = FlockSections::CreateAt(lock, kInstanceBlockSize, existed);
    ASSERT_TRUE(third);
    EXPECT_FALSE(existed);
}

TEST(FlockSections, AKilledHolderFreesTheName) {
    TempFolder folder;
    const auto lock = folder.Path() / "lumeno-tray.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        bool existed = false;
        auto held = FlockSections::CreateAt(lock, kInstanceBlockSize, existed);
        // A section alone would not prove ownership, since later openers get one too; the name
        // must also have been new.
        const char byte = held && !existed ? '1' : '0';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(byte, '1');

    bool existed = false;
    // The section is a temporary that dies with this statement, so the parent has no hold on the
    // name when the child is killed.
    EXPECT_TRUE(FlockSections::CreateAt(lock, kInstanceBlockSize, existed));
    EXPECT_TRUE(existed);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(FlockSections::CreateAt(lock, kInstanceBlockSize, existed));
    EXPECT_FALSE(existed);
}

TEST(FlockSections, FirstHolderWritesTheBlock) {
    TempFolder folder;
    const auto lock = folder.Path() / "lumeno-tray.lock";
    bool existed = false;
    auto section = FlockSections::CreateAt(lock, kInstanceBlockSize, existed);
    ASSERT_TRUE(section);
    std::array<std::uint8_t, kInstanceBlockSize> bytes{};
    bytes[0] = 'L';
    // Index 15 is the last byte of the block, so the two marks must turn up at both ends of the
    // file.
    bytes[15] = 'T';
    section->Map(kInstanceBlockSize)->Write(bytes);
    const std::string text = ReadFile(lock);
    ASSERT_EQ(text.size(), kInstanceBlockSize);
    EXPECT_EQ(text.front(), 'L');
    EXPECT_EQ(text.back(), 'T');
}

TEST(FlockSections, RefusesALinkOrAFileOfAnotherUser) {
    TempFolder folder;
    const auto target = folder.Path() / "elsewhere";
    WriteFile(target, "");
    const auto link = folder.Path() / "link.lock";
    std::filesystem::create_symlink(target, link);
    bool existed = false;
    // A refusal shows as an empty section, not as an exception.
    EXPECT_FALSE(FlockSections::CreateAt(link, kInstanceBlockSize, existed));

    if (::geteuid() == 0) {
        const auto planted = folder.Path() / "planted.lock";
        WriteFile(planted, "");
        ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(FlockSections::CreateAt(planted, kInstanceBlockSize, existed));
    }
}

TEST(FlockSections, LockLivesInTheRuntimeFolderWhenThereIsOne) {
    TempFolder runtime;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied, as the setenv calls below may invalidate the pointer from getenv.
    const std::string restore = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"), runtime.Path() / "lumeno-tray.lock");
    ::setenv("XDG_RUNTIME_DIR", (runtime.Path() / "missing").c_str(), 1);
    // A runtime folder that is named but does not exist counts as none; the user's number in the
    // /tmp name keeps users apart.
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"),
              "/tmp/lumeno-tray-" + std::to_string(::getuid()) + ".lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLockPath("Lumeno Tray"),
              "/tmp/lumeno-tray-" + std::to_string(::getuid()) + ".lock");

    // If the variable was unset at the start, the last case has already left it so.
    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
