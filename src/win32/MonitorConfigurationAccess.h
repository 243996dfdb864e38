#pragma once

// The MonitorConfiguration seam over user32 (display monitors and devices), dxva2 (physical
// monitors and their VCP features) and the machine's registry (the monitors' EDIDs).

#include <memory>

#include "rules/MonitorConfiguration.h"

namespace lumeno::win32 {

class MonitorConfigurationWin32 : public MonitorConfiguration {
  public:
    MonitorConfigurationWin32();
    // Unloads dxva2.dll; the handles it gave are destroyed by then.
    ~MonitorConfigurationWin32() override;
    MonitorConfigurationWin32(const MonitorConfigurationWin32&) = delete;
    MonitorConfigurationWin32& operator=(const MonitorConfigurationWin32&) = delete;

    std::vector<DisplayMonitor> DisplayMonitors() override;
    std::uint32_t PhysicalMonitors(std::uintptr_t displayMonitor,
                                   std::vector<PhysicalMonitor>& out) override;
    void DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) override;
    std::uint32_t GetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t& current, std::uint32_t& maximum) override;
    std::uint32_t SetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t value) override;
    std::vector<std::string> MonitorInterfaces(const std::string& device) override;
    std::vector<std::uint8_t> MachineValue(const std::string& keyPath,
                                           const std::string& valueName) override;

  private:
    struct Dxva2;
    // The system's dxva2.dll, loaded at the first call (on the worker thread, not at start);
    // none where it cannot be loaded.
    const Dxva2* Api();

    std::unique_ptr<Dxva2> dxva2_;
    bool loaded_ = false;
};

}  // namespace lumeno::win32
