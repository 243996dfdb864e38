#pragma once

// The desktop as the placement sees it: the taskbar is the band the tray's panel reserves at a
// screen edge (where the work area differs from the screen), its notification area our icon.

#include <functional>

#include "taskbar/Desktop.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

inline constexpr WindowHandle kTaskbarHandle = 1;
inline constexpr WindowHandle kTrayIconHandle = 2;

class X11Desktop final : public Desktop {
  public:
    X11Desktop(X11Connection& x11, std::function<std::optional<Rect>()> iconRect)
        : x11_(x11), iconRect_(std::move(iconRect)) {}

    WindowHandle FindWindow(const std::string& className,
                            const std::optional<std::string>& title) override;
    WindowHandle FindChildWindow(WindowHandle parent, WindowHandle childAfter) override;
    std::optional<Rect> GetWindowRect(WindowHandle window) override;
    Size ScreenSize() override;

  private:
    std::optional<Rect> TaskbarRect();

    X11Connection& x11_;
    std::function<std::optional<Rect>()> iconRect_;
};

}  // namespace lumeno::linux_ui
