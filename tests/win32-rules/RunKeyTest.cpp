/*
 * Checks the start-up registration kept as a registry value, named by the application title, under
 * the Run key. The tests prepare a fake registry, act through RunKeyAutoStart or the free
 * functions, then look at the stored values, the log and the count of open keys. Googletest builds
 * a new fixture for each test, so no registration carries over from one to the next.
 */
#include "rules/RunKey.h"

#include <gtest/gtest.h>

#include "FakeRegistry.h"
#include "app/Title.h"

namespace lumeno::win32 {
namespace {

using testing::FakeRegistry;

const std::string kRun = kRunKey;
const std::string kRunOnce = kRun + "Once";
const std::string kExe = "C:\\Program Files\\Lumeno\\LumenoTray.exe";
const std::string kQuoted = "\"" + kExe + "\"";

class RunKeyTest : public ::testing::Test {
  protected:
    // Indexing creates a missing key, so this also makes the key exist. The data is stored byte
    // for byte, with no terminating zero added.
    void AddRunValue(const std::string& key, std::uint32_t type, const std::string& data) {
        registry.keys[key].values[kApplicationTitle] = {type, {data.begin(), data.end()}};
    }
    // What the menu's click does: on when off, off when on.
    void Toggle() {
        if (store.IsOn()) {
            store.TurnOff();
        } else {
            store.TurnOn(kExe);
        }
    }

    // Has to stay declared before store, which is built from it: members are initialised in the
    // order of their declaration.
    FakeRegistry registry;
    RunKeyAutoStart store{registry, kApplicationTitle};
};

TEST_F(RunKeyTest, NoValueThenTurningOnRegistersTheQuotedPath) {
    // Indexing alone creates the key, empty, so this covers a present key without the value;
    // MissingRunKeyIsCreated covers the absent key.
    registry.keys[kRun];
    EXPECT_FALSE(store.IsOn());
    store.TurnOn(kExe);
    ASSERT_TRUE(registry.Has(kRun, kApplicationTitle));
    // Quoted, because the path has spaces; the terminating zero is part of the data.
    EXPECT_EQ(registry.Data(kRun, kApplicationTitle), kQuoted + '\0');
    EXPECT_TRUE(store.IsOn());
    EXPECT_EQ(registry.openKeys, 0);
}

TEST_F(RunKeyTest, AnyValueOfTheNameCountsAndTurningOffRemovesIt) {
    const struct {
        const char* name;
        std::uint32_t type;
        // A std::string because the number's data contains zero bytes: its length, 4, is given
        // explicitly, where a C string would end after the first byte.
        std::string data;
    } cases[] = {
        {"our path", 1, kExe},
        {"a number", 4, std::string("\x01\0\0\0", 4)},
        {"an outdated path", 1, "D:\\old\\LumenoTray.exe"},
    };
    for (const auto& c : cases) {
        AddRunValue(kRun, c.type, c.data);
        EXPECT_TRUE(store.IsOn()) << c.name;
        Toggle();
        EXPECT_FALSE(registry.Has(kRun, kApplicationTitle)) << c.name;
        EXPECT_FALSE(store.IsOn()) << c.name;
    }
}

TEST_F(RunKeyTest, RunOnceNeverCountsAndIsLeftAlone) {
    AddRunValue(kRunOnce, 1, kExe);
    // With Run present but empty, only the RunOnce value could make IsOn true. As it stays false,
    // Toggle takes its turning-on branch and writes to Run.
    registry.keys[kRun];
    EXPECT_FALSE(store.IsOn());
    Toggle();
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    EXPECT_TRUE(registry.Has(kRunOnce, kApplicationTitle));
}

TEST_F(RunKeyTest, MissingRunKeyIsCreated) {
    EXPECT_FALSE(store.IsOn());
    store.TurnOn(kExe);
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    // The creation is the last log entry although the value is written after it, so the fake's log
    // does not show the write.
    EXPECT_EQ(registry.log.back(), "create " + kRun + " 0x20006");
}

TEST_F(RunKeyTest, PathWithoutSpacesIsStoredAsItIs) {
    store.TurnOn("C:\\Tools\\LumenoTray.exe");
    EXPECT_EQ(registry.Data(kRun, kApplicationTitle),
              std::string("C:\\Tools\\LumenoTray.exe") + '\0');
    EXPECT_EQ(StartupCommand("/usr/bin/lumeno-tray"), "/usr/bin/lumeno-tray");
}

TEST_F(RunKeyTest, RefusedWriteIsReportedAndRegistersNothing) {
    // The key exists and only writing is refused, so the error comes from setting the data, not
    // from opening or creating the key.
    registry.keys[kRun].refuseWrites = true;
    try {
        store.TurnOn(kExe);
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Lumeno Tray'");
    }
    EXPECT_FALSE(registry.Has(kRun, kApplicationTitle));

    // Here the failure comes one step earlier: there is no key and creating one is refused.
    FakeRegistry noKey;
    noKey.refuseCreate = true;
    EXPECT_THROW(AddToStartup(noKey, kApplicationTitle, kExe, false), ERegistryException);
}

TEST_F(RunKeyTest, RunKeyWithoutFullAccessStillShowsAndRemovesTheValue) {
    AddRunValue(kRun, 1, kExe);
    registry.keys[kRun].granted = kKEY_WRITE | kKEY_QUERY_VALUE;
    // Toggle depends on this answer: were the value not seen, it would call TurnOn and the value
    // would still be there at the end.
    EXPECT_TRUE(store.IsOn());
    Toggle();
    EXPECT_FALSE(registry.Has(kRun, kApplicationTitle));
}

TEST_F(RunKeyTest, RemovingIsSilentOnEveryFailure) {
    RemoveFromStartup(registry, kApplicationTitle);  // no key
    registry.keys[kRun];
    RemoveFromStartup(registry, kApplicationTitle);  // no value
    AddRunValue(kRun, 1, kExe);
    registry.keys[kRun].granted = kKEY_QUERY_VALUE;  // may look, may not change
    // No exception comes although the value stays, so a caller learns whether the removal worked
    // only by asking again.
    store.TurnOff();
    EXPECT_TRUE(registry.Has(kRun, kApplicationTitle));
    EXPECT_TRUE(IsInStartup(registry, kApplicationTitle));
    EXPECT_EQ(registry.openKeys, 0);
}

}  // namespace
}  // namespace lumeno::win32
