/*
 * Works out from plain rectangles which band a panel takes along a monitor's edge and which area
 * is left to windows. PanelBand starts from known panels and BandAroundPoint from an icon's
 * position alone; both stretch the result over the whole edge. MonitorWorkArea subtracts struts,
 * while WorkAreaOfMonitor chooses among areas already worked out. Right and bottom lie one past
 * the last pixel, and rectangles without overlap are skipped throughout.
 */
#include "backend/DockedPanels.h"

#include <algorithm>
#include <cstdint>

namespace lumeno::linux_backend {

namespace {

std::int64_t Area(const Rect& r) {
    // Widened before multiplying, since the product of two 32-bit sides may not fit 32 bits.
    return static_cast<std::int64_t>(r.Width()) * r.Height();
}

// The monitor edge the panel lies nearest. A panel in a corner touches two: it belongs to its
// side only when clearly upright, since a tray holding one icon is a little taller than wide
// and panels at the bottom or top are the rule.
Edge EdgeOf(const Rect& monitor, const Rect& panel) {
    // A tray 24 wide and 30 high is not upright, as 30 is less than 48; a bar 40 wide and 1080
    // high is.
    const bool upright = panel.Height() >= 2 * static_cast<std::int64_t>(panel.Width());
    // PanelBand passes a panel already clipped to the monitor, so none of these distances is
    // negative.
    const struct {
        Edge edge;
        std::int32_t distance;
        bool alongShape;
    } edges[] = {
        {Edge::Bottom, monitor.bottom - panel.bottom, !upright},
        {Edge::Top, panel.top - monitor.top, !upright},
        {Edge::Right, monitor.right - panel.right, upright},
        {Edge::Left, panel.left - monitor.left, upright},
    };
    const auto* best = &edges[0];
    for (const auto& e : edges) {
        // The shape decides only between equal distances. A bar 40 wide over the full height at
        // the left touches bottom, top and left, all at 0; it is upright, so Left replaces Bottom.
        // Where shape does not decide either, the earlier entry stays.
        if (e.distance < best->distance ||
            (e.distance == best->distance && e.alongShape && !best->alongShape)) {
            best = &e;
        }
    }
    return best->edge;
}

}  // namespace

std::int64_t DistanceSquared(Point p, const Rect& r) {
    // The right side is exclusive, hence the + 1: with right at 100, x = 99 is inside and x = 100
    // is one pixel away.
    const std::int64_t dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    const std::int64_t dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Rect overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    // Rectangles that lie apart give crossed sides above; an empty Rect replaces them so that no
    // negative size gets out.
    return overlap.Empty() ? Rect{} : overlap;
}

std::optional<Rect> PanelBand(const Rect& monitor, const std::vector<Rect>& panels, Point near) {
    std::optional<Rect> best;
    for (const Rect& panel : panels) {
        // Clipping first means a panel reaching over two monitors is measured, compared and
        // returned by its part on this one.
        const Rect part = Intersection(panel, monitor);
        if (part.Empty()) {
            continue;
        }
        // The nearest; of two at the same distance (one inside the other), the smaller.
        if (!best || DistanceSquared(near, part) < DistanceSquared(near, *best) ||
            (DistanceSquared(near, part) == DistanceSquared(near, *best) &&
             Area(part) < Area(*best))) {
            best = part;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    // The band starts at the monitor's edge, not the panel's, so a gap behind a floating panel is
    // included. On a 1920 by 1080 monitor at the origin, a bottom panel whose top is 1040 gives 0,
    // 1040, 1920, 1080.
    switch (EdgeOf(monitor, *best)) {
        case Edge::Top:
            return Rect{monitor.left, monitor.top, monitor.right, best->bottom};
        case Edge::Left:
            return Rect{monitor.left, monitor.top, best->right, monitor.bottom};
        case Edge::Right:
            return Rect{best->left, monitor.top, monitor.right, monitor.bottom};
        case Edge::Bottom:
            break;
    }
    return Rect{monitor.left, best->top, monitor.right, monitor.bottom};
}

std::optional<Rect> BandAroundPoint(const Rect& monitor, Point icon) {
    // A point outside could have a negative distance, which would win the search below.
    if (!monitor.Contains(icon)) {
        return std::nullopt;
    }
    // Bars at the bottom or top are the rule: they win a corner.
    const struct {
        Edge edge;
        std::int32_t distance;
    } edges[] = {
        {Edge::Bottom, monitor.bottom - icon.y},
        {Edge::Top, icon.y - monitor.top},
        {Edge::Right, monitor.right - icon.x},
        {Edge::Left, icon.x - monitor.left},
    };
    const auto* best = &edges[0];
    for (const auto& e : edges) {
        // Strictly less, so equal distances keep the earlier entry: bottom, then top, right, left.
        if (e.distance < best->distance) {
            best = &e;
        }
    }
    // On a 1920 by 1080 monitor the limit is 1080 / 8 = 135 pixels; an icon further in is not
    // taken to sit in a bar.
    if (best->distance > std::min(monitor.Width(), monitor.Height()) / 8) {
        return std::nullopt;
    }
    // An icon at y = 1060 of 1080 is 20 from the bottom, so the band is 40 deep and starts at
    // 1040. The minimum of 1 keeps the band from being empty when the point lies on the first row
    // or column.
    const std::int32_t depth = std::max<std::int32_t>(1, 2 * best->distance);
    switch (best->edge) {
        case Edge::Top:
            return Rect{monitor.left, monitor.top, monitor.right, monitor.top + depth};
        case Edge::Left:
            return Rect{monitor.left, monitor.top, monitor.left + depth, monitor.bottom};
        case Edge::Right:
            return Rect{monitor.right - depth, monitor.top, monitor.right, monitor.bottom};
        case Edge::Bottom:
            break;
    }
    return Rect{monitor.left, monitor.bottom - depth, monitor.right, monitor.bottom};
}

Rect MonitorWorkArea(const Rect& monitor, const std::vector<Strut>& struts) {
    Rect area = monitor;
    for (const Strut& strut : struts) {
        const Rect part = Intersection(strut.rect, monitor);
        if (part.Empty()) {
            continue;
        }
        // Struts at the same edge do not add up; the deepest counts. Two at the top reaching to 30
        // and 50 leave the area starting at 50.
        switch (strut.edge) {
            case Edge::Left:
                area.left = std::max(area.left, part.right);
                break;
            case Edge::Top:
                area.top = std::max(area.top, part.bottom);
                break;
            case Edge::Right:
                area.right = std::min(area.right, part.left);
                break;
            case Edge::Bottom:
                area.bottom = std::min(area.bottom, part.top);
                break;
        }
    }
    // Struts from opposite edges can meet or cross, which leaves no area between them.
    return area.Empty() ? monitor : area;
}

std::optional<Rect> WorkAreaOfMonitor(const Rect& monitor, const std::vector<Rect>& areas) {
    std::optional<Rect> best;
    for (const Rect& area : areas) {
        const Rect part = Intersection(area, monitor);
        // Of two equal overlaps the one listed first stays.
        if (!part.Empty() && (!best || Area(part) > Area(*best))) {
            best = part;
        }
    }
    return best;
}

}  // namespace lumeno::linux_backend
