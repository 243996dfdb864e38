#pragma once

// The monitors as Qt knows them, with each one's scale, and X pixels mapped into the desktop
// coordinates of the monitor that holds them.

#include <vector>

#include "backend/Monitors.h"
#include "taskbar/Geometry.h"

namespace lumeno::linux_ui {

// Every screen Qt reports, in X pixels: Qt keeps each one's top-left corner and divides its
// extent by its device pixel ratio.
std::vector<linux_backend::Monitor> QtMonitors();

// A rectangle in X pixels (root coordinates) in desktop coordinates, scaled as the monitor that
// holds its centre is; unchanged when there is no screen.
Rect ToDeviceIndependent(const Rect& rect);

// A point in desktop coordinates in X pixels (root coordinates), scaled as the monitor that
// holds it is; unchanged when there is no screen.
Point ToPixels(Point point);

}  // namespace lumeno::linux_ui
