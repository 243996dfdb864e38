#pragma once

// The notification-area icon: the rules that turn the shell's mouse reports into click,
// double-click, menu and movement events, and the tooltip.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "taskbar/Geometry.h"
#include "ui/Controls.h"
#include "ui/Input.h"
#include "ui/PopupMenu.h"
#include "ui/TextEncoding.h"

namespace lumeno {

// The longest tooltip: in characters, or in bytes where the platform's texts are ANSI (the
// notification area's ANSI tip holds 128 bytes with its end).
inline constexpr std::size_t kTrayTipLength = 127;
inline constexpr const char* kInitialTrayHint = "Brilho: 50%";

enum class TrayMouse {
    Move,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleDown,
    MiddleUp,
    MiddleDoubleClick,
};

// What the icon needs of the notification area and the window behind the icon.
class TrayIconPlatform : public Keyboard {
  public:
    // Where the mouse action being reported happened, in desktop coordinates.
    virtual Point ActionPoint() = 0;
    // Where the pointer is now.
    virtual Point PointerPosition() = 0;
    virtual std::uint32_t DoubleClickTime() = 0;
    // Whether a press on the icon makes another program active (the notification area's own),
    // so that the program is deactivated by the very press that is being reported.
    virtual bool PressActivatesAnotherProgram() = 0;
    virtual bool ModalWindowOpen() = 0;
    // Brings the window behind the icon to the front (if it is enabled), so that the menu
    // closes when the user clicks elsewhere.
    virtual void BringIconWindowToFront() = 0;
    // Handles the events already waiting for the GUI thread.
    virtual void ProcessPendingEvents() = 0;
    // Shows the menu at the point (opening upwards, bold default item); returns the index of
    // the chosen item once the menu has closed.
    virtual std::optional<std::size_t> ShowMenu(const PopupMenu& menu, Point point) = 0;
    // Puts the icon into the notification area with the tip, or back after it was lost.
    virtual void ShowIcon(const std::string& tip) = 0;
    virtual void ChangeTip(const std::string& tip) = 0;
    virtual void RemoveIcon() = 0;
};

class TrayIcon : public TrayHint {
  public:
    // encoding: how the platform's texts are encoded, for the tip to be cut between characters;
    // none: UTF-8.
    TrayIcon(TrayIconPlatform& platform, Timer& clickTimer, PopupMenu& menu,
             const TextEncoding* encoding = nullptr);
    // Removes the icon from the notification area.
    ~TrayIcon() override;

    std::function<void(MouseButton, ShiftState, Point)> onClick;
    std::function<void(ShiftState, Point)> onMouseMove;
    // The left button went down on the icon (also the second press of a double click), before
    // the click or double click it may become.
    std::function<void()> onLeftPress;

    void Add();
    void Remove();
    // The notification area was made anew (its host restarted): the icon goes back in.
    void NotificationAreaRestarted();
    bool Added() const { return added_; }

    void SetHint(const std::string& hint) override;
    const std::string& Hint() const override { return hint_; }
    const TextEncoding& Encoding() const { return encoding_ != nullptr ? *encoding_ : utf8_; }

    // A report from the shell about a mouse action on the icon.
    void HandleMouse(TrayMouse action);

    // For a menu the notification area shows by itself: the menu is about to open (its marks
    // are read afresh), and the user chose the item at index (ignored when it is disabled or
    // out of range).
    void MenuAboutToOpen();
    void MenuItemChosen(std::size_t index);

    bool ClickPending() const { return pending_.has_value(); }

  private:
    struct Click {
        MouseButton button;
        ShiftState shift;
        Point point;
    };

    ShiftState ReportedShift(std::optional<MouseButton> button);
    void DropPendingClick();
    void ProduceClick(MouseButton button, ShiftState shift, Point point);
    void ReportPendingClick();
    void DoubleClick();
    void OpenMenu(Point point);
    std::string Tip() const;

    TrayIconPlatform& platform_;
    Timer& clickTimer_;
    const TextEncoding* encoding_;
    TextEncoding utf8_;
    PopupMenu& menu_;
    std::string hint_ = kInitialTrayHint;
    bool added_ = false;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
    std::optional<Click> pending_;
};

}  // namespace lumeno
