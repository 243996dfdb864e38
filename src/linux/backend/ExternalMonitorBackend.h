#pragma once

// Where the Linux edition's external monitors come from.

#include <memory>

#include "display/MonitorBackend.h"

namespace lumeno::linux_backend {

// The backend that reaches external monitors over DDC/CI, or none where the program sets the
// built-in panel only.
std::unique_ptr<MonitorBackend> MakeExternalMonitorBackend();

}  // namespace lumeno::linux_backend
