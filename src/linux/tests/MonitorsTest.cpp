#include "backend/Monitors.h"

#include <cmath>

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

// A second monitor on the left, the primary right of it at x = 1920, both at scale 2: desktop
// coordinates keep each corner and halve the extent.
const std::vector<Monitor> kTwoAtScale2{
    {{0, 0, 1920, 1200}, 2.0, false},
    {{1920, 0, 3840, 1080}, 2.0, true},
};

TEST(Monitors, DesktopCoordinatesKeepEachMonitorsCornerAndScaleItsExtent) {
    EXPECT_EQ(DesktopArea(kTwoAtScale2[0]), (Rect{0, 0, 960, 600}));
    EXPECT_EQ(DesktopArea(kTwoAtScale2[1]), (Rect{1920, 0, 2880, 540}));
    EXPECT_EQ(PixelsToDesktop(kTwoAtScale2[1], {2120, 1016, 3840, 1080}),
              (Rect{2020, 508, 2880, 540}));
    EXPECT_EQ(DesktopToPixels(kTwoAtScale2[1], {2020, 508}), (Point{2120, 1016}));
    EXPECT_EQ(DesktopToPixels(kTwoAtScale2[0], {100, 50}), (Point{200, 100}));
    // Scale 1.5: sizes and offsets rounded as Qt rounds them.
    const Monitor oneAndAHalf{{1366, 0, 3286, 1080}, 1.5, true};
    EXPECT_EQ(DesktopArea(oneAndAHalf), (Rect{1366, 0, 2646, 720}));
    EXPECT_EQ(PixelsToDesktop(oneAndAHalf, {1367, 1, 1368, 3}), (Rect{1367, 1, 1368, 2}));
}

TEST(Monitors, APointBelongsToTheMonitorHoldingItOrElseThePrimary) {
    const struct {
        Point desktop;
        std::size_t monitor;
    } cases[] = {
        {{100, 100}, 0},  {{959, 599}, 0}, {{1920, 0}, 1},
        {{2879, 539}, 1}, {{1000, 10}, 1},  // between the two in desktop coordinates: the primary
        {{-5, -5}, 1},    {{2880, 0}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorAtDesktopPoint(kTwoAtScale2, c.desktop), c.monitor)
            << c.desktop.x << "," << c.desktop.y;
    }
    // In X pixels the left monitor reaches 1919.
    EXPECT_EQ(MonitorAtPixel(kTwoAtScale2, {1900, 1100}), 0u);
    EXPECT_EQ(MonitorAtPixel(kTwoAtScale2, {3000, 1100}), 1u);  // below the primary: on none
}

TEST(Monitors, MirroredMonitorsPreferThePrimaryAndNoneGiveNothing) {
    const std::vector<Monitor> mirrored{{{0, 0, 1920, 1080}, 1.0, false},
                                        {{0, 0, 1920, 1080}, 1.0, true}};
    EXPECT_EQ(MonitorAtDesktopPoint(mirrored, {10, 10}), 1u);
    const std::vector<Monitor> noPrimary{{{0, 0, 800, 600}, 1.0, false},
                                         {{800, 0, 1600, 600}, 1.0, false}};
    EXPECT_EQ(MonitorAtDesktopPoint(noPrimary, {900, 10}), 1u);
    EXPECT_EQ(MonitorAtDesktopPoint(noPrimary, {900, 700}), 0u);
    EXPECT_FALSE(MonitorAtDesktopPoint({}, {0, 0}));
    EXPECT_FALSE(MonitorAtPixel({}, {0, 0}));
}

TEST(Monitors, AScaleThatIsNoScaleCountsAsOne) {
    for (const double scale : {0.0, -2.0, std::nan("")}) {
        const Monitor monitor{{1920, 0, 3840, 1080}, scale, true};
        EXPECT_EQ(DesktopArea(monitor), monitor.pixels) << scale;
        EXPECT_EQ(DesktopToPixels(monitor, {2000, 10}), (Point{2000, 10})) << scale;
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
