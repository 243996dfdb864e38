#include "backend/XdgAutostart.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/Errors.h"
#include "startup/Startup.h"

namespace lumeno::linux_backend {
namespace {

constexpr const char* kTitle = "Lumeno Tray";

class XdgAutostartTest : public ::testing::Test {
  protected:
    std::filesystem::path Folder() const { return config_.Path() / "autostart"; }
    std::filesystem::path Entry() const { return Folder() / "lumeno-tray.desktop"; }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempFolder config_;
    XdgAutostart registry_{config_.Path() / "autostart"};
};

TEST_F(XdgAutostartTest, RegisterAndUnregisterWithoutAFolderAtFirst) {
    EXPECT_FALSE(IsInStartup(registry_, kTitle));
    RemoveFromStartup(registry_, kTitle);  // silent without a folder

    AddToStartup(registry_, kTitle, StartupCommand("/opt/My Apps/lumeno-tray"), false);
    EXPECT_TRUE(IsInStartup(registry_, kTitle));
    EXPECT_EQ(ReadFile(Entry()),
              "[Desktop Entry]\nType=Application\nName=Lumeno Tray\n"
              "Exec=\"/opt/My Apps/lumeno-tray\"\nTerminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"lumeno-tray.desktop"});
    EXPECT_EQ(std::filesystem::status(Entry()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));

    RemoveFromStartup(registry_, kTitle);
    EXPECT_FALSE(IsInStartup(registry_, kTitle));
    EXPECT_FALSE(std::filesystem::exists(Entry()));
}

TEST_F(XdgAutostartTest, AnyExistingEntryCountsAndIsReplacedWhole) {
    WriteFile(Entry(), "[Desktop Entry]\nExec=/old/place/lumeno-tray --with-a-much-longer-line\n");
    EXPECT_TRUE(IsInStartup(registry_, kTitle));
    AddToStartup(registry_, kTitle, "/usr/bin/lumeno-tray", false);
    EXPECT_EQ(ReadFile(Entry()),
              "[Desktop Entry]\nType=Application\nName=Lumeno Tray\n"
              "Exec=/usr/bin/lumeno-tray\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
}

TEST_F(XdgAutostartTest, RefusedWritesRaiseTheRegistryError) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool runOnce;
    } cases[] = {
        {"run-once key", [] {}, true},
        {"folder is a file", [this] { WriteFile(Folder(), "in the way"); }, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Folder());
        c.arrange();
        try {
            AddToStartup(registry_, kTitle, "/usr/bin/lumeno-tray", c.runOnce);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), "Failed to set data for 'Lumeno Tray'") << c.what;
        }
        EXPECT_FALSE(IsInStartup(registry_, kTitle)) << c.what;
    }
}

TEST_F(XdgAutostartTest, KeysOpenOnlyForTheRunKeyAndGrantOnlyTheAccessAsked) {
    std::filesystem::create_directories(Folder());
    std::unique_ptr<RegistryKey> key;
    EXPECT_EQ(registry_.OpenKey(std::string(kRunKey) + "Once", kKEY_QUERY_VALUE, key),
              kERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry_.OpenKey("Software\\Other", kKEY_QUERY_VALUE, key), kERROR_FILE_NOT_FOUND);

    ASSERT_EQ(registry_.OpenKey(kRunKey, kKEY_QUERY_VALUE, key), kERROR_SUCCESS);
    const std::vector<char> data = {'/', 'x', '\0'};
    EXPECT_EQ(key->SetStringValue(kTitle, data), kERROR_ACCESS_DENIED);
    EXPECT_EQ(key->DeleteValue(kTitle), kERROR_ACCESS_DENIED);
    EXPECT_EQ(key->QueryValue(kTitle), kERROR_FILE_NOT_FOUND);

    ASSERT_EQ(registry_.OpenKey(kRunKey, kKEY_SET_VALUE, key), kERROR_SUCCESS);
    EXPECT_EQ(key->SetStringValue(kTitle, data), kERROR_SUCCESS);
    EXPECT_EQ(key->QueryValue(kTitle), kERROR_ACCESS_DENIED);
    EXPECT_EQ(key->DeleteValue(kTitle), kERROR_SUCCESS);
    EXPECT_EQ(key->DeleteValue(kTitle), kERROR_FILE_NOT_FOUND);
}

TEST(AutostartFolder, FollowsXdgConfigHomeThenHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(AutostartFolder(), "/cfg/autostart");
    ::setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
    EXPECT_EQ(AutostartFolder(), "/home/u/.config/autostart");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AutostartFolder(), "/home/u/.config/autostart");

    savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace lumeno::linux_backend
