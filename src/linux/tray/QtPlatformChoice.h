#pragma once

// Which Qt platform the program asks for, decided before the application object exists. The
// program is an X11 program (its own tray icon, placement by position, popup menus): in a
// Wayland session it runs through Xwayland, unless the user chose a platform.

#include <optional>
#include <string>

namespace lumeno::linux_tray {

struct SessionEnvironment {
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> display;         // DISPLAY
    std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
    std::optional<std::string> qpaPlatform;     // QT_QPA_PLATFORM
};

enum class PlatformAction {
    Keep,       // Qt's own choice, or the user's
    UseXcb,     // a Wayland session with Xwayland: ask for xcb
    NoXServer,  // a Wayland session without Xwayland: say so and end
};

// A Wayland session: WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland.
bool WaylandSession(const SessionEnvironment& environment);

PlatformAction ChooseQtPlatform(const SessionEnvironment& environment);

// The variables above as this process has them.
SessionEnvironment CurrentSessionEnvironment();

// What the user reads when a Wayland session offers no X server.
extern const char* const kNoXServerMessage;

}  // namespace lumeno::linux_tray
