#pragma once

// The desktop's EWMH properties read defensively, from the 32-bit items as Xlib hands them
// over (one long each, sign-extended or not): any window manager or panel may set them, so
// every index and length is checked and values that do not fit are refused, never trusted.

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/DockedPanels.h"
#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

// Item index as the unsigned 32-bit value it was set as; nullopt past the end.
std::optional<std::uint32_t> Item(const std::vector<long>& items, std::size_t index);

// Every item as an unsigned 32-bit value (window ids of _NET_CLIENT_LIST, atoms of
// _NET_WM_WINDOW_TYPE).
std::vector<std::uint32_t> Items(const std::vector<long>& items);

// The current desktop's work area from _NET_WORKAREA (x, y, width, height per desktop) and
// _NET_CURRENT_DESKTOP (desktop 0 when missing). nullopt when that desktop has no complete
// entry, or the entry is empty or reaches outside the 32-bit coordinates.
std::optional<Rect> CurrentWorkArea(const std::vector<long>& workArea,
                                    const std::vector<long>& currentDesktop);

// The work area of each monitor from GNOME's _GTK_WORKAREAS_D<n> (x, y, width, height per
// monitor, for desktop n); entries that are empty or reach outside the 32-bit coordinates are
// left out.
std::vector<Rect> WorkAreasPerMonitor(const std::vector<long>& items);

// What a window reserves at the root window's edges: from _NET_WM_STRUT_PARTIAL when it has
// its twelve items, otherwise from _NET_WM_STRUT (four items, along the whole edge); each
// clipped to root, bands with an empty or reversed span left out.
std::vector<Strut> StrutsOf(const std::vector<long>& partial, const std::vector<long>& plain,
                            const Rect& root);

}  // namespace lumeno::linux_backend
