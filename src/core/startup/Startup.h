#pragma once

#include <string>

#include "startup/Registry.h"

namespace lumeno {

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Writes Command as the REG_SZ value Name of the Run (or RunOnce) key, creating the key if
// needed. Raises ERegistryException "Failed to set data for 'Name'" when it cannot.
void AddToStartup(Registry& registry, const std::string& name, const std::string& command,
                  bool runOnce);

// Deletes the value Name from the Run key; silent on every failure.
void RemoveFromStartup(Registry& registry, const std::string& name);

// True when the Run key holds a value named Name, whatever its type and data.
bool IsInStartup(Registry& registry, const std::string& name);

// The command line that starts the executable: its path, in double quotes when it contains
// a space, so that no earlier part of the path can be taken for the program.
std::string StartupCommand(const std::string& executablePath);

}  // namespace lumeno
