/*
 * Judges by the message alone, without asking the system which monitors are present.
 */
#include "rules/DisplayChanges.h"

namespace lumeno::win32 {

bool MonitorsMayHaveChanged(std::uint32_t message, std::uintptr_t wParam,
                            const std::optional<DeviceBroadcast>& broadcast) {
    if (message == kWM_DISPLAYCHANGE) {
        return true;
    }
    // A missing broadcast is turned away here, so the dereferences below are sure of a value.
    if (message != kWM_DEVICECHANGE ||
        (wParam != kDBT_DEVICEARRIVAL && wParam != kDBT_DEVICEREMOVECOMPLETE) || !broadcast) {
        return false;
    }
    return broadcast->deviceType == kDBT_DEVTYP_DEVICEINTERFACE &&
           broadcast->interfaceClass == kMonitorInterfaceClass;
}

}  // namespace lumeno::win32
