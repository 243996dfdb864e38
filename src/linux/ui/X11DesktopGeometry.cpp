#include "ui/X11DesktopGeometry.h"

#include <QGuiApplication>
#include <vector>

#include "backend/DockedPanels.h"
#include "backend/Monitors.h"
#include "backend/ReservedBand.h"
#include "backend/StatusArea.h"
#include "ui/ScreenPixels.h"
#include "ui/X11Panels.h"

namespace lumeno::linux_ui {

namespace {

using linux_backend::Monitor;

// The monitor holding the point; nullopt when Qt knows no screen at all.
std::optional<Monitor> MonitorAt(Point point) {
    const std::vector<Monitor> monitors = QtMonitors();
    const std::optional<std::size_t> index = linux_backend::MonitorAtDesktopPoint(monitors, point);
    return index ? std::optional<Monitor>(monitors[*index]) : std::nullopt;
}

// The primary monitor, where desktops put the bar with their status area; the first one when
// none is primary.
std::optional<Monitor> PrimaryMonitor() {
    const std::vector<Monitor> monitors = QtMonitors();
    for (const Monitor& monitor : monitors) {
        if (monitor.primary) {
            return monitor;
        }
    }
    return monitors.empty() ? std::nullopt : std::optional<Monitor>(monitors.front());
}

// The monitor's work area in X pixels: as the desktop publishes it for each monitor, else the
// struts on it, else _NET_WORKAREA's part of it (one rectangle for all monitors).
Rect WorkAreaPixels(const Monitor& monitor, const X11Desktop& desktop) {
    if (const std::optional<Rect> published =
            linux_backend::WorkAreaOfMonitor(monitor.pixels, desktop.monitorWorkAreas)) {
        return *published;
    }
    if (!desktop.struts.empty()) {
        return linux_backend::MonitorWorkArea(monitor.pixels, desktop.struts);
    }
    if (desktop.workArea) {
        const Rect inside = linux_backend::Intersection(*desktop.workArea, monitor.pixels);
        if (!inside.Empty()) {
            return inside;
        }
    }
    return monitor.pixels;
}

}  // namespace

std::optional<Rect> X11DesktopGeometry::TaskbarRect(Point near) {
    const std::optional<Monitor> monitor = MonitorAt(near);
    if (!monitor) {
        return std::nullopt;
    }
    const Point icon = linux_backend::DesktopToPixels(*monitor, near);
    std::optional<Rect> band =
        linux_backend::PanelBand(monitor->pixels, ReadX11Desktop(x11_, false).panels, icon);
    if (!band || !band->Contains(icon)) {
        // No dock window holds the icon: the band the work area leaves out where the icon is.
        // GNOME's top bar and dock are no X windows, and a dock window elsewhere on the screen
        // (such as a dock at the side) does not hold an icon in the top bar.
        const std::optional<Rect> reserved = linux_backend::ReservedBand(
            monitor->pixels, WorkAreaPixels(*monitor, ReadX11Desktop(x11_, true)), icon);
        if (reserved && (!band || reserved->Contains(icon))) {
            band = reserved;
        }
    }
    if (!band) {
        // Nothing on the X side: a bar of the Wayland compositor, such as swaybar, which X
        // clients cannot see. The icon's point tells where it is.
        band = linux_backend::BandAroundPoint(monitor->pixels, icon);
    }
    return band ? std::optional<Rect>(linux_backend::PixelsToDesktop(*monitor, *band))
                : std::nullopt;
}

Rect X11DesktopGeometry::ScreenAt(Point point) {
    const std::optional<Monitor> monitor = MonitorAt(point);
    return monitor ? linux_backend::DesktopArea(*monitor) : Rect{};
}

Rect X11DesktopGeometry::WorkAreaAt(Point point) {
    const std::optional<Monitor> monitor = MonitorAt(point);
    if (!monitor) {
        return {};
    }
    return linux_backend::PixelsToDesktop(*monitor,
                                          WorkAreaPixels(*monitor, ReadX11Desktop(x11_, true)));
}

std::optional<Rect> X11DesktopGeometry::TrayIconArea() {
    if (const std::optional<Rect> icon = iconRect_()) {
        return icon;
    }
    // The pointer tells nothing here: it rests on the host's menu, and under Xwayland X does
    // not even see it there.
    const std::optional<Monitor> primary = PrimaryMonitor();
    if (!primary) {
        return std::nullopt;
    }
    const bool rightToLeft = QGuiApplication::isRightToLeft();
    const std::optional<Rect> band = TaskbarRect(
        linux_backend::StatusAreaCorner(linux_backend::DesktopArea(*primary), rightToLeft));
    if (!band) {
        return std::nullopt;
    }
    const Point end = linux_backend::StatusAreaEnd(*band, rightToLeft);
    return Rect{end.x, end.y, end.x + 1, end.y + 1};
}

}  // namespace lumeno::linux_ui
