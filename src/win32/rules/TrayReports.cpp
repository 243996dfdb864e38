/*
 * Unpacks a queued position and checks it against the notification area: 0x04100780 gives x 1920,
 * y 1040.
 */
#include "rules/TrayReports.h"

namespace lumeno::win32 {

Point ReportedPoint(std::uint32_t messagePos, const Rect& notificationArea,
                    const std::function<Point()>& cursor) {
    // The halves are not sign-extended: an x of -10 comes out as 65526.
    const Point queued{static_cast<std::int32_t>(messagePos & 0xFFFFu),
                       static_cast<std::int32_t>(messagePos >> 16)};
    return notificationArea.Contains(queued) ? queued : cursor();
}

}  // namespace lumeno::win32
