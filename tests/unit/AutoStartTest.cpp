#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "startup/Startup.h"

namespace lumeno {
namespace {

const std::string kRun = kRunKey;
const std::string kRunOnce = kRun + "Once";
const std::string kExe = "C:\\Program Files\\Lumeno\\LumenoTray.exe";
const std::string kQuoted = "\"" + kExe + "\"";

class AutoStartTest : public testing::PanelFixture {
  protected:
    // Opens the menu (which runs its popup handler) and reports the check mark shown.
    bool MenuShowsCheckMark() {
        form.PopupMenu1Popup();
        return form.PopupMenu1.Item("AutoStart").checked;
    }
    void AddRunValue(const std::string& key, std::uint32_t type, const std::string& data) {
        registry.keys[key].values[kApplicationTitle] = {type, {data.begin(), data.end()}};
    }
};

TEST_F(AutoStartTest, NoValueThenClickRegistersAndTheMarkAppears) {
    registry.keys[kRun];
    EXPECT_FALSE(MenuShowsCheckMark());
    form.AutoStartClick();
    ASSERT_TRUE(registry.Has(kRun, kApplicationTitle));
    // Quoted, because the path has spaces; the terminating zero is part of the data.
    EXPECT_EQ(registry.Data(kRun, kApplicationTitle), kQuoted + '\0');
    EXPECT_TRUE(MenuShowsCheckMark());
    EXPECT_EQ(registry.openKeys, 0);
}

TEST_F(AutoStartTest, AnyValueOfTheNameCountsAndAClickRemovesIt) {
    const struct {
        const char* name;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {"our path", 1, kExe},
        {"a number", 4, std::string("\x01\0\0\0", 4)},
        {"an outdated path", 1, "D:\\old\\LumenoTray.exe"},
    };
    for (const auto& c : cases) {
        AddRunValue(kRun, c.type, c.data);
        EXPECT_TRUE(MenuShowsCheckMark()) << c.name;
        form.AutoStartClick();
        EXPECT_FALSE(registry.Has(kRun, kApplicationTitle)) << c.name;
        EXPECT_FALSE(MenuShowsCheckMark()) << c.name;
    }
}

TEST_F(AutoStartTest, RunOnceNeverCountsAndIsLeftAlone) {
    AddRunValue(kRunOnce, 1, kExe);
    registry.keys[kRun];
    EXPECT_FALSE(MenuShowsCheckMark());
    form.AutoStartClick();
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    EXPECT_TRUE(registry.Has(kRunOnce, kApplicationTitle));
}

TEST_F(AutoStartTest, MissingRunKeyIsCreated) {
    EXPECT_FALSE(MenuShowsCheckMark());
    form.AutoStartClick();
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    EXPECT_EQ(registry.log.back(), "create " + kRun + " 0x20006");
}

TEST_F(AutoStartTest, PathWithoutSpacesIsStoredAsItIs) {
    app.executable = "C:\\Tools\\LumenoTray.exe";
    form.AutoStartClick();
    EXPECT_EQ(registry.Data(kRun, kApplicationTitle), app.executable + '\0');
    EXPECT_EQ(StartupCommand("/usr/bin/lumeno-tray"), "/usr/bin/lumeno-tray");
}

TEST_F(AutoStartTest, ClickDecidesOnTheRegistryNotOnTheMarkShown) {
    AddRunValue(kRun, 1, kExe);
    EXPECT_TRUE(MenuShowsCheckMark());
    registry.keys[kRun].values.clear();  // another program removed it meanwhile
    form.AutoStartClick();
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
}

TEST_F(AutoStartTest, RefusedWriteIsReportedAndRegistersNothing) {
    registry.keys[kRun].refuseWrites = true;
    try {
        form.AutoStartClick();
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Lumeno Tray'");
    }
    EXPECT_FALSE(registry.Has(kRun, kApplicationTitle));

    testing::FakeRegistry noKey;
    noKey.refuseCreate = true;
    EXPECT_THROW(AddToStartup(noKey, kApplicationTitle, kExe, false), ERegistryException);
}

TEST_F(AutoStartTest, RunKeyWithoutFullAccessStillShowsAndRemovesTheValue) {
    AddRunValue(kRun, 1, kExe);
    registry.keys[kRun].granted = kKEY_WRITE | kKEY_QUERY_VALUE;
    EXPECT_TRUE(MenuShowsCheckMark());
    form.AutoStartClick();
    EXPECT_FALSE(registry.Has(kRun, kApplicationTitle));
}

TEST_F(AutoStartTest, RemovingIsSilentOnEveryFailure) {
    RemoveFromStartup(registry, kApplicationTitle);  // no key
    registry.keys[kRun];
    RemoveFromStartup(registry, kApplicationTitle);  // no value
    AddRunValue(kRun, 1, kExe);
    registry.keys[kRun].granted = kKEY_QUERY_VALUE;  // may look, may not change
    RemoveFromStartup(registry, kApplicationTitle);
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    EXPECT_TRUE(IsInStartup(registry, kApplicationTitle));
    EXPECT_EQ(registry.openKeys, 0);
}

}  // namespace
}  // namespace lumeno
