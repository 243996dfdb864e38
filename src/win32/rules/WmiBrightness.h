#pragma once

// The panel's brightness through WMI's late-bound scripting objects: the classes
// WmiMonitorBrightness and WmiMonitorBrightnessMethods in root\WMI. Every object lives only for
// the routine that obtained it; nothing is cached between calls.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/BrightnessSource.h"
#include "rules/Automation.h"
#include "rules/BrightnessEvents.h"
#include "rules/WriteEchoes.h"

namespace lumeno::win32 {

inline constexpr const char* kLocatorProgId = "WbemScripting.SWbemLocator";
inline constexpr const char* kBrightnessQuery = "SELECT * FROM WmiMonitorBrightness";
inline constexpr const char* kMethodsPathPrefix = "WmiMonitorBrightnessMethods.InstanceName=\"";
inline constexpr std::int32_t kWbemFlagForwardOnly = 32;

// A fresh locator and its connection to root\WMI on this machine (object creation and
// ConnectServer).
struct WmiConnection {
    std::unique_ptr<Dispatch> locator;
    Variant services;
};
WmiConnection ConnectToWmi(ComRuntime& com);

// The CurrentBrightness of the last instance enumerated (one connection).
std::int32_t GetBrightness(ComRuntime& com);

// Sets the last instance enumerated to Level, unchanged (two connections).
void SetBrightness(ComRuntime& com, std::int32_t level);

// The InstanceName of the last instance enumerated with every backslash doubled; empty text
// when there is none.
std::string GetMonitorInstanceName(ComRuntime& com);

// The InstanceName of the last instance enumerated over the connection given, as WMI gives
// it; empty text when there is none.
std::string LastInstanceName(ComRuntime& com, Variant& services);

// Calls WmiSetBrightness(0, Level) on the object at Path (one connection).
void SetBrightnessForPath(ComRuntime& com, const std::string& path, std::int32_t level);

// "WmiMonitorBrightnessMethods.InstanceName=" + quoted escaped name.
std::string MethodsObjectPath(const std::string& escapedInstanceName);

// Every "\" doubled, scanning left to right.
std::string EscapeBackslashes(const std::string& text);

// The brightness source of the Windows program. It watches through WMI's brightness events;
// watching them is not free (a subscription held in WMI), so the panel watches only while it
// is shown. While it watches, the events of its own writes are not reported (WriteEchoes).
class WmiBrightnessSource final : public BrightnessSource {
  public:
    explicit WmiBrightnessSource(ComRuntime& com) : com_(com) {}
    std::int32_t ReadLevel() override { return GetBrightness(com_); }
    void WriteLevel(std::int32_t level) override;
    // A subscription that cannot be made is left at that: nothing reported, nothing held.
    void StartWatching(std::function<void(std::int32_t level)> onChanged) override;
    void StopWatching() override;

  private:
    ComRuntime& com_;
    std::unique_ptr<BrightnessEventSubscription> watch_;
    // Counts the requests to start and stop, so that a subscription whose set-up outlived its
    // request is known.
    std::uint64_t watchRequests_ = 0;
    WriteEchoes echoes_;
};

}  // namespace lumeno::win32
