/*
 * Reads four environment variables and decides from them alone which platform to ask for. Reading
 * is kept apart from deciding, so the choice can be tried with made-up values.
 */
#include "tray/QtPlatformChoice.h"

#include <cstdlib>

namespace lumeno::linux_tray {

namespace {

// A variable that is set but empty counts as unset.
bool Set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Copied at once, as a later setenv may invalidate the pointer.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

const char* const kNoXServerMessage =
    "Lumeno Tray needs an X server, and this Wayland session offers none (DISPLAY is not set). "
    "Enable Xwayland in your desktop and start Lumeno Tray again.";

bool WaylandSession(const SessionEnvironment& environment) {
    return Set(environment.waylandDisplay) || environment.sessionType.value_or("") == "wayland";
}

PlatformAction ChooseQtPlatform(const SessionEnvironment& environment) {
    // Comes first, so a platform the user chose stands even without an X server.
    if (Set(environment.qpaPlatform)) {
        return PlatformAction::Keep;
    }
    if (!WaylandSession(environment)) {
        return PlatformAction::Keep;
    }
    return Set(environment.display) ? PlatformAction::UseXcb : PlatformAction::NoXServer;
}

}  // namespace lumeno::linux_tray

namespace lumeno::linux_tray {

SessionEnvironment CurrentSessionEnvironment() {
    // The order must follow the fields of SessionEnvironment; all have one type, so a swap would
    // still compile.
    return {Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("QT_QPA_PLATFORM")};
}

}  // namespace lumeno::linux_tray
