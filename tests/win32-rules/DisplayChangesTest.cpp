/*
 * Checks MonitorsMayHaveChanged, which decides from a window message, its wParam and an optional
 * device broadcast whether to search for monitors again. A table pairs message combinations with
 * the expected answer.
 */
#include <gtest/gtest.h>

#include "rules/DisplayChanges.h"

namespace lumeno::win32 {
namespace {

TEST(DisplayChanges, TheMessagesAfterWhichMonitorsAreLookedForAgain) {
    const DeviceBroadcast monitor{kDBT_DEVTYP_DEVICEINTERFACE, kMonitorInterfaceClass};
    ClassId otherClass = kMonitorInterfaceClass;
    // Flipping one bit of the last byte gives a class that differs as little as possible, so a
    // comparison that stops early would fail the mouse case.
    otherClass[15] ^= 1;
    const DeviceBroadcast mouse{kDBT_DEVTYP_DEVICEINTERFACE, otherClass};
    const DeviceBroadcast volume{2, kMonitorInterfaceClass};  // DBT_DEVTYP_VOLUME
    struct Case {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::optional<DeviceBroadcast> broadcast;
        bool search;
    };
    // A device change counts only if event, device type and class all match; the volume case has
    // the right class but the wrong type.
    const Case cases[] = {
        {kWM_DISPLAYCHANGE, 32, std::nullopt, true},
        {kWM_DEVICECHANGE, kDBT_DEVICEARRIVAL, monitor, true},
        {kWM_DEVICECHANGE, kDBT_DEVICEREMOVECOMPLETE, monitor, true},
        {kWM_DEVICECHANGE, 0x8003, monitor, false},       // DBT_DEVICEREMOVEPENDING: still there
        {kWM_DEVICECHANGE, 0x0007, std::nullopt, false},  // DBT_DEVNODES_CHANGED: any device
        {kWM_DEVICECHANGE, kDBT_DEVICEARRIVAL, mouse, false},
        {kWM_DEVICECHANGE, kDBT_DEVICEARRIVAL, volume, false},
        {kWM_DEVICECHANGE, kDBT_DEVICEARRIVAL, std::nullopt, false},
        {0x0218, 7, std::nullopt, false},  // WM_POWERBROADCAST: the resume has its own way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonitorsMayHaveChanged(c.message, c.wParam, c.broadcast), c.search)
            << std::hex << c.message << " " << c.wParam;
    }
}

}  // namespace
}  // namespace lumeno::win32
