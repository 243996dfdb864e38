#pragma once

#include <string>
#include <vector>

#include "rules/TaskbarWindows.h"

namespace lumeno::win32::testing {

// A desktop with an optional taskbar and its children; every look-up recorded.
class FakeDesktopWindows : public DesktopWindows {
  public:
    static constexpr WindowHandle kTaskbar = 100;

    Size screen{1366, 768};
    std::optional<Rect> taskbar;        // nullopt: no taskbar window
    std::vector<Rect> taskbarChildren;  // handles 101, 102, ...
    std::optional<Rect> toolbar;        // a top-level ToolbarWindow32 (handle 200)
    std::optional<Rect> workArea;       // nullopt: the monitor cannot be read
    std::vector<std::string> lookups;

    WindowHandle FindWindow(const std::string& className,
                            const std::optional<std::string>& title) override {
        lookups.push_back(className + (title ? "|" + *title : "|*"));
        if (className == kTaskbarClass && title && title->empty() && taskbar) {
            return kTaskbar;
        }
        if (className == kToolbarClass && toolbar) {
            return 200;
        }
        return 0;
    }
    WindowHandle FindChildWindow(WindowHandle parent, WindowHandle childAfter) override {
        if (parent != kTaskbar || childAfter != 0 || taskbarChildren.empty()) {
            return 0;  // the top-level toolbar is no child of the taskbar
        }
        return 101;
    }
    std::optional<Rect> GetWindowRect(WindowHandle window) override {
        if (window == kTaskbar) {
            return taskbar;
        }
        if (window > kTaskbar && window - kTaskbar <= taskbarChildren.size()) {
            return taskbarChildren[window - kTaskbar - 1];
        }
        return std::nullopt;
    }
    Size ScreenSize() override { return screen; }
    std::optional<Rect> MonitorWorkArea(Point) override { return workArea; }
};

}  // namespace lumeno::win32::testing
