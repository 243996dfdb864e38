#pragma once

// The panel's brightness through WMI's late-bound scripting objects: the classes
// WmiMonitorBrightness and WmiMonitorBrightnessMethods in root\WMI. Every object lives only for
// the routine that obtained it; nothing is cached between calls.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>

#include "display/BrightnessSource.h"
#include "rules/Automation.h"

namespace lumeno::win32 {

inline constexpr const char* kLocatorProgId = "WbemScripting.SWbemLocator";
inline constexpr const char* kBrightnessQuery = "SELECT * FROM WmiMonitorBrightness";
inline constexpr const char* kMethodsPathPrefix = "WmiMonitorBrightnessMethods.InstanceName=\"";
inline constexpr std::int32_t kWbemFlagForwardOnly = 32;

// The CurrentBrightness of the last instance enumerated (one connection).
std::int32_t GetBrightness(ComRuntime& com);

// Sets the last instance enumerated to Level, unchanged (two connections).
void SetBrightness(ComRuntime& com, std::int32_t level);

// The InstanceName of the last instance enumerated with every backslash doubled; empty text
// when there is none.
std::string GetMonitorInstanceName(ComRuntime& com);

// Calls WmiSetBrightness(0, Level) on the object at Path (one connection).
void SetBrightnessForPath(ComRuntime& com, const std::string& path, std::int32_t level);

// "WmiMonitorBrightnessMethods.InstanceName=" + quoted escaped name.
std::string MethodsObjectPath(const std::string& escapedInstanceName);

// Every "\" doubled, scanning left to right.
std::string EscapeBackslashes(const std::string& text);

// The brightness source of the Windows program.
class WmiBrightnessSource final : public BrightnessSource {
  public:
    explicit WmiBrightnessSource(ComRuntime& com) : com_(com) {}
    std::int32_t ReadLevel() override { return GetBrightness(com_); }
    void WriteLevel(std::int32_t level) override { SetBrightness(com_, level); }

  private:
    ComRuntime& com_;
};

}  // namespace lumeno::win32
