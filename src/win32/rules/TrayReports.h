#pragma once

// Where a mouse report from the notification area happened.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <functional>

#include "taskbar/Geometry.h"

namespace lumeno::win32 {

// The identifier of our icon in the notification area.
inline constexpr std::uint32_t kTrayIconId = 233891292;

// The position queued with the report (GetMessagePos: x in the low, y in the high 16 bits,
// unsigned) when it lies inside the notification area; otherwise the pointer's position now,
// asked for only then.
Point ReportedPoint(std::uint32_t messagePos, const Rect& notificationArea,
                    const std::function<Point()>& cursor);

}  // namespace lumeno::win32
