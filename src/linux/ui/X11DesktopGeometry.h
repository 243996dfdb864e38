#pragma once

// The desktop as the panel's placement sees it on X, read afresh on every question: the monitor
// that holds the point (its own geometry and scale, the primary one anywhere), the panel docked
// nearest the point on that monitor as the taskbar (with or without a strut, one of several),
// and the part of that monitor the desktop leaves to windows. Answers are in desktop
// coordinates.

#include <functional>
#include <optional>

#include "taskbar/DesktopGeometry.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class X11DesktopGeometry final : public DesktopGeometry {
  public:
    // iconRect: the tray icon's rectangle in desktop coordinates while it is shown.
    X11DesktopGeometry(X11Connection& x11, std::function<std::optional<Rect>()> iconRect)
        : x11_(x11), iconRect_(std::move(iconRect)) {}

    // The band along the edge of the point's monitor where the dock window nearest it sits;
    // where no dock window holds the point, the band the work area leaves out that holds it or
    // lies nearest it.
    std::optional<Rect> TaskbarRect(Point near) override;
    Rect ScreenAt(Point point) override;
    // The work area the desktop publishes for the point's monitor (GNOME); else that monitor
    // less the struts on it; without struts, less what _NET_WORKAREA leaves out of it.
    Rect WorkAreaAt(Point point) override;
    // The icon's rectangle; while nothing tells where the icon is (a host that gave no point),
    // the status area's end of the bar on the primary monitor.
    std::optional<Rect> TrayIconArea() override;

  private:
    X11Connection& x11_;
    std::function<std::optional<Rect>()> iconRect_;
};

}  // namespace lumeno::linux_ui
