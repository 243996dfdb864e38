#pragma once

// The taskbar found through its window classes, and the primary display's size: the desktop
// geometry of the Windows program.

#include "rules/WindowsOnly.h"

#include <optional>
#include <string>

#include "rules/WindowMessages.h"
#include "taskbar/DesktopGeometry.h"

namespace lumeno::win32 {

inline constexpr const char* kTaskbarClass = "Shell_TrayWnd";
inline constexpr const char* kTrayNotifyClass = "TrayNotifyWnd";
inline constexpr const char* kToolbarClass = "ToolbarWindow32";

// Top-level windows and the primary display.
class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;
    // FindWindowA. A missing title (nullopt) matches any; an empty one only an untitled window.
    virtual WindowHandle FindWindow(const std::string& className,
                                    const std::optional<std::string>& title) = 0;
    // FindWindowExA with no class and no title: the first child of parent after childAfter
    // (0: the first child).
    virtual WindowHandle FindChildWindow(WindowHandle parent, WindowHandle childAfter) = 0;
    // GetWindowRect; nullopt when it fails.
    virtual std::optional<Rect> GetWindowRect(WindowHandle window) = 0;
    // The primary display's size (SM_CXSCREEN, SM_CYSCREEN).
    virtual Size ScreenSize() = 0;
    // The work area of the monitor nearest the point (MonitorFromPoint, GetMonitorInfoA);
    // nullopt when it cannot be read.
    virtual std::optional<Rect> MonitorWorkArea(Point point) = 0;
};

class TaskbarGeometry final : public DesktopGeometry {
  public:
    explicit TaskbarGeometry(DesktopWindows& windows) : windows_(windows) {}

    // The untitled "Shell_TrayWnd" window's rectangle, wherever the point is.
    std::optional<Rect> TaskbarRect(Point near) override;
    // The primary display, origin at its top left corner, wherever the point is.
    Rect ScreenAt(Point point) override;
    // The monitor's work area; the primary display when it cannot be read.
    Rect WorkAreaAt(Point point) override;
    // The taskbar's first child after the first top-level toolbar window.
    std::optional<Rect> TrayIconArea() override;

  private:
    DesktopWindows& windows_;
};

}  // namespace lumeno::win32
