#pragma once

// What the external monitors need of Windows: the desktop's display monitors, the physical
// monitors behind each (dxva2's Monitor Configuration API), a VCP feature read and set over
// DDC/CI, the monitors' device interface names and the EDID the system keeps for each. Every
// call may block for as long as a monitor takes to answer; results are Win32 error codes, 0
// meaning done.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumeno::win32 {

inline constexpr std::uint32_t kERROR_CALL_NOT_IMPLEMENTED = 120;
inline constexpr std::uint32_t kERROR_TIMEOUT = 1460;
inline constexpr std::uint32_t kWAIT_TIMEOUT = 258;
inline constexpr std::uint32_t kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA = 0xC0262582;
inline constexpr std::uint32_t kERROR_GRAPHICS_I2C_ERROR_RECEIVING_DATA = 0xC0262583;
inline constexpr std::uint32_t kERROR_GRAPHICS_DDCCI_VCP_NOT_SUPPORTED = 0xC0262584;
inline constexpr std::uint32_t kERROR_GRAPHICS_DDCCI_INVALID_DATA = 0xC0262585;
inline constexpr std::uint32_t kERROR_GRAPHICS_DDCCI_INVALID_MESSAGE_CHECKSUM = 0xC026258B;
inline constexpr std::uint32_t kERROR_GRAPHICS_INVALID_PHYSICAL_MONITOR_HANDLE = 0xC026258C;
inline constexpr std::uint32_t kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS = 0xC026258D;

// The VCP feature of a monitor's brightness (luminance).
inline constexpr std::uint8_t kVcpBrightness = 0x10;

// A display monitor of the desktop (HMONITOR) and the display device it shows ("\\.\DISPLAY1").
struct DisplayMonitor {
    std::uintptr_t handle = 0;
    std::string device;
};

// A physical monitor's handle (dxva2's) and its description, as the system names it ("Generic
// PnP Monitor" unless the monitor's own driver is installed).
struct PhysicalMonitor {
    std::uintptr_t handle = 0;
    std::string description;
};

class MonitorConfiguration {
  public:
    virtual ~MonitorConfiguration() = default;
    // EnumDisplayMonitors with GetMonitorInfoA.
    virtual std::vector<DisplayMonitor> DisplayMonitors() = 0;
    // GetNumberOfPhysicalMonitorsFromHMONITOR and GetPhysicalMonitorsFromHMONITOR; the handles
    // in out are the caller's to destroy.
    virtual std::uint32_t PhysicalMonitors(std::uintptr_t displayMonitor,
                                           std::vector<PhysicalMonitor>& out) = 0;
    // DestroyPhysicalMonitor.
    virtual void DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) = 0;
    // GetVCPFeatureAndVCPFeatureReply.
    virtual std::uint32_t GetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                        std::uint32_t& current, std::uint32_t& maximum) = 0;
    // SetVCPFeature.
    virtual std::uint32_t SetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                        std::uint32_t value) = 0;
    // EnumDisplayDevicesA(device, i, EDD_GET_DEVICE_INTERFACE_NAME): the device interface names
    // of the monitors the display device shows now (DISPLAY_DEVICE_ACTIVE), in its order.
    virtual std::vector<std::string> MonitorInterfaces(const std::string& device) = 0;
    // The bytes of a value under HKEY_LOCAL_MACHINE (a text in the ANSI code page, as
    // RegQueryValueExA gives it); empty when the key or the value is missing.
    virtual std::vector<std::uint8_t> MachineValue(const std::string& keyPath,
                                                   const std::string& valueName) = 0;
};

}  // namespace lumeno::win32
