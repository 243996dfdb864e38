#pragma once

// The tray menu as a com.canonical.dbusmenu host reads it: one entry per item of the core's
// menu, in its order, with the menu's own access keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/PopupMenu.h"

namespace lumeno::linux_tray {

// Id 0 is the menu itself; the item at index i has id i + 1.
inline constexpr std::int32_t kMenuRootId = 0;

struct MenuEntry {
    std::int32_t id = 0;
    bool separator = false;
    std::string label;  // "_" before the access key, a literal "_" doubled
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool isDefault = false;
};

std::vector<MenuEntry> MenuLayout(const PopupMenu& menu);

// A caption marked with "&" (literal "&" doubled) in dbusmenu's marking with "_".
std::string UnderscoreMnemonic(const std::string& ampersandMarked);

// The index of the item an id names, none for the root or an id the menu does not have.
std::optional<std::size_t> ItemIndex(std::int32_t id, std::size_t itemCount);

}  // namespace lumeno::linux_tray
