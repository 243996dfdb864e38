/*
 * Answers geometry questions by asking DesktopWindows afresh on each call, so a moved taskbar or
 * resized display shows in the next answer.
 */
#include "rules/TaskbarWindows.h"

namespace lumeno::win32 {

std::optional<Rect> TaskbarGeometry::TaskbarRect(Point) {
    const WindowHandle taskbar = windows_.FindWindow(kTaskbarClass, std::string());
    if (taskbar == 0) {
        return std::nullopt;
    }
    return windows_.GetWindowRect(taskbar);
}

Rect TaskbarGeometry::ScreenAt(Point) {
    const Size screen = windows_.ScreenSize();
    return {0, 0, screen.width, screen.height};
}

Rect TaskbarGeometry::WorkAreaAt(Point point) {
    const std::optional<Rect> area = windows_.MonitorWorkArea(point);
    // An empty work area is treated like an unreadable one.
    return area && !area->Empty() ? *area : ScreenAt(point);
}

std::optional<Rect> TaskbarGeometry::TrayIconArea() {
    const WindowHandle taskbar = windows_.FindWindow(kTaskbarClass, std::string());
    const WindowHandle toolbar = windows_.FindWindow(kToolbarClass, std::nullopt);
    // Without a toolbar, childAfter is 0 and the taskbar's first child is taken. A missing taskbar
    // must stop here, since FindWindowExA takes a null parent as the desktop.
    const WindowHandle target = taskbar != 0 ? windows_.FindChildWindow(taskbar, toolbar) : 0;
    if (target == 0) {
        return std::nullopt;
    }
    return windows_.GetWindowRect(target);
}

}  // namespace lumeno::win32
