#pragma once

// The wheel over the tray icon. The notification area reports no wheel to an icon, so while the
// icon reports the pointer over it a low-level mouse hook watches the wheel, and only then: the
// hook goes as soon as the pointer is seen off the icon, or after a short idle. Only turns whose
// point lies on the icon count; every event goes on to the rest of the system either way.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "taskbar/Geometry.h"
#include "ui/Input.h"

namespace lumeno::win32 {

// One notch of the wheel (WHEEL_DELTA); finer wheels report parts of it.
inline constexpr std::int32_t kWheelDelta = 120;
// How long the hook stays without news from the icon: long enough to rest on the icon, read
// the tooltip and then turn the wheel, short enough that a pointer gone over a window the hook
// does not see (under Wine: anything but Wine's own windows) does not keep it for long.
inline constexpr std::uint32_t kWheelIdleMs = 4000;

// What the wheel rules need of the system.
class TrayWheelPlatform {
  public:
    virtual ~TrayWheelPlatform() = default;
    // SetWindowsHookEx(WH_MOUSE_LL) on the GUI thread, and its removal.
    virtual void HoldHook() = 0;
    virtual void ReleaseHook() = 0;
    // The icon's rectangle as the shell knows it (Shell_NotifyIconGetRect); nothing when the
    // shell cannot tell (Wine 8 answers E_NOTIMPL).
    virtual std::optional<Rect> IconRect() = 0;
};

class TrayWheel {
  public:
    // largestIcon bounds the icon's place in the notification area: when the shell cannot tell
    // the rectangle, or tells one that misses the points the icon reports, it is learnt from
    // those points, and a point that would stretch them beyond this size is surely off the
    // icon.
    TrayWheel(TrayWheelPlatform& platform, Timer& idleTimer, Size largestIcon);
    // Releases the hook.
    ~TrayWheel();
    TrayWheel(const TrayWheel&) = delete;
    TrayWheel& operator=(const TrayWheel&) = delete;

    // Whole notches turned over the icon, positive away from the user.
    std::function<void(std::int32_t notches)> onTurned;

    // The icon reported the pointer over it, at point.
    void PointerOverIcon(Point point);
    // What the hook saw: the pointer moved, or the wheel turned by delta (positive away from
    // the user), at point.
    void HookMoved(Point point);
    void HookWheel(Point point, std::int32_t delta);

    bool Holding() const { return holding_; }

  private:
    // The shell's rectangle of the icon, if it holds the point the icon reported.
    std::optional<Rect> ShellRectHolding(Point point);
    // Known to lie on the icon.
    bool OnIcon(Point point) const;
    // Cannot lie on the icon.
    bool SurelyOff(Point point) const;
    void Release();
    void RestartIdle();

    TrayWheelPlatform& platform_;
    Timer& idleTimer_;
    Size largestIcon_;
    bool holding_ = false;
    std::optional<Rect> shellRect_;
    // The smallest rectangle around the points the icon reported since the hook was taken.
    Rect seen_;
    std::int32_t pendingDelta_ = 0;
};

}  // namespace lumeno::win32
