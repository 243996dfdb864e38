#pragma once

// Which of the system's messages may mean that monitors came or went, so that they are looked
// for again: a change of the desktop's displays, or a monitor's device interface arriving or
// leaving (the notification the program registers for, GUID_DEVINTERFACE_MONITOR).

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <optional>

#include "rules/Automation.h"

namespace lumeno::win32 {

inline constexpr std::uint32_t kWM_DISPLAYCHANGE = 0x007E;
inline constexpr std::uint32_t kWM_DEVICECHANGE = 0x0219;
inline constexpr std::uintptr_t kDBT_DEVICEARRIVAL = 0x8000;
inline constexpr std::uintptr_t kDBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr std::uint32_t kDBT_DEVTYP_DEVICEINTERFACE = 5;

// GUID_DEVINTERFACE_MONITOR, {E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}, as it lies in memory.
inline constexpr ClassId kMonitorInterfaceClass{0x5F, 0x7B, 0xF0, 0xE6, 0x97, 0xEE, 0x90, 0x4A,
                                                0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7};

// What a WM_DEVICECHANGE's lParam points at: its header's device type and, for a device
// interface, the interface's class.
struct DeviceBroadcast {
    std::uint32_t deviceType = 0;
    ClassId interfaceClass{};
};

bool MonitorsMayHaveChanged(std::uint32_t message, std::uintptr_t wParam,
                            const std::optional<DeviceBroadcast>& broadcast);

}  // namespace lumeno::win32
