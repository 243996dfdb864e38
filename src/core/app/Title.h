#pragma once

namespace lumeno {

// The application title: caption of the error report, name of the auto-start value,
// name of the single-instance block and the About window's title.
inline constexpr const char* kApplicationTitle = "Lumeno Tray";

}  // namespace lumeno
