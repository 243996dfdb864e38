#pragma once

// Where a host's request on the icon (Activate, ContextMenu, SecondaryActivate) happened. The
// protocol gives a point of the screen, but hosts differ: some give none (0, 0), and scaled ones
// such as lxqt-panel give their own logical coordinates, which read as the screen's pixels land
// elsewhere (mid-screen on a 2x monitor). Under X11 the pointer is on the icon when a host acts
// on a click, so where the two disagree the pointer tells. Under Xwayland the pointer is known
// only over X windows, never over the host's bar: there the host's point stands.

#include <cstdint>
#include <optional>

#include "taskbar/Geometry.h"

namespace lumeno::linux_tray {

// How far apart, in desktop pixels along either axis, the host's point and the pointer may lie
// and still be one place: an icon's width, and the pointer moving on a little meanwhile.
inline constexpr std::int32_t kSamePlaceDistance = 32;

// host: the host's point in desktop coordinates, none when it gave (0, 0); pointer: where the
// pointer is now; pointerOnIcon: whether the pointer can be trusted to be on the icon (an X11
// session).
Point RequestPoint(std::optional<Point> host, Point pointer, bool pointerOnIcon);

}  // namespace lumeno::linux_tray
