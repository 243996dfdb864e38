#pragma once

// How Windows names an external monitor, in the program's words: the model from the EDID the
// system keeps for the monitor's device (or its description when that is more than the generic
// one), where it is ("Display 2"), and the key of the EDID.

#include "rules/WindowsOnly.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumeno::win32 {

inline constexpr const char* kEdidValueName = "EDID";

// The text of the EDID's monitor-name descriptor (tag 0xFC), without its padding; empty when
// the EDID is not one or has no name.
std::string EdidMonitorName(const std::vector<std::uint8_t>& edid);

// The device instance of a monitor's device interface name:
// "\\?\DISPLAY#DEL40F6#5&2a1b3c&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}" gives
// "DISPLAY\DEL40F6\5&2a1b3c&0&UID4353". Empty for a name of another shape.
std::string DeviceInstance(const std::string& interfaceName);

// The key under HKEY_LOCAL_MACHINE that holds the EDID of a monitor's device instance.
std::string EdidKeyPath(const std::string& deviceInstance);

// Where a physical monitor is, as the user knows the display: "\\.\DISPLAY2" gives
// "Display 2"; with several monitors showing one display (duplicated), each has its place
// added: "Display 2-1", "Display 2-2".
std::string DisplayConnector(const std::string& device, std::size_t index, std::size_t count);

inline constexpr const char* kDeviceDescriptionValueName = "DeviceDesc";

// The key under HKEY_LOCAL_MACHINE of a monitor's device instance, which holds the description
// of its driver (kDeviceDescriptionValueName).
std::string DeviceKeyPath(const std::string& deviceInstance);

// Whether the system drives a monitor with its generic driver, whose description names no
// model a person would recognise, in whatever language the system speaks ("Generic PnP
// Monitor", "Generischer PnP-Monitor", "汎用 PnP モニター"). Told by the device, not the words:
// a monitor without an EDID is the device Default_Monitor ("DISPLAY\Default_Monitor\..."); one
// whose EDID matched no driver of its own has the description of the system's own monitor.inf
// ("@monitor.inf,%pnpmonitor.devicedesc%;Generic PnP Monitor"). An empty deviceDescription:
// unknown.
bool IsGenericMonitorDriver(const std::string& deviceInstance,
                            const std::string& deviceDescription);

// The English descriptions of the generic driver ("Generic PnP Monitor", "Generic Non-PnP
// Monitor"), or none: all that is known of a monitor whose device the system did not list.
bool IsGenericDescription(const std::string& description);

}  // namespace lumeno::win32
