#pragma once

// Where a panel docked at a screen edge sits: the band that the work area leaves out.

#include <optional>

#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

// The band reserved at one edge of screen: where work area and screen differ, across the whole
// edge. With several (a top bar and a dock at the side), the one holding the icon's point, else
// the one nearest it; nullopt when work area and screen are equal.
std::optional<Rect> ReservedBand(const Rect& screen, const Rect& workArea, Point icon);

}  // namespace lumeno::linux_backend
