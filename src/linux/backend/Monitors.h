#pragma once

// The monitors as the panel's placement sees them: each one's rectangle in X pixels (root
// coordinates) and its scale. Qt's desktop coordinates, which the core works in, keep each
// monitor's top-left corner where X has it and divide its extent by the scale, so a point
// maps by its offset from that corner (a primary monitor at x = 1920 stays at 1920 at scale 2).

#include <cstddef>
#include <optional>
#include <vector>

#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

struct Monitor {
    Rect pixels;         // in X root coordinates
    double scale = 1.0;  // X pixels per desktop pixel
    bool primary = false;
};

// The monitor's rectangle in desktop coordinates.
Rect DesktopArea(const Monitor& monitor);

// A rectangle in X pixels on the monitor, in desktop coordinates, rounded as Qt rounds.
Rect PixelsToDesktop(const Monitor& monitor, const Rect& pixels);

// A point in desktop coordinates on the monitor, in X pixels.
Point DesktopToPixels(const Monitor& monitor, Point point);

// The monitor that holds the point, given in X pixels or in desktop coordinates: the primary
// one when it holds it too (mirrored monitors), otherwise the first; a point on none belongs
// to the primary monitor, or the first without one. nullopt when there are no monitors.
std::optional<std::size_t> MonitorAtPixel(const std::vector<Monitor>& monitors, Point point);
std::optional<std::size_t> MonitorAtDesktopPoint(const std::vector<Monitor>& monitors, Point point);

}  // namespace lumeno::linux_backend
