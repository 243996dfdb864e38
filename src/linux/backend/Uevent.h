#pragma once

// A kernel uevent as it arrives on a NETLINK_KOBJECT_UEVENT socket: a header "ACTION@DEVPATH"
// and then KEY=VALUE fields, each ending in a NUL byte.

#include <optional>
#include <string>
#include <string_view>

namespace lumeno::linux_backend {

struct Uevent {
    std::string action;     // "change", "add", "remove", ...
    std::string devpath;    // below /sys
    std::string subsystem;  // "backlight", ...
    bool hotplug = false;   // HOTPLUG=1: a DRM card's connectors changed
};

// nullopt for a datagram that is no kernel uevent: udev's own re-broadcast (its "libudev"
// header), a header without '@', nothing at all. Fields without '=' are skipped; a last field
// without its NUL byte still counts.
std::optional<Uevent> ParseUevent(std::string_view datagram);

// An event of the backlight class: a level, or which devices there are, may have changed.
bool ConcernsBacklight(const Uevent& event);

// A DRM card's hotplug event ("change", HOTPLUG=1): a monitor was plugged in or out.
bool ConcernsDisplayConnectors(const Uevent& event);

}  // namespace lumeno::linux_backend
