/*
 * Computes points by edge arithmetic: right and bottom lie just outside a rectangle, hence the -
 * 1, and a square band counts as horizontal.
 */
#include "backend/StatusArea.h"

#include "app/Rounding.h"

namespace lumeno::linux_backend {

Point StatusAreaCorner(const Rect& monitor, bool rightToLeft) {
    return {rightToLeft ? monitor.left : monitor.right - 1, monitor.top};
}

Point StatusAreaEnd(const Rect& band, bool rightToLeft) {
    if (band.Width() >= band.Height()) {
        return {rightToLeft ? band.left : band.right - 1, band.top + Half(band.Height())};
    }
    return {band.left + Half(band.Width()), band.bottom - 1};
}

}  // namespace lumeno::linux_backend
