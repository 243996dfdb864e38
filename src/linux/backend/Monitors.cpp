/*
 * Converts between X pixels and desktop coordinates and finds the monitor for a point in either.
 * Both conversions keep the monitor's top-left corner fixed and scale the offset from it. The two
 * lookups share one search and differ in the rectangle they test against.
 */
#include "backend/Monitors.h"

#include <cmath>
#include <functional>

namespace lumeno::linux_backend {

namespace {

// A bad scale (none, negative, not a number) counts as 1: never a division by zero.
double ScaleOf(const Monitor& monitor) {
    return std::isfinite(monitor.scale) && monitor.scale > 0 ? monitor.scale : 1.0;
}

std::int32_t Rounded(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

// Picks the index in one pass. A primary monitor replaces a holder that is not primary, so with
// mirrored monitors the list's order does not matter.
std::optional<std::size_t> Holder(const std::vector<Monitor>& monitors,
                                  const std::function<Rect(const Monitor&)>& area, Point point) {
    std::optional<std::size_t> holder;
    std::optional<std::size_t> primary;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const bool isPrimary = monitors[i].primary;
        if (isPrimary && !primary) {
            primary = i;
        }
        if (area(monitors[i]).Contains(point) &&
            (!holder || (isPrimary && !monitors[*holder].primary))) {
            holder = i;
        }
    }
    if (holder) {
        return holder;
    }
    if (primary) {
        return primary;
    }
    return monitors.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

}  // namespace

Rect DesktopArea(const Monitor& monitor) {
    return PixelsToDesktop(monitor, monitor.pixels);
}

Rect PixelsToDesktop(const Monitor& monitor, const Rect& pixels) {
    const double scale = ScaleOf(monitor);
    const Point origin{monitor.pixels.left, monitor.pixels.top};
    // As Qt maps a rectangle: the corner by its offset, the size on its own.
    const std::int32_t left = origin.x + Rounded((pixels.left - origin.x) / scale);
    const std::int32_t top = origin.y + Rounded((pixels.top - origin.y) / scale);
    // At scale 2, a rectangle 1 pixel wide at offset 1 gets offset 1 and width 1, as 0.5 rounds
    // away from zero; rounding its right edge instead (2 / 2 = 1) would leave it no width.
    return {left, top, left + Rounded(pixels.Width() / scale),
            top + Rounded(pixels.Height() / scale)};
}

Point DesktopToPixels(const Monitor& monitor, Point point) {
    const double scale = ScaleOf(monitor);
    const Point origin{monitor.pixels.left, monitor.pixels.top};
    return {origin.x + Rounded((point.x - origin.x) * scale),
            origin.y + Rounded((point.y - origin.y) * scale)};
}

std::optional<std::size_t> MonitorAtPixel(const std::vector<Monitor>& monitors, Point point) {
    return Holder(
        monitors, [](const Monitor& m) { return m.pixels; }, point);
}

// Scaling can open gaps between desktop areas: a monitor 3840 pixels wide at x = 0 and scale 2
// ends at 1920, while its neighbour still starts at 3840. A point at 2500 is on neither and goes
// to the fallback.
std::optional<std::size_t> MonitorAtDesktopPoint(const std::vector<Monitor>& monitors,
                                                 Point point) {
    return Holder(monitors, DesktopArea, point);
}

}  // namespace lumeno::linux_backend
