#pragma once

// Auto-start through the current user's Run key: a REG_SZ value named by the application title
// whose data starts the program.

#include "rules/WindowsOnly.h"

#include <string>

#include "app/Errors.h"
#include "rules/Registry.h"
#include "startup/AutoStartStore.h"

namespace lumeno::win32 {

inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
    const char* Kind() const noexcept override { return "ERegistryException"; }
};

// "Failed to set data for '%s'"
std::string FailedToSetDataMessage(const std::string& name);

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

// The auto-start store of the Windows program: the value Name of the Run key.
class RunKeyAutoStart final : public AutoStartStore {
  public:
    RunKeyAutoStart(Registry& registry, std::string name)
        : registry_(registry), name_(std::move(name)) {}
    bool IsOn() override { return IsInStartup(registry_, name_); }
    void TurnOn(const std::string& programPath) override {
        AddToStartup(registry_, name_, StartupCommand(programPath), false);
    }
    void TurnOff() override { RemoveFromStartup(registry_, name_); }

  private:
    Registry& registry_;
    std::string name_;
};

}  // namespace lumeno::win32
