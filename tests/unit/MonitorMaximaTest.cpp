#include <gtest/gtest.h>

#include <string>

#include "FakeMonitors.h"
#include "PanelFixture.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"
#include "ui/SliderScale.h"

// Monitors of every maximum DDC/CI allows, and of none: the step asked for is the step read
// back, and Brighten and Dim move a step at a time to either end.

namespace lumeno {
namespace {

using testing::FakeBands;

// The laptop's panel and one monitor of the given maximum, started as the program starts.
struct Desk : testing::PanelFakes, testing::MonitorFakes {
    Desk(std::int32_t current, std::int32_t maximum) {
        backend.Plug("bus7", "U2720Q", "DP-1", current, maximum);
        panel.Loaded();
        settleTimer.Elapse();
        Settle();
    }
    BrightnessPanelPlatform WithDisplays() {
        BrightnessPanelPlatform platform = Platform();
        platform.displays = &displays;
        platform.bands = &bands;
        return platform;
    }
    std::int32_t Raw() { return backend.monitors.at("bus7").current; }
    void OpenPanel() {
        panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
        Settle();
    }
    // The monitor's band pressed, then read back as the shown panel reads it.
    void Press(bool brighten) {
        if (brighten) {
            panel.BrightenClicked(1);
        } else {
            panel.DimClicked(1);
        }
        Settle();
        readTimer.Elapse();
        Settle();
    }

    DisplayList displays{brightness, &monitors};
    FakeBands bands{window};
    BrightnessPanel panel{WithDisplays()};
};

std::string Caption(std::int32_t step) {
    return "(" + std::to_string(step * 10) + "%)";
}

TEST(MonitorMaxima, AMonitorWithoutAUsableMaximumIsLeftOutAndNeverWritten) {
    // 0, or a value beyond two bytes (Windows hands over four; the largest read as negative).
    for (const std::int32_t maximum : {0, -1, 65536}) {
        SCOPED_TRACE(maximum);
        Desk desk(40, maximum);
        EXPECT_EQ(desk.panel.Displays().size(), 1u);
        desk.panel.WheelTurnedOverTrayIcon(1);
        desk.OpenPanel();
        desk.panel.BrightenClicked();
        desk.Settle();
        EXPECT_TRUE(desk.backend.Writes().empty());
        EXPECT_EQ(desk.Raw(), 40);
    }
}

TEST(MonitorMaxima, EveryStepReadsBackAsAskedAndBrightenAndDimMoveToEitherEnd) {
    for (const std::int32_t maximum : {1, 2, 5, 7, 10, 37, 100, 255, 7000, 65535}) {
        // From the middle as the monitor's own buttons left it: Dim down, Brighten up, Dim down.
        Desk desk(maximum / 2, maximum);
        ASSERT_EQ(desk.panel.Displays().size(), 2u) << maximum;
        desk.OpenPanel();
        std::int32_t step = desk.panel.SliderOf(1).Position();
        for (const bool brighten : {false, true, false}) {
            const std::int32_t end = brighten ? kSliderMax : kSliderMin;
            while (step != end) {
                const std::int32_t rawBefore = desk.Raw();
                desk.Press(brighten);
                step += brighten ? 1 : -1;
                SCOPED_TRACE("maximum " + std::to_string(maximum) + ", step " +
                             std::to_string(step));
                ASSERT_EQ(desk.panel.SliderOf(1).Position(), step);
                EXPECT_EQ(desk.bands.made.at(0)->level.caption, Caption(step));
                EXPECT_TRUE(brighten ? desk.Raw() >= rawBefore : desk.Raw() <= rawBefore);
            }
            EXPECT_EQ(desk.Raw(), brighten ? maximum : 0) << maximum;
        }
    }
}

TEST(MonitorMaxima, AMonitorKeepsItsMaximumWhenALaterAnswerReportsNone) {
    testing::MonitorFakes fakes;
    fakes.backend.Plug("bus7", "U2720Q", "DP-1", 100, 200);
    fakes.monitors.FindNow();
    fakes.Settle();
    ExternalMonitor& monitor = *fakes.monitors.Monitors().at(0);
    fakes.backend.monitors["bus7"].maximum = 0;
    fakes.monitors.FindNow();
    fakes.Settle();
    ASSERT_EQ(fakes.monitors.Monitors().size(), 1u);
    monitor.StartWatching([](std::int32_t) {});
    fakes.Settle();
    EXPECT_EQ(monitor.ReadLevel(), 50);
    monitor.WriteLevel(70);
    fakes.Settle();
    EXPECT_EQ(fakes.backend.Writes(), std::vector<std::string>{"write bus7 140"});
}

}  // namespace
}  // namespace lumeno
