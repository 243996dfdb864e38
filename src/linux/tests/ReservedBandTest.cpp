/*
 * Checks how ReservedBand derives a taskbar's rectangle from the screen, its work area and a point
 * near the icon. The band found is also fed through BandDesktop to the taskbar functions, which
 * must recognise its edge and size. Further cases cover several bands at once, a screen away from
 * the origin and work areas that give no band.
 */
#include "backend/ReservedBand.h"

#include <gtest/gtest.h>

#include "BandDesktop.h"
#include "taskbar/Taskbar.h"

namespace lumeno::linux_backend {
namespace {

TEST(ReservedBand, EachEdgeGivesAFullLengthBandThatPlacementRecognises) {
    const Rect screen{0, 0, 1366, 768};
    // The band is the strip between work area and screen: 768 - 744 gives 24 at the bottom, 1366 -
    // 1304 gives 62 at the right. In the last case the sides at -10 and 1400 lie outside the
    // screen and add no band, leaving 768 - 740 = 28 at the bottom.
    const struct {
        Rect workArea;
        Rect band;
        const char* edge;
        std::int32_t height;
        std::int32_t width;
    } cases[] = {
        {{0, 0, 1366, 744}, {0, 744, 1366, 768}, "Bottom", 24, 1366},
        {{0, 40, 1366, 768}, {0, 0, 1366, 40}, "Top", 40, 1366},
        {{62, 0, 1366, 768}, {0, 0, 62, 768}, "Left", 768, 62},
        {{0, 0, 1304, 768}, {1304, 0, 1366, 768}, "Right", 768, 62},
        // A work area reaching beyond the screen changes nothing on that side.
        {{-10, 0, 1400, 740}, {0, 740, 1366, 768}, "Bottom", 28, 1366},
    };
    for (const auto& c : cases) {
        // The point is one pixel inside the band's top left corner, such as {1, 745} for the first
        // case.
        const std::optional<Rect> band =
            ReservedBand(screen, c.workArea, {c.band.left + 1, c.band.top + 1});
        ASSERT_TRUE(band) << c.edge;
        EXPECT_EQ(*band, c.band) << c.edge;
        BandDesktop desktop(screen, band);
        const Point near{band->left, band->top};
        EXPECT_EQ(TaskbarPosition(desktop, near), c.edge);
        EXPECT_EQ(TaskbarHeight(desktop, near), c.height) << c.edge;
        EXPECT_EQ(TaskbarWidth(desktop, near), c.width) << c.edge;
    }
}

TEST(ReservedBand, OfSeveralBandsTheIconsOneWhateverTheirDepth) {
    // GNOME's top bar (32) with a dock on the left (64), as its window manager publishes the
    // work area; and a top bar over a deeper bottom panel.
    const Rect screen{0, 0, 1920, 1080};
    // Bands run the full length of their edge, so the top bar and the left dock overlap in the 64
    // x 32 corner.
    const Rect topBar{0, 0, 1920, 32};
    const Rect leftDock{0, 0, 64, 1080};
    const Rect bottomPanel{0, 1032, 1920, 1080};
    // Off both bands the nearer one counts: {1800, 40} is 8 pixels below the bar but over 1700
    // from the dock, and {80, 900} is 16 from the dock but 868 from the bar.
    const struct {
        const char* what;
        Rect workArea;
        Point icon;
        Rect band;
    } cases[] = {
        {"icon at the top right, in the bar", {64, 32, 1920, 1080}, {1800, 16}, topBar},
        {"icon in the dock", {64, 32, 1920, 1080}, {32, 600}, leftDock},
        {"a point just below the bar, off both bands", {64, 32, 1920, 1080}, {1800, 40}, topBar},
        {"a point beside the dock", {64, 32, 1920, 1080}, {80, 900}, leftDock},
        {"the corner both bands hold: the bar", {64, 32, 1920, 1080}, {10, 10}, topBar},
        {"icon in the shallower top bar", {0, 32, 1920, 1032}, {1800, 16}, topBar},
        {"icon in the deeper bottom panel", {0, 32, 1920, 1032}, {1800, 1050}, bottomPanel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReservedBand(screen, c.workArea, c.icon), c.band) << c.what;
    }
}

TEST(ReservedBand, AScreenAwayFromTheOriginKeepsItsOwnEdges) {
    // The band must start at x = 1920, the screen's own left edge, and not at 0.
    const Rect screen{1920, 0, 3286, 768};
    const std::optional<Rect> band = ReservedBand(screen, {1920, 0, 3286, 744}, {3200, 760});
    ASSERT_TRUE(band);
    EXPECT_EQ(*band, (Rect{1920, 744, 3286, 768}));
    BandDesktop desktop(screen, band);
    EXPECT_EQ(TaskbarPosition(desktop, {2000, 750}), "Bottom");
}

TEST(ReservedBand, NothingReservedOrNoWorkAreaMeansNoTaskbar) {
    const Rect screen{0, 0, 1366, 768};
    // The work area equals the screen, so no strip is left on any side.
    EXPECT_FALSE(ReservedBand(screen, screen, {1300, 760}));
    EXPECT_FALSE(ReservedBand(screen, {0, 0, 0, 0}, {1300, 760}));
    EXPECT_FALSE(ReservedBand(screen, {2000, 0, 2400, 768}, {1300, 760}));  // on another screen
}

}  // namespace
}  // namespace lumeno::linux_backend
