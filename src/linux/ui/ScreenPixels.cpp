/*
 * Maps between X pixels and desktop coordinates using the scale of one monitor. Both conversions
 * build the monitor list afresh on each call, so they follow screen changes, then look up the
 * holder and return the input unchanged when none is found.
 */
#include "ui/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace lumeno::linux_ui {

std::vector<linux_backend::Monitor> QtMonitors() {
    std::vector<linux_backend::Monitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const double scale = screen->devicePixelRatio();
        const auto pixels = [scale](int extent) {
            return static_cast<std::int32_t>(std::lround(extent * scale));
        };
        // Only the extent is scaled, never the corner: a screen at left 1920, 1280 wide at scale
        // 1.5, ends at 1920 + 1920 = 3840.
        monitors.push_back(
            {{g.left(), g.top(), g.left() + pixels(g.width()), g.top() + pixels(g.height())},
             scale,
             screen == primary});
    }
    return monitors;
}

Rect ToDeviceIndependent(const Rect& rect) {
    const std::vector<linux_backend::Monitor> monitors = QtMonitors();
    // One monitor is chosen by the centre, so a rectangle straddling two screens is converted with
    // a single scale.
    const Point centre{rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
    const std::optional<std::size_t> holder = linux_backend::MonitorAtPixel(monitors, centre);
    return holder ? linux_backend::PixelsToDesktop(monitors[*holder], rect) : rect;
}

Point ToPixels(Point point) {
    const std::vector<linux_backend::Monitor> monitors = QtMonitors();
    const std::optional<std::size_t> holder = linux_backend::MonitorAtDesktopPoint(monitors, point);
    return holder ? linux_backend::DesktopToPixels(monitors[*holder], point) : point;
}

}  // namespace lumeno::linux_ui
