#pragma once

// The notification-area icon: the rules that turn the shell's mouse reports into click,
// double-click, menu and movement events, and the tooltip.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "taskbar/Desktop.h"
#include "ui/Controls.h"
#include "ui/Input.h"
#include "ui/PopupMenu.h"

namespace lumeno {

inline constexpr std::uint32_t kTrayIconId = 233891292;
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

enum class NotifyAction { Add, Modify, Delete };

// What the icon needs of the shell and the notification window.
class TrayIconPlatform : public Keyboard {
  public:
    // GetMessagePos: x in the low, y in the high 16 bits.
    virtual std::uint32_t MessagePos() = 0;
    // The notification area's rectangle; empty when it cannot be found.
    virtual Rect NotificationAreaRect() = 0;
    virtual Point CursorPos() = 0;
    virtual std::uint32_t DoubleClickTime() = 0;
    virtual bool ModalWindowOpen() = 0;
    // SetForegroundWindow on the notification window, if it is enabled.
    virtual void BringNotificationWindowToFront() = 0;
    // Handles the messages already waiting in the GUI thread's queue.
    virtual void ProcessMessages() = 0;
    // Shows the menu at the point (bottom-to-top animation, bold default item); returns the
    // index of the chosen item once the menu has closed.
    virtual std::optional<std::size_t> TrackPopupMenu(const PopupMenu& menu, Point point) = 0;
    // Shell_NotifyIconA with NIF_MESSAGE | NIF_ICON | NIF_TIP, the icon's id and the tip.
    virtual void NotifyIcon(NotifyAction action, const std::string& tip) = 0;
};

class TrayIcon : public TrayHint {
  public:
    TrayIcon(TrayIconPlatform& platform, Timer& clickTimer, PopupMenu& menu);
    // Removes the icon from the notification area.
    ~TrayIcon() override;

    std::function<void(MouseButton, ShiftState, Point)> onClick;
    std::function<void(ShiftState, Point)> onMouseMove;

    void Add();
    void Remove();
    // The shell announced a new taskbar ("TaskbarCreated").
    void TaskbarCreated();
    bool Added() const { return added_; }

    void SetHint(const std::string& hint) override;
    const std::string& Hint() const override { return hint_; }

    // A report from the shell about a mouse action on the icon.
    void HandleMouse(TrayMouse action);

    bool ClickPending() const { return pending_.has_value(); }

  private:
    struct Click {
        MouseButton button;
        ShiftState shift;
        Point point;
    };

    Point ReportedPoint();
    ShiftState ReportedShift(std::optional<MouseButton> button);
    void DropPendingClick();
    void ProduceClick(MouseButton button, ShiftState shift, Point point);
    void ReportPendingClick();
    void DoubleClick();
    void OpenMenu(Point point);
    std::string Tip() const;

    TrayIconPlatform& platform_;
    Timer& clickTimer_;
    PopupMenu& menu_;
    std::string hint_ = kInitialTrayHint;
    bool added_ = false;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
    std::optional<Click> pending_;
};

}  // namespace lumeno
