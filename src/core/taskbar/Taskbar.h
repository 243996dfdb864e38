#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "taskbar/Desktop.h"

namespace lumeno {

// The taskbar window's rectangle; nullopt when there is no taskbar or it cannot be read.
std::optional<Rect> TaskbarRect(Desktop& desktop);

// "Left", "Right", "Top", "Bottom", or empty text when no edge test fires or there is no
// taskbar.
std::string TaskbarPosition(Desktop& desktop);

// Bottom - Top and Right - Left of the taskbar; 0 without a taskbar.
std::int32_t TaskbarHeight(Desktop& desktop);
std::int32_t TaskbarWidth(Desktop& desktop);

}  // namespace lumeno
