#include "ui/PopupMenu.h"

#include <cctype>
#include <stdexcept>

namespace lumeno {

namespace {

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

MenuItem& PopupMenu::Item(const std::string& name) {
    for (MenuItem& item : items) {
        if (item.name == name) {
            return item;
        }
    }
    throw std::out_of_range("no menu item " + name);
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
                if (k != 0 && taken.find(k) == std::string::npos) {
                    key = k;
                    taken += k;
                    break;
                }
            }
        }
        keys.push_back(key);
    }
    return keys;
}

std::string PopupMenu::CaptionWithAccessKey(std::size_t index) const {
    const std::optional<char> key = AccessKeys().at(index);
    std::string text;
    bool marked = false;
    for (const char c : items.at(index).caption) {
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
    const auto item = [&menu](const char* name, const char* caption, bool isDefault = false) {
        MenuItem entry;
        entry.name = name;
        entry.caption = caption;
        entry.isDefault = isDefault;
        menu.items.push_back(std::move(entry));
    };
    item("LumenoTray1", "Lumeno", true);
    item("About", "About");
    item("N3", "-");
    item("DesligarMonitor1", "Turn off Monitor");
    item("ProtetordeTela1", "Screen Saver");
    item("AlterarProtetordeTela1", "Change Screen Saver");
    item("N1", "-");
    item("AutoStart", "Auto Start");
    item("N2", "-");
    item("Sair1", "Exit");
    menu.Item("AutoStart").checked = true;  // overwritten from the registry before each showing
    return menu;
}

}  // namespace lumeno
