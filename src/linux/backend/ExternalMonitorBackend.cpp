#include "backend/ExternalMonitorBackend.h"

namespace lumeno::linux_backend {

std::unique_ptr<MonitorBackend> MakeExternalMonitorBackend() {
    // No DDC/CI backend yet: the panel sets the built-in panel alone.
    return nullptr;
}

}  // namespace lumeno::linux_backend
