/*
 * Checks that XdgAutostart turns autostart on and off by writing and removing one desktop entry,
 * and that it treats entries made by others with care. The fixture points a store at a folder
 * inside a temporary one, so the user's real entries are not touched. The tests arrange files by
 * hand, call the store, then compare file contents and folder listings exactly. The last test
 * checks where the folder is looked for, and changes the process environment to do so.
 */
#include "backend/XdgAutostart.h"

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/Errors.h"

namespace lumeno::linux_backend {
namespace {

constexpr const char* kTitle = "Lumeno Tray";

// GoogleTest builds a new fixture for each test, so each starts with an empty config folder in
// which "autostart" does not exist yet.
class XdgAutostartTest : public ::testing::Test {
  protected:
    std::filesystem::path Folder() const { return config_.Path() / "autostart"; }
    std::filesystem::path Entry() const { return Folder() / "lumeno-tray.desktop"; }
    // Lists names so that a leftover temporary file would show up. The folder must exist, or the
    // iterator throws.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Must stay declared before store_, whose initializer uses its path.
    TempFolder config_;
    XdgAutostart store_{config_.Path() / "autostart", kTitle};
};

TEST_F(XdgAutostartTest, TurnsOnAndOffWithoutAFolderAtFirst) {
    EXPECT_FALSE(store_.IsOn());
    store_.TurnOff();  // quiet without a folder

    store_.TurnOn("/opt/My Apps/lumeno-tray");
    EXPECT_TRUE(store_.IsOn());
    // The path holds a space, so Exec is quoted; a path without one is expected bare, as in the
    // next test.
    EXPECT_EQ(ReadFile(Entry()),
              "[Desktop Entry]\nType=Application\nName=Lumeno Tray\n"
              "Exec=\"/opt/My Apps/lumeno-tray\"\nTerminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lumeno-tray.desktop"});
    // The mask drops the set-id and sticky bits before the comparison.
    EXPECT_EQ(std::filesystem::status(Entry()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));

    store_.TurnOff();
    EXPECT_FALSE(store_.IsOn());
    EXPECT_FALSE(std::filesystem::exists(Entry()));
}

TEST_F(XdgAutostartTest, AnyExistingEntryCountsAndIsReplacedWhole) {
    // The entry names another program path and still counts as on. The exact comparison after
    // TurnOn shows that nothing of it is kept.
    WriteFile(Entry(), "[Desktop Entry]\nExec=/old/place/lumeno-tray --with-a-much-longer-line\n");
    EXPECT_TRUE(store_.IsOn());
    store_.TurnOn("/usr/bin/lumeno-tray");
    EXPECT_EQ(ReadFile(Entry()),
              "[Desktop Entry]\nType=Application\nName=Lumeno Tray\n"
              "Exec=/usr/bin/lumeno-tray\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
}

TEST_F(XdgAutostartTest, ADisabledEntryIsOffAndTurningOnWritesAnEnabledOne) {
    const std::string mine =
        "[Desktop Entry]\nType=Application\nName=Lumeno Tray\n"
        "Exec=/usr/bin/lumeno-tray\nTerminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    // Either key alone disables an entry. WriteFile truncates, so the second round does not see
    // the entry the first one wrote.
    for (const char* disabled : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        WriteFile(Entry(), "[Desktop Entry]\nType=Application\nExec=/opt/x/lumeno-tray\n" +
                               std::string(disabled));
        EXPECT_FALSE(store_.IsOn()) << disabled;
        store_.TurnOn("/usr/bin/lumeno-tray");
        EXPECT_TRUE(store_.IsOn()) << disabled;
        EXPECT_EQ(ReadFile(Entry()), mine) << disabled;
    }
}

TEST_F(XdgAutostartTest, ALinkCountsAsTheEntryItLeadsToAndOnlyTheLinkIsRemoved) {
    const auto elsewhere = config_.Path() / "applications" / "lumeno-tray.desktop";
    WriteFile(elsewhere, "[Desktop Entry]\nType=Application\nExec=lumeno-tray\n");
    // WriteFile made only "applications"; the link needs its own folder first.
    std::filesystem::create_directories(Folder());
    std::filesystem::create_symlink(elsewhere, Entry());
    EXPECT_TRUE(store_.IsOn());
    store_.TurnOff();
    // is_symlink looks at the link itself, while exists would follow it to the target.
    EXPECT_FALSE(std::filesystem::is_symlink(Entry()));
    EXPECT_TRUE(std::filesystem::exists(elsewhere));

    // A link can be made to a target that does not exist.
    std::filesystem::create_symlink(config_.Path() / "gone.desktop", Entry());
    EXPECT_FALSE(store_.IsOn());  // leads nowhere: nothing to start
}

TEST_F(XdgAutostartTest, AFolderWhereTheEntryBelongsIsOffAndTurningOnSaysSo) {
    // The inner folder makes the entry's folder non-empty, so its survival shows that TurnOff does
    // not delete recursively.
    std::filesystem::create_directories(Entry() / "inside");
    EXPECT_FALSE(store_.IsOn());
    store_.TurnOff();  // quiet, and the user's folder stays
    EXPECT_TRUE(std::filesystem::is_directory(Entry() / "inside"));
    try {
        store_.TurnOn("/usr/bin/lumeno-tray");
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), "Auto Start cannot be turned on: '" + Entry().string() +
                                    "' is a folder; remove or rename it");
    }
    EXPECT_FALSE(store_.IsOn());
    // The one name is the user's folder; the failed TurnOn left no file beside it.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lumeno-tray.desktop"});
}

TEST_F(XdgAutostartTest, RefusedWritesRaiseTheErrorAndLeaveNothingBehind) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        // What the store is given; in the second row it is empty, as when no folder is known.
        std::filesystem::path folder;
        bool on;  // what IsOn says afterwards
    } cases[] = {
        {"folder is a file", [this] { WriteFile(Folder(), "in the way"); }, Folder(), false},
        {"no folder can be formed", [] {}, std::filesystem::path(), false},
    };
    for (const auto& c : cases) {
        // Clears what the row before arranged, also when that was a file and not a folder.
        std::filesystem::remove_all(Folder());
        c.arrange();
        XdgAutostart store(c.folder, kTitle);
        try {
            store.TurnOn("/usr/bin/lumeno-tray");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "Failed to set data for 'Lumeno Tray'") << c.what;
        }
        EXPECT_EQ(store.IsOn(), c.on) << c.what;
        // Listing a file or a missing path would throw.
        if (std::filesystem::is_directory(Folder())) {
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lumeno-tray.desktop"}) << c.what;
        }
    }
}

// The values are copied into strings before the first setenv, which may invalidate what getenv
// returned. The old pointers serve afterwards only to tell whether a variable was set.
TEST(AutostartFolder, FollowsXdgConfigHomeThenHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(AutostartFolder(), "/cfg/autostart");
    ::setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
    // A relative XDG_CONFIG_HOME is passed over as if it were unset.
    EXPECT_EQ(AutostartFolder(), "/home/u/.config/autostart");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AutostartFolder(), "/home/u/.config/autostart");

    // The environment is shared by the whole process. A variable that was unset is unset again,
    // since an empty one is not the same.
    savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace lumeno::linux_backend
