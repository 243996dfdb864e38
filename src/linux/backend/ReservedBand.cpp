#include "backend/ReservedBand.h"

#include "backend/DockedPanels.h"

namespace lumeno::linux_backend {

std::optional<Rect> ReservedBand(const Rect& screen, const Rect& workArea, Point icon) {
    const Rect work = Intersection(workArea, screen);
    if (work.Empty()) {
        return std::nullopt;
    }
    // Bars at the bottom or top are the rule: they win a corner where two bands meet.
    const Rect bands[4] = {
        {screen.left, work.bottom, screen.right, screen.bottom},
        {screen.left, screen.top, screen.right, work.top},
        {screen.left, screen.top, work.left, screen.bottom},
        {work.right, screen.top, screen.right, screen.bottom},
    };
    std::optional<Rect> nearest;
    for (const Rect& band : bands) {
        if (!band.Empty() &&
            (!nearest || DistanceSquared(icon, band) < DistanceSquared(icon, *nearest))) {
            nearest = band;
        }
    }
    return nearest;
}

}  // namespace lumeno::linux_backend
