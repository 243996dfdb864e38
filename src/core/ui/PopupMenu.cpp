/*
 * Holds the lookups on the tray menu's items, the choice of their access keys, and the building of
 * the menu itself. BuildTrayMenu fills the item list in display order, and that order matters:
 * AccessKeys hands out letters from top to bottom, so moving or renaming an item can change the
 * keys of those below it. CaptionWithAccessKey works the keys out afresh on each call.
 */
#include "ui/PopupMenu.h"

#include <cctype>
#include <stdexcept>
#include <utility>

namespace lumeno {

namespace {

// Gives the upper-case key for an ASCII letter or digit and 0 for anything else. The ranges are
// spelled out, so the locale has no influence and bytes above 127 never become keys.
char KeyOf(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') {
        return static_cast<char>(u - 'a' + 'A');
    }
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
        return c;
    }
    return 0;
}

}  // namespace

const MenuItem& PopupMenu::Item(MenuCommand command) const {
    for (const MenuItem& item : items) {
        // Separators carry None, so asking for None throws instead of returning the first
        // separator.
        if (item.command == command && command != MenuCommand::None) {
            return item;
        }
    }
    throw std::out_of_range("no such menu item");
}

MenuItem& PopupMenu::Item(MenuCommand command) {
    // Casting the const away is well defined, since this overload runs only on a non-const menu.
    return const_cast<MenuItem&>(std::as_const(*this).Item(command));
}

MenuItem* PopupMenu::DefaultItem() {
    for (MenuItem& item : items) {
        if (item.isDefault && item.enabled) {
            return &item;
        }
    }
    return nullptr;
}

std::vector<std::optional<char>> PopupMenu::AccessKeys() const {
    std::vector<std::optional<char>> keys;
    std::string taken;
    for (const MenuItem& item : items) {
        std::optional<char> key;
        if (!item.IsSeparator()) {
            for (const char c : item.caption) {
                const char k = KeyOf(c);
                // The first free letter wins. In the tray menu "About" takes A, so "Auto Start"
                // falls back to U.
                if (k != 0 && taken.find(k) == std::string::npos) {
                    key = k;
                    taken += k;
                    break;
                }
            }
        }
        // Separators and items with no free letter get an empty entry, so that indexes match those
        // of items.
        keys.push_back(key);
    }
    return keys;
}

std::string PopupMenu::CaptionWithAccessKey(std::size_t index) const {
    const std::optional<char> key = AccessKeys().at(index);
    std::string text;
    bool marked = false;
    for (const char c : items.at(index).caption) {
        // Only the first match is marked: "Auto Start" with key U becomes "A&uto Start".
        if (!marked && key && KeyOf(c) == *key) {
            text += '&';
            marked = true;
        }
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

PopupMenu BuildTrayMenu() {
    PopupMenu menu;
    const auto item = [&menu](MenuCommand command, const char* caption) -> MenuItem& {
        MenuItem entry;
        entry.command = command;
        entry.caption = caption;
        menu.items.push_back(std::move(entry));
        // The reference lasts only until the next item is added, as push_back may move the items;
        // autoStart below is finished with before the next separator.
        return menu.items.back();
    };
    const auto separator = [&item] { item(MenuCommand::None, "-"); };
    item(MenuCommand::OpenPanel, "Lumeno").isDefault = true;
    item(MenuCommand::About, "About");
    separator();
    item(MenuCommand::TurnOffMonitor, "Turn off Monitor");
    item(MenuCommand::ScreenSaver, "Screen Saver");
    item(MenuCommand::ChangeScreenSaver, "Change Screen Saver");
    separator();
    MenuItem& autoStart = item(MenuCommand::AutoStart, "Auto Start");
    autoStart.checkable = true;
    autoStart.checked = true;  // read afresh before each showing
    separator();
    item(MenuCommand::Exit, "Exit");
    return menu;
}

}  // namespace lumeno
