/*
 * Checks how the tray's PopupMenu is flattened into a list of entries with ids, labels and flags,
 * how ampersand access keys become underscore ones, and how an id leads back to an item's index.
 * Ids are the index plus one, and the layout and the lookup must agree on that.
 */
#include "tray/MenuLayout.h"

#include <gtest/gtest.h>

namespace lumeno::linux_tray {
namespace {

TEST(MenuLayout, TheTrayMenuInOrderWithAccessKeysDefaultAndCheckMark) {
    PopupMenu menu = BuildTrayMenu();
    // Both states are set by hand, so the expected table does not depend on what BuildTrayMenu
    // starts with.
    menu.Item(MenuCommand::AutoStart).checked = false;
    menu.Item(MenuCommand::TurnOffMonitor).enabled = false;
    const std::vector<MenuEntry> entries = MenuLayout(menu);
    const struct {
        const char* label;  // "-" for a separator
        bool enabled;
        bool checkable;
        bool isDefault;
    } expected[] = {
        {"_Lumeno", true, false, true},
        {"_About", true, false, false},
        {"-", true, false, false},
        {"_Turn off Monitor", false, false, false},
        {"_Screen Saver", true, false, false},
        {"_Change Screen Saver", true, false, false},
        {"-", true, false, false},
        {"A_uto Start", true, true, false},
        {"-", true, false, false},
        {"_Exit", true, false, false},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(std::size(expected), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        const MenuEntry& entry = entries[i];
        EXPECT_EQ(static_cast<std::int32_t>(i) + 1, entry.id);
        EXPECT_EQ(std::string(expected[i].label) == "-", entry.separator);
        // The "-" in the table only marks a separator; the entry itself carries an empty label.
        EXPECT_EQ(entry.separator ? "" : expected[i].label, entry.label);
        EXPECT_EQ(expected[i].enabled, entry.enabled);
        EXPECT_EQ(expected[i].checkable, entry.checkable);
        EXPECT_EQ(expected[i].isDefault, entry.isDefault);
        EXPECT_FALSE(entry.checked);
    }
    // Index 7 is "A_uto Start". The layout is built anew, as the earlier list was made while the
    // item was unchecked.
    menu.Item(MenuCommand::AutoStart).checked = true;
    EXPECT_TRUE(MenuLayout(menu)[7].checked);
}

TEST(MenuLayout, AmpersandMarkingBecomesUnderscoreMarking) {
    // In "R&&D &Tools" the pair gives one plain ampersand and the single one before T gives the
    // underscore. A lone ampersand at the very end still becomes an underscore.
    const struct {
        const char* marked;
        const char* label;
    } cases[] = {
        {"&Exit", "_Exit"},
        {"A&uto Start", "A_uto Start"},
        {"R&&D &Tools", "R&D _Tools"},  // a literal ampersand is no mark
        {"&Save_As", "_Save__As"},      // a literal underscore is doubled
        {"Plain", "Plain"},
        {"Trailing&", "Trailing_"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.label, UnderscoreMnemonic(c.marked)) << c.marked;
    }
}

TEST(MenuLayout, IdsNameItemsFromOneRootAndUnknownIdsNothing) {
    // With 10 items the ids 1 to 10 give the indexes 0 to 9, so 10 gives 9 and 11 gives nothing.
    // INT32_MIN is there because subtracting one from it would overflow.
    const struct {
        std::int32_t id;
        std::optional<std::size_t> index;
    } cases[] = {{kMenuRootId, std::nullopt}, {-1, std::nullopt},       {1, 0}, {10, 9},
                 {11, std::nullopt},          {INT32_MIN, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.index, ItemIndex(c.id, 10)) << c.id;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
