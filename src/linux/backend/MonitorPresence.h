#pragma once

// Whether a monitor that stopped answering has left the machine, as the kernel sees it: an
// unplugged monitor is no fault, a silent one is.

#include <filesystem>
#include <string>

#include "backend/DrmConnectors.h"

namespace lumeno::linux_backend {

// Where a monitor was found: its i2c bus, and the DRM connector holding that bus ("card0-DP-1";
// empty when no connector had it).
struct MonitorPlace {
    int bus = -1;
    std::string connectorEntry;
};

// True when its bus node (/dev/i2c-N) is gone (a dock or hub unplugged takes its buses along),
// or its connector is gone or says "disconnected". A monitor asleep, or with DDC/CI switched
// off, keeps its connector "connected"; "unknown" (drivers that cannot tell) is no proof.
bool MonitorLeft(const MonitorPlace& place, const std::filesystem::path& dev = "/dev",
                 const std::filesystem::path& drm = kDrmRoot);

}  // namespace lumeno::linux_backend
