/*
 * Checks how CheckI2cBuses judges a device folder and what I2cUnreachableLine says about the
 * result. Plain files stand in for device nodes and a callback decides which may be opened, so the
 * tests need neither hardware nor permissions.
 */
#include "backend/I2cBuses.h"

#include <gtest/gtest.h>

#include <set>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

namespace fs = std::filesystem;

// Of the seven names three are buses: "i2c-" followed by digits alone. One openable bus is enough
// for Usable, while being allowed to open "i2c-5a" or "tty0" does not help.
TEST(I2cBuses, UsableWhenAnyBusMayBeOpened) {
    const TempFolder dev;
    for (const char* name : {"i2c-0", "i2c-5", "i2c-12", "i2c", "i2c-x", "i2c-5a", "tty0"}) {
        WriteFile(dev.Path() / name, "");
    }
    const struct {
        const char* what;
        std::set<std::string> openable;
        I2cAccess expected;
    } cases[] = {
        {"every bus", {"i2c-0", "i2c-5", "i2c-12"}, I2cAccess::Usable},
        {"one bus", {"i2c-12"}, I2cAccess::Usable},
        {"only nodes that are no buses",
         {"i2c", "i2c-x", "i2c-5a", "tty0"},
         I2cAccess::NoPermission},
        {"none", {}, I2cAccess::NoPermission},
    };
    for (const auto& c : cases) {
        const auto mayOpen = [&c](const fs::path& node) {
            return c.openable.count(node.filename().string()) > 0;
        };
        EXPECT_EQ(CheckI2cBuses(dev.Path(), mayOpen), c.expected) << c.what;
    }
}

TEST(I2cBuses, NoBusesWithoutTheModule) {
    const TempFolder dev;
    WriteFile(dev.Path() / "i2c", "");
    WriteFile(dev.Path() / "tty0", "");
    // Opening is allowed throughout, so NoBuses must come from the names; a missing folder gives
    // the same answer.
    const auto mayOpen = [](const fs::path&) { return true; };
    EXPECT_EQ(CheckI2cBuses(dev.Path(), mayOpen), I2cAccess::NoBuses);
    EXPECT_EQ(CheckI2cBuses(dev.Path() / "missing", mayOpen), I2cAccess::NoBuses);
}

TEST(I2cBuses, OneLineForEachReasonNoneWhenUsable) {
    EXPECT_EQ(I2cUnreachableLine(I2cAccess::Usable), "");
    EXPECT_NE(I2cUnreachableLine(I2cAccess::NoBuses).find("load the i2c-dev module"),
              std::string::npos);
    EXPECT_NE(I2cUnreachableLine(I2cAccess::NoPermission).find("install ddcutil"),
              std::string::npos);
}

}  // namespace
}  // namespace lumeno::linux_backend
