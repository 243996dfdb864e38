#include "tray/QtPlatformChoice.h"

namespace lumeno::linux_tray {

namespace {

bool Set(const std::optional<std::string>& value) {
    return value && !value->empty();
}

}  // namespace

const char* const kNoXServerMessage =
    "Lumeno Tray needs an X server, and this Wayland session offers none (DISPLAY is not set). "
    "Enable Xwayland in your desktop and start Lumeno Tray again.";

PlatformAction ChooseQtPlatform(const SessionEnvironment& environment) {
    if (Set(environment.qpaPlatform)) {
        return PlatformAction::Keep;
    }
    const bool wayland =
        Set(environment.waylandDisplay) || environment.sessionType.value_or("") == "wayland";
    if (!wayland) {
        return PlatformAction::Keep;
    }
    return Set(environment.display) ? PlatformAction::UseXcb : PlatformAction::NoXServer;
}

}  // namespace lumeno::linux_tray
