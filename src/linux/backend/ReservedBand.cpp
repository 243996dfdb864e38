#include "backend/ReservedBand.h"

#include <algorithm>

namespace lumeno::linux_backend {

std::optional<Rect> ReservedBand(const Rect& screen, const Rect& workArea) {
    const Rect work{std::max(workArea.left, screen.left), std::max(workArea.top, screen.top),
                    std::min(workArea.right, screen.right),
                    std::min(workArea.bottom, screen.bottom)};
    if (work.Empty()) {
        return std::nullopt;
    }
    const std::int32_t insets[4] = {work.top - screen.top, screen.bottom - work.bottom,
                                    work.left - screen.left, screen.right - work.right};
    const Rect bands[4] = {
        {screen.left, screen.top, screen.right, work.top},
        {screen.left, work.bottom, screen.right, screen.bottom},
        {screen.left, screen.top, work.left, screen.bottom},
        {work.right, screen.top, screen.right, screen.bottom},
    };
    std::optional<Rect> band;
    std::int32_t deepest = 0;
    for (int side = 0; side < 4; ++side) {
        if (insets[side] > deepest) {
            deepest = insets[side];
            band = bands[side];
        }
    }
    return band;
}

}  // namespace lumeno::linux_backend
