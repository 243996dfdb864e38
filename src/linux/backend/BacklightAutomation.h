#pragma once

// The brightness object model ("WbemScripting.SWbemLocator" -> services -> WmiMonitorBrightness
// instances and WmiMonitorBrightnessMethods objects) answered from the kernel's backlight class,
// so the core's brightness routines run unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "display/Automation.h"

namespace lumeno::linux_backend {

// Writing through the session manager, for a brightness file the user may not write.
class SessionBrightness {
  public:
    virtual ~SessionBrightness() = default;
    // Session.SetBrightness("backlight", device, value). nullopt when it was done, otherwise why
    // it was not.
    virtual std::optional<std::string> SetBrightness(const std::string& device,
                                                     std::uint32_t value) = 0;
};

class BacklightComRuntime : public ComRuntime {
  public:
    BacklightComRuntime(std::filesystem::path root, SessionBrightness& session)
        : root_(std::move(root)), session_(session) {}

    HResult CLSIDFromProgID(std::string_view progId, ClassId& clsid) override;
    HResult CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                             std::unique_ptr<Dispatch>& out) override;
    std::string Message(HResult code) override;

  private:
    std::filesystem::path root_;
    SessionBrightness& session_;
};

// The source named in the exception reports of the backlight objects.
inline constexpr const char* kBacklightErrorSource = "Lumeno Tray backlight";

}  // namespace lumeno::linux_backend
