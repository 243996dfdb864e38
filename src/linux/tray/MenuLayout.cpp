/*
 * Turns the core's menu into a flat list of entries for the host, and an id the host sends back
 * into an index. Ids follow positions, so an id is valid only for the menu it was made from.
 */
#include "tray/MenuLayout.h"

namespace lumeno::linux_tray {

std::string UnderscoreMnemonic(const std::string& ampersandMarked) {
    std::string label;
    for (std::size_t i = 0; i < ampersandMarked.size(); ++i) {
        const char c = ampersandMarked[i];
        if (c == '&') {
            // "R&&D &Exit_1" becomes "R&D _Exit__1". A single "&" at the very end becomes "_".
            if (i + 1 < ampersandMarked.size() && ampersandMarked[i + 1] == '&') {
                label += '&';
                ++i;
            } else {
                label += '_';
            }
        } else if (c == '_') {
            label += "__";
        } else {
            label += c;
        }
    }
    return label;
}

std::vector<MenuEntry> MenuLayout(const PopupMenu& menu) {
    std::vector<MenuEntry> entries;
    entries.reserve(menu.items.size());
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        MenuEntry entry;
        entry.id = static_cast<std::int32_t>(i) + 1;
        entry.separator = item.IsSeparator();
        // A separator keeps the defaults: no label, enabled, not checkable.
        if (!entry.separator) {
            entry.label = UnderscoreMnemonic(menu.CaptionWithAccessKey(i));
            entry.enabled = item.enabled;
            entry.checkable = item.checkable;
            entry.checked = item.checked;
            entry.isDefault = item.isDefault;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::size_t> ItemIndex(std::int32_t id, std::size_t itemCount) {
    // With 3 items, ids 1 to 3 give 0 to 2. Id 0 must stop here, or the subtraction would wrap
    // around.
    if (id <= kMenuRootId || static_cast<std::size_t>(id) > itemCount) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(id) - 1;
}

}  // namespace lumeno::linux_tray
