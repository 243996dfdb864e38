#include "backend/MonitorPresence.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

namespace lumeno::linux_backend {
namespace {

// Only a name that is not there counts: a folder we may not look into proves nothing.
bool Missing(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

bool MonitorLeft(const MonitorPlace& place, const std::filesystem::path& dev,
                 const std::filesystem::path& drm) {
    if (Missing(dev / ("i2c-" + std::to_string(place.bus)))) {
        return true;
    }
    if (place.connectorEntry.empty()) {
        return false;
    }
    const std::filesystem::path connector = drm / place.connectorEntry;
    if (Missing(connector)) {
        return true;  // a connector that came and goes with its hub (DisplayPort MST)
    }
    std::string status;
    std::ifstream(connector / "status") >> status;
    return status == "disconnected";
}

}  // namespace lumeno::linux_backend
