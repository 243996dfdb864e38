#include "backend/DockedPanels.h"

#include <gtest/gtest.h>

#include "BandDesktop.h"
#include "taskbar/Taskbar.h"

namespace lumeno::linux_backend {
namespace {

TEST(DockedPanels, TheBandOfThePanelNearestTheIconIsOneThePlacementRecognises) {
    // The primary monitor, right of a second one.
    const Rect monitor{1920, 0, 3286, 768};
    const Rect bottomTray{2000, 736, 2400, 768};  // part of the edge, as trayer sizes itself
    const Rect deepTop{1920, 0, 3286, 64};
    const struct {
        const char* what;
        std::vector<Rect> panels;
        Point icon;
        Rect band;
        const char* edge;
        std::int32_t depth;
    } cases[] = {
        {"a short panel at the bottom",
         {bottomTray},
         {2100, 750},
         {1920, 736, 3286, 768},
         "Bottom",
         32},
        {"the tray in the shallower of two panels",
         {deepTop, bottomTray},
         {2100, 750},
         {1920, 736, 3286, 768},
         "Bottom",
         32},
        {"the deeper one when the icon is there",
         {deepTop, bottomTray},
         {2100, 30},
         {1920, 0, 3286, 64},
         "Top",
         64},
        {"a short panel on the left",
         {{1920, 200, 1968, 500}},
         {1940, 300},
         {1920, 0, 1968, 768},
         "Left",
         48},
        {"a panel on the right",
         {{3256, 0, 3286, 768}},
         {3270, 10},
         {3256, 0, 3286, 768},
         "Right",
         30},
        {"a panel that does not touch its edge (a floating dock)",
         {{2500, 700, 2900, 740}},
         {2600, 720},
         {1920, 700, 3286, 768},
         "Bottom",
         68},
        {"an auto-hidden panel's sliver",
         {{1920, 766, 3286, 768}},
         {2000, 767},
         {1920, 766, 3286, 768},
         "Bottom",
         2},
        {"a panel across both monitors counts with its part on this one",
         {{0, 740, 3286, 768}},
         {3000, 750},
         {1920, 740, 3286, 768},
         "Bottom",
         28},
        {"the icon outside every panel: the nearest",
         {deepTop, {1920, 700, 3286, 768}},
         {2100, 600},
         {1920, 700, 3286, 768},
         "Bottom",
         68},
        {"of a panel and the tray inside it, the tray",
         {{1920, 700, 3286, 768}, bottomTray},
         {2100, 750},
         {1920, 736, 3286, 768},
         "Bottom",
         32},
        {"a square panel: the nearest edge",
         {{3236, 300, 3286, 350}},
         {3250, 320},
         {3236, 0, 3286, 768},
         "Right",
         50},
    };
    for (const auto& c : cases) {
        const std::optional<Rect> band = PanelBand(monitor, c.panels, c.icon);
        ASSERT_TRUE(band) << c.what;
        EXPECT_EQ(*band, c.band) << c.what;
        BandDesktop desktop(monitor, band);
        EXPECT_EQ(TaskbarPosition(desktop, c.icon), c.edge) << c.what;
        const bool across = std::string(c.edge) == "Top" || std::string(c.edge) == "Bottom";
        EXPECT_EQ(across ? TaskbarHeight(desktop, c.icon) : TaskbarWidth(desktop, c.icon), c.depth)
            << c.what;
    }
}

TEST(DockedPanels, PanelsOnOtherMonitorsGiveNoBand) {
    const Rect left{0, 0, 1920, 1200};
    EXPECT_FALSE(PanelBand(left, {{1920, 1048, 3840, 1080}}, {100, 1100}));
    EXPECT_FALSE(PanelBand(left, {}, {100, 1100}));
    EXPECT_FALSE(PanelBand(left, {{500, 500, 500, 532}}, {500, 510}));  // no width
}

TEST(DockedPanels, ABarTheXServerCannotSeeIsTakenFromTheIconsPoint) {
    // The primary monitor, right of a second one; an eighth of its smaller side is 96.
    const Rect monitor{1920, 0, 3286, 768};
    const struct {
        const char* what;
        Point icon;
        Rect band;
        const char* edge;
        std::int32_t depth;
    } cases[] = {
        {"the middle of a bar at the bottom", {2603, 758}, {1920, 748, 3286, 768}, "Bottom", 20},
        {"a bar at the top", {2000, 13}, {1920, 0, 3286, 26}, "Top", 26},
        {"a bar on the left", {1944, 400}, {1920, 0, 1968, 768}, "Left", 48},
        {"a bar on the right", {3271, 300}, {3256, 0, 3286, 768}, "Right", 30},
        {"a corner: the nearer edge", {1930, 760}, {1920, 752, 3286, 768}, "Bottom", 16},
        {"a corner as near both: the bottom", {3278, 760}, {1920, 752, 3286, 768}, "Bottom", 16},
        {"an eighth of the side away", {2500, 672}, {1920, 576, 3286, 768}, "Bottom", 192},
        {"the top row", {2500, 0}, {1920, 0, 3286, 1}, "Top", 1},
    };
    for (const auto& c : cases) {
        const std::optional<Rect> band = BandAroundPoint(monitor, c.icon);
        ASSERT_TRUE(band) << c.what;
        EXPECT_EQ(*band, c.band) << c.what;
        BandDesktop desktop(monitor, band);
        EXPECT_EQ(TaskbarPosition(desktop, c.icon), c.edge) << c.what;
        const bool across = std::string(c.edge) == "Top" || std::string(c.edge) == "Bottom";
        EXPECT_EQ(across ? TaskbarHeight(desktop, c.icon) : TaskbarWidth(desktop, c.icon), c.depth)
            << c.what;
    }
}

TEST(DockedPanels, APointAwayFromEveryEdgeGivesNoBand) {
    const Rect monitor{1920, 0, 3286, 768};
    EXPECT_FALSE(BandAroundPoint(monitor, {2500, 671}));  // just over an eighth from the bottom
    EXPECT_FALSE(BandAroundPoint(monitor, {2017, 400}));  // just over an eighth from the left
    EXPECT_FALSE(BandAroundPoint(monitor, {2603, 384}));  // the middle
    EXPECT_FALSE(BandAroundPoint(monitor, {100, 760}));   // on the other monitor
}

TEST(DockedPanels, APublishedWorkAreaIsTheMonitorsOwn) {
    // The primary monitor with GNOME's top bar, a second one right of it without a bar, in
    // whatever order the desktop lists them.
    const Rect primary{0, 0, 1920, 1080};
    const Rect second{1920, 0, 3286, 768};
    const std::vector<Rect> areas{{1920, 0, 3286, 768}, {0, 32, 1920, 1080}};
    EXPECT_EQ(WorkAreaOfMonitor(primary, areas), (Rect{0, 32, 1920, 1080}));
    EXPECT_EQ(WorkAreaOfMonitor(second, areas), second);
    // An area reaching past its monitor is clipped to it; one on no monitor is none.
    EXPECT_EQ(WorkAreaOfMonitor(second, {{1900, 0, 3300, 740}}), (Rect{1920, 0, 3286, 740}));
    EXPECT_FALSE(WorkAreaOfMonitor(second, {{0, 32, 1920, 1080}}));
    EXPECT_FALSE(WorkAreaOfMonitor(second, {}));
}

TEST(DockedPanels, TheWorkAreaIsTheMonitorLessTheStrutsOnIt) {
    // A taller monitor on the left, the primary on the right; the root spans both.
    const Rect left{0, 0, 1920, 1200};
    const Rect right{1920, 0, 3840, 1080};
    // Bottom panel of the right monitor: the strut counts from the root's bottom edge.
    const Strut rightBottom{Edge::Bottom, {1920, 1048, 3840, 1200}};
    const Strut leftTop{Edge::Top, {0, 0, 1920, 30}};
    const Strut leftSide{Edge::Left, {0, 0, 48, 1200}};
    const Strut rightSide{Edge::Right, {3800, 0, 3840, 1080}};
    const std::vector<Strut> all{rightBottom, leftTop, leftSide, rightSide};
    EXPECT_EQ(MonitorWorkArea(right, all), (Rect{1920, 0, 3800, 1048}));
    EXPECT_EQ(MonitorWorkArea(left, all), (Rect{48, 30, 1920, 1200}));
    EXPECT_EQ(MonitorWorkArea(left, {}), left);
    // Reserving the whole monitor leaves it whole rather than nothing.
    EXPECT_EQ(MonitorWorkArea(right, {{Edge::Bottom, {1920, 0, 3840, 1200}}}), right);
}

}  // namespace
}  // namespace lumeno::linux_backend
