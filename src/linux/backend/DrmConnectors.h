#pragma once

// Which display connector an i2c bus belongs to, as the kernel's DRM class shows it under
// /sys/class/drm: a connector (card0-DP-1) links its DDC bus as "ddc", and a DisplayPort
// connector holds its AUX channel's bus as a folder i2c-N.

#include <filesystem>
#include <string>

namespace lumeno::linux_backend {

inline constexpr const char* kDrmRoot = "/sys/class/drm";

// The connector's name without its card ("DP-1", "HDMI-A-2"); empty when no connector has it.
std::string ConnectorOfBus(int bus, const std::filesystem::path& drm = kDrmRoot);

// The connector's entry under drm, with its card ("card0-DP-1"); empty when none has the bus.
std::string ConnectorEntryOfBus(int bus, const std::filesystem::path& drm = kDrmRoot);

// "card0-DP-1" -> "DP-1"; a card itself ("card0") or anything else -> empty.
std::string ConnectorName(const std::string& entry);

}  // namespace lumeno::linux_backend
