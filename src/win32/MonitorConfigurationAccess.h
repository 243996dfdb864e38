#pragma once

// The MonitorConfiguration seam over user32 (display monitors and devices), dxva2 (physical
// monitors and their VCP features) and the machine's registry (the monitors' EDIDs).

#include "rules/MonitorConfiguration.h"

namespace lumeno::win32 {

class MonitorConfigurationWin32 : public MonitorConfiguration {
  public:
    std::vector<DisplayMonitor> DisplayMonitors() override;
    std::uint32_t PhysicalMonitors(std::uintptr_t displayMonitor,
                                   std::vector<PhysicalMonitor>& out) override;
    void DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) override;
    std::uint32_t GetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t& current, std::uint32_t& maximum) override;
    std::uint32_t SetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t value) override;
    std::vector<std::string> MonitorInterfaces(const std::string& device) override;
    std::vector<std::uint8_t> MachineBinaryValue(const std::string& keyPath,
                                                 const std::string& valueName) override;
};

}  // namespace lumeno::win32
