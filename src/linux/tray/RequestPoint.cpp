/*
 * Settles on one screen point out of two candidates, the host's and the pointer's.
 */
#include "tray/RequestPoint.h"

#include <cstdlib>

namespace lumeno::linux_tray {

Point RequestPoint(std::optional<Point> host, Point pointer, bool pointerOnIcon) {
    if (!host) {
        return pointer;  // the best guess there is
    }
    // Subtracted in 64 bits, so distant coordinates cannot overflow; exactly 32 apart is still one
    // place.
    const bool apart =
        std::abs(static_cast<std::int64_t>(host->x) - pointer.x) > kSamePlaceDistance ||
        std::abs(static_cast<std::int64_t>(host->y) - pointer.y) > kSamePlaceDistance;
    return pointerOnIcon && apart ? pointer : *host;
}

}  // namespace lumeno::linux_tray
