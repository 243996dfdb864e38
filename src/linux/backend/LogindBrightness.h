#pragma once

#include "backend/BacklightSource.h"

namespace lumeno::linux_backend {

// systemd-logind's Session.SetBrightness on the caller's session, over the system bus
// (DBUS_SYSTEM_BUS_ADDRESS honoured). Each call connects afresh and waits for the answer.
class LogindBrightness final : public SessionBrightness {
  public:
    std::optional<std::string> SetBrightness(const std::string& device,
                                             std::uint32_t value) override;
};

}  // namespace lumeno::linux_backend
