#include "backend/ExternalMonitorBackend.h"

#include "backend/DdcutilMonitors.h"

namespace lumeno::linux_backend {

std::unique_ptr<MonitorBackend> MakeExternalMonitorBackend() {
    // Costs nothing until the first search, on the worker: nothing is loaded or opened here.
    return std::make_unique<DdcutilMonitors>();
}

}  // namespace lumeno::linux_backend
