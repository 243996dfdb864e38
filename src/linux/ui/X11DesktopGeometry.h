#pragma once

// The desktop as the placement sees it on X: the taskbar is the band the tray's panel reserves at
// an edge of the primary screen (where the work area differs from the screen), the icon's area
// is our docked icon.

#include <functional>
#include <optional>

#include "taskbar/DesktopGeometry.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class X11DesktopGeometry final : public DesktopGeometry {
  public:
    X11DesktopGeometry(X11Connection& x11, std::function<std::optional<Rect>()> iconRect)
        : x11_(x11), iconRect_(std::move(iconRect)) {}

    // The primary screen's reserved band, wherever the point is.
    std::optional<Rect> TaskbarRect(Point near) override;
    // The primary screen, wherever the point is.
    Rect ScreenAt(Point point) override;
    // The primary screen's part of the work area.
    Rect WorkAreaAt(Point point) override;
    std::optional<Rect> TrayIconArea() override { return iconRect_(); }

  private:
    // The work area of the current desktop, all screens together.
    std::optional<Rect> WorkArea();

    X11Connection& x11_;
    std::function<std::optional<Rect>()> iconRect_;
};

}  // namespace lumeno::linux_ui
