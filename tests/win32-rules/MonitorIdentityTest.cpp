#include <gtest/gtest.h>

#include "FakeMonitorConfiguration.h"
#include "rules/MonitorIdentity.h"

namespace lumeno::win32 {
namespace {

using testing::EdidNamed;

TEST(MonitorIdentity, TheModelIsTheEdidsMonitorNameDescriptor) {
    EXPECT_EQ(EdidMonitorName(EdidNamed("U2720Q")), "U2720Q");
    EXPECT_EQ(EdidMonitorName(EdidNamed("DELL P2419HC")), "DELL P2419HC");
    // Thirteen characters fill the descriptor: no line feed ends them.
    EXPECT_EQ(EdidMonitorName(EdidNamed("LG ULTRAFINE5")), "LG ULTRAFINE5");
    // Padding on both sides, as some monitors have it.
    EXPECT_EQ(EdidMonitorName(EdidNamed("  VG27A  ")), "VG27A");
    // An extension block after the base block changes nothing.
    std::vector<std::uint8_t> withExtension = EdidNamed("U2720Q");
    withExtension.resize(256, 0x02);
    EXPECT_EQ(EdidMonitorName(withExtension), "U2720Q");
}

TEST(MonitorIdentity, AnEdidWithoutANameOrNotAnEdidNamesNothing) {
    std::vector<std::uint8_t> serialOnly = EdidNamed("U2720Q");
    serialOnly[90 + 3] = 0xFF;  // the descriptor holds the serial number instead
    EXPECT_EQ(EdidMonitorName(serialOnly), "");
    std::vector<std::uint8_t> badHeader = EdidNamed("U2720Q");
    badHeader[1] = 0x00;
    EXPECT_EQ(EdidMonitorName(badHeader), "");
    std::vector<std::uint8_t> cut = EdidNamed("U2720Q");
    cut.resize(100);
    EXPECT_EQ(EdidMonitorName(cut), "");
    EXPECT_EQ(EdidMonitorName({}), "");
    // A detailed timing whose bytes happen to read 00 00 00 FC is no descriptor: its pixel
    // clock (the first two bytes) is never zero.
    std::vector<std::uint8_t> timing = EdidNamed("U2720Q");
    timing[90] = 0x01;
    EXPECT_EQ(EdidMonitorName(timing), "");
}

TEST(MonitorIdentity, TheNameKeepsPrintableCharactersOnly) {
    std::vector<std::uint8_t> edid = EdidNamed(
        "AB\x01"
        "CD\xE9"
        "F");
    EXPECT_EQ(EdidMonitorName(edid), "ABCDF");
}

TEST(MonitorIdentity, TheFirstNameDescriptorCounts) {
    std::vector<std::uint8_t> edid = EdidNamed("SECOND");
    const std::vector<std::uint8_t> first = EdidNamed("FIRST");
    std::copy(first.begin() + 90, first.begin() + 108, edid.begin() + 72);
    EXPECT_EQ(EdidMonitorName(edid), "FIRST");
}

TEST(MonitorIdentity, DeviceInstanceOfAMonitorInterface) {
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\?\\DISPLAY#DEL40F6#5&2a1b3c&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}",
         "DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353"},
        // As Wine lists its monitor.
        {"\\\\?\\DISPLAY#Default_Monitor#0000&0000#{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}",
         "DISPLAY\\Default_Monitor\\0000&0000"},
        {"MONITOR\\DEL40F6\\{4d36e96e-e325-11ce-bfc1-08002be10318}\\0001", ""},
        {"\\\\?\\#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}", ""},
        {"", ""}};
    for (const auto& [interfaceName, instance] : cases) {
        EXPECT_EQ(DeviceInstance(interfaceName), instance) << interfaceName;
    }
    EXPECT_EQ(EdidKeyPath("DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353"),
              "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353\\Device "
              "Parameters");
}

TEST(MonitorIdentity, TheDisplayAMonitorShows) {
    EXPECT_EQ(DisplayConnector("\\\\.\\DISPLAY2", 0, 1), "Display 2");
    EXPECT_EQ(DisplayConnector("\\\\.\\DISPLAY12", 0, 1), "Display 12");
    EXPECT_EQ(DisplayConnector("\\\\.\\DISPLAY2", 0, 2), "Display 2-1");
    EXPECT_EQ(DisplayConnector("\\\\.\\DISPLAY2", 1, 2), "Display 2-2");
    EXPECT_EQ(DisplayConnector("\\\\.\\DISPLAY", 0, 1), "\\\\.\\DISPLAY");
    EXPECT_EQ(DisplayConnector("WinDisc", 0, 1), "WinDisc");
}

TEST(MonitorIdentity, GenericDescriptionsNameNoModel) {
    EXPECT_TRUE(IsGenericDescription("Generic PnP Monitor"));
    EXPECT_TRUE(IsGenericDescription("Generic Non-PnP Monitor"));
    EXPECT_TRUE(IsGenericDescription(""));
    EXPECT_FALSE(IsGenericDescription("DELL U2720Q (DisplayPort)"));
    EXPECT_FALSE(IsGenericDescription("Generic"));
}

TEST(MonitorIdentity, TheGenericDriverIsToldByTheDeviceInAnyLanguage) {
    const struct {
        std::string instance;
        std::string deviceDescription;
        bool generic;
    } cases[] = {
        // An EDID that matched no driver of its own: the system's monitor.inf, in any language.
        {"DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353",
         "@monitor.inf,%pnpmonitor.devicedesc%;Generic PnP Monitor", true},
        {"DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353",
         "@monitor.inf,%pnpmonitor.devicedesc%;Generischer PnP-Monitor", true},
        {"DISPLAY\\GSM5B7F\\5&2a1b3c&0&UID4354", "@Monitor.INF,%PnPMonitor.DeviceDesc%;", true},
        // No EDID at all: the device Default_Monitor, whatever its description says.
        {"DISPLAY\\Default_Monitor\\1&8713bca&0&UID0",
         "@monitor.inf,%nonpnpmonitor.devicedesc%;Generic Non-PnP Monitor", true},
        {"DISPLAY\\DEFAULT_MONITOR\\1&8713bca&0&UID0", "", true},
        // A driver of the monitor's own: its INF is another.
        {"DISPLAY\\MSI4BC2\\5&2a1b3c&0&UID4355", "@oem30.inf,%4bc2_dp1%;MSI MAG 255XF", false},
        {"DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353", "DELL U2720Q (DisplayPort)", false},
        {"DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353", "@monitor.infx,%x%;Other", false},
        // Nothing known of the device.
        {"DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353", "", false},
        {"", "", false},
        {"Default_Monitor", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsGenericMonitorDriver(c.instance, c.deviceDescription), c.generic)
            << c.instance << " " << c.deviceDescription;
    }
    EXPECT_EQ(DeviceKeyPath("DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353"),
              "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353");
}

}  // namespace
}  // namespace lumeno::win32
