#pragma once

// Which program opens the screen-saver (screen-lock) settings of the running desktop.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumeno::linux_backend {

struct SettingsCommand {
    std::string program;
    std::vector<std::string> arguments;
    friend bool operator==(const SettingsCommand&, const SettingsCommand&) = default;
};

// The first installed of: the settings of each desktop XDG_CURRENT_DESKTOP names, in its order
// (GNOME, KDE Plasma 5 or 6 by KDE_SESSION_VERSION, Xfce, MATE, Cinnamon, LXQt; names compared
// without case), then those of the desktops Debian ships, in a fixed order. nullopt when none
// is installed.
std::optional<SettingsCommand> ChooseScreenSaverSettings(
    std::string_view currentDesktop, std::string_view kdeSessionVersion,
    const std::function<bool(const std::string& program)>& installed);

}  // namespace lumeno::linux_backend
