#pragma once

// The taskbar's edge and size, judged against the screen that holds it.

#include <cstdint>
#include <string>

#include "taskbar/DesktopGeometry.h"

namespace lumeno {

// "Left", "Right", "Top", "Bottom", or empty text when no edge test fires or there is no
// taskbar near the point.
std::string TaskbarPosition(DesktopGeometry& desktop, Point near);

// Bottom - Top and Right - Left of the taskbar near the point; 0 without one.
std::int32_t TaskbarHeight(DesktopGeometry& desktop, Point near);
std::int32_t TaskbarWidth(DesktopGeometry& desktop, Point near);

}  // namespace lumeno
