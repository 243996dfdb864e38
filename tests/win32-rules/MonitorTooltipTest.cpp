/*
 * Checks the tray icon's tooltip from end to end: scripted monitors go through the DDC backend,
 * ExternalMonitors and DisplayList into a BrightnessPanel, and the tests read the text the tray
 * was last given. Each test describes the monitors first, then calls Start to have them read, then
 * moves the pointer over the icon. Background work and timers are driven by hand, so nothing
 * depends on real time. The cases cover equal model names, text too long for the tip, double-byte
 * characters and a monitor without a usable maximum.
 */
#include <gtest/gtest.h>

#include "FakeMonitorConfiguration.h"
#include "FakeMonitors.h"
#include "PanelFixture.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"
#include "rules/AnsiText.h"
#include "rules/DdcMonitors.h"
#include "rules/MonitorIdentity.h"

namespace lumeno::win32 {
namespace {

using testing::EdidNamed;
using testing::FakeMonitorConfiguration;

constexpr const char* kFirstInterface =
    "\\\\?\\DISPLAY#DEL40F6#5&2a1b3c&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
constexpr const char* kSecondInterface =
    "\\\\?\\DISPLAY#DEL40F6#5&2a1b3c&0&UID4354#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";

// The panel of the Windows program with the built-in panel at 50 % and the monitors the
// system's Monitor Configuration API gives, named as Windows names them.
class MonitorTooltipTest : public ::testing::Test, protected lumeno::testing::PanelFakes {
  protected:
    // Used to initialise panel, so the members whose addresses it takes must be declared before
    // panel.
    BrightnessPanelPlatform WithMonitors() {
        BrightnessPanelPlatform platform = Platform();
        platform.displays = &displays;
        platform.bands = &bands;
        platform.textEncoding = &japanese;
        return platform;
    }
    // Two monitors duplicating one display, at 30 % and 80 %.
    void TwoMonitors(const std::string& firstDescription, const std::string& secondDescription) {
        // The second monitor counts to 255 rather than 100, so its 80 % has to be calculated: 204
        // of 255.
        system.displays = {{"\\\\.\\DISPLAY1",
                            {{firstDescription, kFirstInterface, 30, 100, 0},
                             {secondDescription, kSecondInterface, 204, 255, 0}},
                            0}};
    }
    // The tip the notification area was last given.
    std::string LastTip() const {
        // A journal entry is a word, a space and the text; all after the first space is returned,
        // further spaces and line feeds included. The journal must not be empty.
        const std::string& last = tray.journal.back();
        return last.substr(last.find(' ') + 1);
    }
    void Start() {
        panel.Loaded();
        // The timer has to elapse before the queued work is settled; the tests rely on the
        // monitors' values being in once this method returns.
        settleTimer.Elapse();
        lumeno::testing::Settle(work, gui);
    }

    // A Japanese system's code page, 932.
    TextEncoding japanese = AnsiCodePageText(932, {0x81, 0x9F, 0xE0, 0xFC});
    // The order of these members matters: later ones hold references to earlier ones, and
    // destruction runs in reverse, so panel goes before everything it uses.
    lumeno::testing::FakeBoxes boxes;
    ErrorReport report{boxes, "Lumeno Tray"};
    FakeMonitorConfiguration system;
    DdcMonitorBackend backend{system};
    lumeno::testing::ManualWork work;
    lumeno::testing::ManualGui gui{report};
    lumeno::testing::FakeTimer readTimer;
    lumeno::testing::FakeTimer settleTimer;
    ExternalMonitors monitors{backend, work, gui, readTimer, settleTimer};
    DisplayList displays{brightness, &monitors};
    lumeno::testing::FakeBands bands{window};
    BrightnessPanel panel{WithMonitors()};
};

TEST_F(MonitorTooltipTest, MonitorsOfOneModelAreToldApartByTheirDisplayOnTheirLines) {
    TwoMonitors("Generic PnP Monitor", "Generic PnP Monitor");
    // The EDID name replaces the generic description. As both names are equal, the display is
    // added, with a second number because two monitors share DISPLAY1.
    system.edids[EdidKeyPath(DeviceInstance(kFirstInterface))] = EdidNamed("DELL U2720Q");
    system.edids[EdidKeyPath(DeviceInstance(kSecondInterface))] = EdidNamed("DELL U2720Q");
    Start();
    panel.PointerMovedOverTrayIcon();
    EXPECT_EQ(LastTip(),
              "Built-in display: 50%\nDELL U2720Q (Display 1-1): 30%\nDELL U2720Q (Display 1-2): "
              "80%");
}

TEST_F(MonitorTooltipTest, LongDescriptionsAreShortenedSoThatEveryDisplayKeepsItsLine) {
    // A monitor's own driver may describe it at length: up to 127 characters.
    const std::string first =
        "ACME ProVision UltraWide Curved 49-inch Quantum Dot Monitor with "
        "USB-C Power Delivery and KVM (DisplayPort)";
    const std::string second(127, 'W');
    TwoMonitors(first, second);
    Start();
    panel.PointerMovedOverTrayIcon();
    const std::string tip = LastTip();
    EXPECT_LE(tip.size(), kTrayTipLength);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at line feeds; the piece after the last one has no terminator and is added below the
    // loop.
    for (std::size_t end; (end = tip.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(tip.substr(start, end - start));
    }
    lines.push_back(tip.substr(start));
    ASSERT_EQ(lines.size(), 3u) << tip;
    EXPECT_EQ(lines[0], "Built-in display: 50%");
    EXPECT_EQ(lines[1].substr(0, 20), first.substr(0, 20));
    // "...: 30%" is eight characters, so this shows both that the name was cut and that the
    // percentage survived the cut.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 8), "...: 30%");
    EXPECT_EQ(lines[2].substr(0, 20), second.substr(0, 20));
    EXPECT_EQ(lines[2].substr(lines[2].size() - 8), "...: 80%");
}

TEST_F(MonitorTooltipTest, DoubleByteDescriptionsAreCutBetweenCharactersWithinTheTipsBytes) {
    // Japanese drivers' descriptions in the system's code page, a character's second byte at
    // every odd place and at every even one: モニター (monitor) again and again.
    std::string first = "A";
    std::string second;
    // Fourteen rounds of eight bytes give 112 bytes, 113 with the leading "A". Characters end at
    // odd offsets in first and at even ones in second, so cutting both at the same byte count
    // would split a character in one of them.
    for (int i = 0; i < 14; ++i) {
        first += "\x83\x82\x83\x6a\x83\x5e\x81\x5b";
        second += "\x83\x82\x83\x6a\x83\x5e\x81\x5b";
    }
    TwoMonitors(first, second);
    Start();
    panel.PointerMovedOverTrayIcon();
    const std::string tip = LastTip();
    EXPECT_LE(tip.size(), kTrayTipLength);
    // The name on each line is the description up to a character's end, then "...".
    const auto boundaries = [this](const std::string& text) {
        // Collects every offset where a cut is allowed, 0 included: 0, 1, 3, 5 and so on up to 113
        // for first.
        std::vector<std::size_t> ends{0};
        for (std::size_t at = 0; at < text.size();) {
            at += CharacterBytes(text, at, japanese);
            ends.push_back(at);
        }
        return ends;
    };
    const std::string heading = "Built-in display: 50%\n";
    const std::size_t firstEnd = tip.find("...: 30%\n");
    // Nine is the length of "...: 30%" with its line feed. If the search failed, this sum wraps
    // round harmlessly and the assertion on firstEnd below stops the test before substr is used.
    const std::size_t secondStart = firstEnd + 9;
    const std::size_t secondEnd = tip.find("...: 80%", secondStart);
    ASSERT_EQ(tip.rfind(heading, 0), 0u) << tip;
    ASSERT_NE(firstEnd, std::string::npos) << tip;
    ASSERT_NE(secondEnd, std::string::npos) << tip;
    // The tip ends right after the last percentage, with no line feed behind it.
    EXPECT_EQ(secondEnd + 8, tip.size());
    const std::string firstName = tip.substr(heading.size(), firstEnd - heading.size());
    const std::string secondName = tip.substr(secondStart, secondEnd - secondStart);
    EXPECT_EQ(first.rfind(firstName, 0), 0u);
    EXPECT_EQ(second.rfind(secondName, 0), 0u);
    const std::vector<std::size_t> firstEnds = boundaries(first);
    const std::vector<std::size_t> secondEnds = boundaries(second);
    // Being a prefix is not enough, as half a character would pass that too; the length must also
    // be one of the allowed offsets.
    EXPECT_NE(std::find(firstEnds.begin(), firstEnds.end(), firstName.size()), firstEnds.end())
        << firstName.size();
    EXPECT_NE(std::find(secondEnds.begin(), secondEnds.end(), secondName.size()), secondEnds.end())
        << secondName.size();
}

TEST_F(MonitorTooltipTest, AMonitorReportingAMaximumOfZeroIsLeftOutAsOnLinux) {
    TwoMonitors("DELL U2720Q", "LG ULTRAFINE");
    // With a maximum of zero no percentage can be formed from the reading.
    system.displays[0].monitors[1].maximum = 0;
    Start();
    panel.PointerMovedOverTrayIcon();
    EXPECT_EQ(LastTip(), "Built-in display: 50%\nDELL U2720Q: 30%");
    panel.WheelTurnedOverTrayIcon(1);
    lumeno::testing::Settle(work, gui);
    // The wheel step takes the first monitor from 30 to 40, and this single entry shows that
    // nothing was written to the one left out.
    EXPECT_EQ(system.Calls("set"), std::vector<std::string>{"set 1001 16 40"});
}

}  // namespace
}  // namespace lumeno::win32
