#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "taskbar/PositionRelative.h"
#include "taskbar/Taskbar.h"

namespace lumeno {
namespace {

using testing::FakeDesktop;
using testing::FakeForm;

struct PlacementCase {
    const char* name;
    Rect taskbar;
    const char* edge;
    Point click;
    std::int32_t width;
    std::int32_t left;
    std::int32_t top;
};

// Screen 1366 x 768, panel 221 x 147 unless said otherwise, margin 5.
const PlacementCase kCases[] = {
    {"bottom", {0, 728, 1366, 768}, "Bottom", {1250, 748}, 221, 1140, 576},
    {"top", {0, 0, 1366, 40}, "Top", {1250, 20}, 221, 1140, 45},
    {"right", {1304, 0, 1366, 768}, "Right", {1335, 600}, 221, 1078, 526},
    {"left", {0, 0, 62, 768}, "Left", {31, 600}, 221, 67, 526},
    {"auto-hidden bottom", {0, 766, 1366, 806}, "Bottom", {1250, 748}, 221, 1140, 576},
    {"differs on all sides", {-2, -2, 1368, 42}, "Bottom", {1250, 748}, 221, 1140, 572},
    {"near the right end, not kept on screen",
     {0, 728, 1366, 768},
     "Bottom",
     {1350, 748},
     221,
     1240,
     576},
    {"220 wide shifts by 110", {0, 728, 1366, 768}, "Bottom", {1000, 748}, 220, 890, 576},
    {"223 wide shifts by 112", {0, 728, 1366, 768}, "Bottom", {1000, 748}, 223, 888, 576},
};

TEST(Placement, PlacesBesideTheTaskbarOnItsEdge) {
    for (const PlacementCase& c : kCases) {
        FakeDesktop desktop;
        desktop.taskbar = c.taskbar;
        FakeForm form;
        form.width = c.width;
        EXPECT_EQ(TaskbarPosition(desktop), c.edge) << c.name;
        PlaceNearTaskbar(desktop, form, c.click.x, c.click.y, 5);
        EXPECT_EQ(form.left, c.left) << c.name;
        EXPECT_EQ(form.top, c.top) << c.name;
    }
}

TEST(Placement, TaskbarSizes) {
    FakeDesktop desktop;
    desktop.taskbar = Rect{-2, -2, 1368, 42};
    EXPECT_EQ(TaskbarHeight(desktop), 44);
    EXPECT_EQ(TaskbarWidth(desktop), 1370);
}

TEST(Placement, UnknownEdgeLeavesThePanelWhereItWas) {
    FakeDesktop covering;
    covering.taskbar = Rect{0, 0, 1366, 768};
    FakeDesktop missing;  // no Shell_TrayWnd at all
    for (FakeDesktop* desktop : {&covering, &missing}) {
        FakeForm form;
        EXPECT_EQ(TaskbarPosition(*desktop), "");
        PlaceNearTaskbar(*desktop, form, 1250, 748, 5);
        EXPECT_EQ(form.left, 464);
        EXPECT_EQ(form.top, 182);
    }
    EXPECT_EQ(TaskbarHeight(missing), 0);
    EXPECT_EQ(TaskbarWidth(missing), 0);
}

TEST(Placement, LooksForAnUntitledTaskbarWindow) {
    FakeDesktop desktop;
    desktop.taskbar = Rect{0, 728, 1366, 768};
    FakeForm form;
    PlaceNearTaskbar(desktop, form, 1250, 748, 5);
    // One look-up for the edge, one for the height; each asks for the empty title.
    EXPECT_EQ(desktop.lookups, (std::vector<std::string>{"Shell_TrayWnd|", "Shell_TrayWnd|"}));
}

}  // namespace
}  // namespace lumeno
