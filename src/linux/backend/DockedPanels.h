#pragma once

// The panels docked at a monitor's edges (taskbars, trays): the band the one nearest the icon
// takes along its edge, and the part of a monitor their struts leave to windows. All in X
// pixels.

#include <cstdint>
#include <optional>
#include <vector>

#include "taskbar/Geometry.h"

namespace lumeno::linux_backend {

enum class Edge { Left, Top, Right, Bottom };

// Space a window reserves at an edge of the root window.
struct Strut {
    Edge edge = Edge::Bottom;
    Rect rect;  // root coordinates
};

// The band along the edge of monitor at which the panel nearest the point sits, across the
// whole edge and as deep as the panel reaches in, whether or not it reserves space (auto-hide).
// Only the parts of panels on the monitor count; a panel sits at the edge it lies nearest.
// nullopt when no panel lies on the monitor.
std::optional<Rect> PanelBand(const Rect& monitor, const std::vector<Rect>& panels, Point near);

// For a bar the X server cannot see (a Wayland layer surface such as swaybar): the band along
// the monitor edge nearest the icon's point, as deep as twice the point's distance from that
// edge, since an icon sits in the middle of its bar. nullopt when the point lies further from
// every edge than an eighth of the monitor's smaller side, or off the monitor.
std::optional<Rect> BandAroundPoint(const Rect& monitor, Point icon);

// The monitor less what the struts reserve on it; the whole monitor when that would leave
// nothing.
Rect MonitorWorkArea(const Rect& monitor, const std::vector<Strut>& struts);

// Of the work areas a desktop publishes for each of its monitors, this monitor's: the one that
// overlaps it most, clipped to it; nullopt when none lies on it.
std::optional<Rect> WorkAreaOfMonitor(const Rect& monitor, const std::vector<Rect>& areas);

// The overlap of two rectangles; empty when they do not meet.
Rect Intersection(const Rect& a, const Rect& b);

// Squared distance from the point to the nearest pixel of the rectangle; 0 inside.
std::int64_t DistanceSquared(Point p, const Rect& r);

}  // namespace lumeno::linux_backend
