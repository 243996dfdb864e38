/*
 * Turns lists of 32-bit items, which Xlib delivers as longs, into work areas and edge struts. Item
 * strips each long to its 32 bits, RectAt and Band do the arithmetic in 64 bits so that large
 * values cannot overflow, and results are narrowed once they are known to fit. Unusable entries
 * are left out or give nullopt.
 */
#include "backend/RootProperties.h"

#include <algorithm>
#include <limits>

namespace lumeno::linux_backend {

namespace {

constexpr std::int64_t kMaxCoordinate = std::numeric_limits<std::int32_t>::max();

// std::clamp needs low <= high, so the root rectangle passed down to here must not be inverted.
std::int32_t Clamped(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// A band at edge as deep as depth from root's side, over [start, end] (inclusive) along it.
std::optional<Strut> Band(Edge edge, std::int64_t depth, std::int64_t start, std::int64_t end,
                          const Rect& root) {
    if (depth <= 0 || start > end) {
        return std::nullopt;
    }
    const bool across = edge == Edge::Left || edge == Edge::Right;  // spans y
    const std::int32_t from =
        Clamped(start, across ? root.top : root.left, across ? root.bottom : root.right);
    // The end is inclusive while a Rect's right and bottom are exclusive: 0 to 1919 becomes 0 to
    // 1920.
    const std::int32_t to =
        Clamped(end + 1, across ? root.top : root.left, across ? root.bottom : root.right);
    Rect rect;
    // The depth counts inward from root's own side: with root.right at 3840, a right band 40 deep
    // starts at 3800. One deeper than root is cut to the whole of it.
    switch (edge) {
        case Edge::Left:
            rect = {root.left, from, Clamped(root.left + depth, root.left, root.right), to};
            break;
        case Edge::Right:
            rect = {Clamped(root.right - depth, root.left, root.right), from, root.right, to};
            break;
        case Edge::Top:
            rect = {from, root.top, to, Clamped(root.top + depth, root.top, root.bottom)};
            break;
        case Edge::Bottom:
            rect = {from, Clamped(root.bottom - depth, root.top, root.bottom), to, root.bottom};
            break;
    }
    // A span wholly outside root ends up here, as both its ends were clamped to the same side.
    if (rect.Empty()) {
        return std::nullopt;
    }
    return Strut{edge, rect};
}

// The rectangle of the four items from first (x, y, width, height in root coordinates, never
// negative); nullopt when it is empty or reaches outside the 32-bit coordinates.
std::optional<Rect> RectAt(const std::vector<long>& items, std::size_t first) {
    // The items are dereferenced unchecked: callers must make sure that first + 3 is inside the
    // list.
    const std::int64_t x = *Item(items, first);
    const std::int64_t y = *Item(items, first + 1);
    const std::int64_t width = *Item(items, first + 2);
    const std::int64_t height = *Item(items, first + 3);
    if (width == 0 || height == 0 || x + width > kMaxCoordinate || y + height > kMaxCoordinate) {
        return std::nullopt;
    }
    return Rect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                static_cast<std::int32_t>(x + width), static_cast<std::int32_t>(y + height)};
}

}  // namespace

std::optional<std::uint32_t> Item(const std::vector<long>& items, std::size_t index) {
    if (index >= items.size()) {
        return std::nullopt;
    }
    // Only the low 32 bits were sent; Xlib may have extended the sign of the rest.
    return static_cast<std::uint32_t>(static_cast<unsigned long>(items[index]) & 0xFFFFFFFFUL);
}

std::vector<std::uint32_t> Items(const std::vector<long>& items) {
    std::vector<std::uint32_t> values;
    values.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        values.push_back(*Item(items, i));
    }
    return values;
}

std::optional<Rect> CurrentWorkArea(const std::vector<long>& workArea,
                                    const std::vector<long>& currentDesktop) {
    // A missing desktop number counts as desktop 0.
    const std::uint64_t desktop = Item(currentDesktop, 0).value_or(0);
    const std::uint64_t first = desktop * 4;  // cannot overflow: desktop < 2^32
    // The size is tested first because size() - 4 would wrap around on a shorter list. Desktop 2
    // starts at item 8 and so needs at least 12 items.
    if (workArea.size() < 4 || first > workArea.size() - 4) {
        return std::nullopt;
    }
    return RectAt(workArea, first);
}

std::vector<Rect> WorkAreasPerMonitor(const std::vector<long>& items) {
    std::vector<Rect> areas;
    // One to three items left over at the end are ignored. Unusable rectangles are skipped, so an
    // area's index need not be its position in the list.
    for (std::size_t first = 0; first + 4 <= items.size(); first += 4) {
        if (const std::optional<Rect> area = RectAt(items, first)) {
            areas.push_back(*area);
        }
    }
    return areas;
}

std::vector<Strut> StrutsOf(const std::vector<long>& partial, const std::vector<long>& plain,
                            const Rect& root) {
    std::vector<Strut> struts;
    const auto add = [&](std::optional<Strut> strut) {
        if (strut) {
            struts.push_back(*strut);
        }
    };
    // Four depths (left, right, top, bottom), then a start and end for each in the same order. A
    // full list decides alone: even when it yields no strut, the plain one is not consulted.
    if (partial.size() >= 12) {
        const auto at = [&](std::size_t i) { return static_cast<std::int64_t>(*Item(partial, i)); };
        add(Band(Edge::Left, at(0), at(4), at(5), root));
        add(Band(Edge::Right, at(1), at(6), at(7), root));
        add(Band(Edge::Top, at(2), at(8), at(9), root));
        add(Band(Edge::Bottom, at(3), at(10), at(11), root));
        return struts;
    }
    if (plain.size() >= 4) {
        const auto at = [&](std::size_t i) { return static_cast<std::int64_t>(*Item(plain, i)); };
        // The plain form has no spans, so each band runs along the whole edge. The ends are
        // inclusive, as Band expects: a root 1080 high from 0 gives 1079.
        const std::int64_t tall = static_cast<std::int64_t>(root.top) + root.Height() - 1;
        const std::int64_t wide = static_cast<std::int64_t>(root.left) + root.Width() - 1;
        add(Band(Edge::Left, at(0), root.top, tall, root));
        add(Band(Edge::Right, at(1), root.top, tall, root));
        add(Band(Edge::Top, at(2), root.left, wide, root));
        add(Band(Edge::Bottom, at(3), root.left, wide, root));
    }
    return struts;
}

}  // namespace lumeno::linux_backend
