#pragma once

// Where a desktop's status area (its notification area) is when nothing says where our icon
// sits in it: a host that draws the menu itself gave no point (GNOME's AppIndicator extension
// opens the menu on a single click). Desktops put it at the far end of their bar in the
// reading direction: the right end of a horizontal bar (GNOME's top bar, Plasma's, Xfce's,
// MATE's, LXQt's), the bottom of a vertical one.

#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

// The point of the monitor (desktop coordinates) nearest to which the bar holding the status
// area lies: its top corner on the reading direction's far side. A desktop with a bar at the
// top holds it there (GNOME, Xfce, MATE); one with a single bar (Plasma, LXQt) has no other.
Point StatusAreaCorner(const Rect& monitor, bool rightToLeft);

// The status area's end of the band of a bar: a point just inside the band at that end,
// centred across the band.
Point StatusAreaEnd(const Rect& band, bool rightToLeft);

}  // namespace lumeno::linux_backend
