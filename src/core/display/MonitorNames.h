#pragma once

// How the displays are named and ordered for the user.

#include <string>
#include <vector>

#include "display/MonitorBackend.h"

namespace lumeno {

inline constexpr const char* kBuiltInDisplayName = "Built-in display";

// Connector names in the order a person expects: "DP-2" before "DP-10", then by the text.
bool ConnectorBefore(const std::string& a, const std::string& b);

// The names of monitors, one per monitor in the same order: the model, with the connector
// added when another monitor in the list has the same model ("U2720Q (DP-1)"); the connector
// alone for a monitor without a model.
std::vector<std::string> MonitorNames(const std::vector<FoundMonitor>& monitors);

}  // namespace lumeno
