#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumeno {

// What a menu item does; separators do nothing.
enum class MenuCommand {
    None,
    OpenPanel,
    About,
    TurnOffMonitor,
    ScreenSaver,
    ChangeScreenSaver,
    AutoStart,
    Exit,
};

struct MenuItem {
    MenuCommand command = MenuCommand::None;
    std::string caption;  // "-" draws a separator line
    bool isDefault = false;
    bool enabled = true;
    bool checkable = false;  // shows a check mark when checked
    bool checked = false;
    std::function<void()> onClick;

    bool IsSeparator() const { return caption == "-"; }
};

class PopupMenu {
  public:
    std::vector<MenuItem> items;
    std::function<void()> onPopup;

    // The item that runs the command; raises std::out_of_range when there is none.
    MenuItem& Item(MenuCommand command);
    const MenuItem& Item(MenuCommand command) const;
    // The first enabled item marked default, or null.
    MenuItem* DefaultItem();

    // Access keys as the menu gives them at each opening: per item, the first letter A-Z or
    // digit of its caption (case ignored) that no earlier item has taken.
    std::vector<std::optional<char>> AccessKeys() const;
    // The caption with "&" before its access key, and literal "&" doubled.
    std::string CaptionWithAccessKey(std::size_t index) const;
};

// The tray menu, top to bottom; handlers are wired by the panel.
PopupMenu BuildTrayMenu();

}  // namespace lumeno
