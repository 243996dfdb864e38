#pragma once

// Where a panel docked at a screen edge sits: the band that the work area leaves out.

#include <optional>

#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

// The band reserved at one edge of screen: where work area and screen differ, across the whole
// edge. With several, the deepest one; nullopt when they are equal.
std::optional<Rect> ReservedBand(const Rect& screen, const Rect& workArea);

}  // namespace lumeno::linux_backend
