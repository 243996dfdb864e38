#pragma once

#include <cstdint>
#include <string>

#include "display/Automation.h"
#include "display/WindowCommands.h"

namespace lumeno {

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

// Low power, then power off, both to Wnd.
void TurnOffMonitor(WindowMessages& messages, WindowHandle wnd);

}  // namespace lumeno
