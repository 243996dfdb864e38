/*
 * Checks where the panel's form goes beside the taskbar and how it is moved back into the work
 * area. TaskbarPosition names the edge for a click, PlaceNearTaskbar sets the form by that edge,
 * the taskbar's size and a margin, and KeepInsideWorkArea is a separate step afterwards. Placement
 * alone may therefore leave a form partly off the screen, as one case expects.
 */
#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "taskbar/DesktopGeometry.h"
#include "taskbar/PositionRelative.h"
#include "taskbar/Taskbar.h"

namespace lumeno {
namespace {

using testing::FakeForm;
using testing::FakeGeometry;

// One placement: the taskbar and click that go in, the edge name and the form's corner expected
// out.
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
        FakeGeometry desktop;
        desktop.taskbar = c.taskbar;
        FakeForm form;
        form.width = c.width;
        EXPECT_EQ(TaskbarPosition(desktop, c.click), c.edge) << c.name;
        // The offset is counted from the screen's edge by the taskbar's thickness, not from the
        // taskbar's own edge. The auto-hidden one, 40 high with its top at 766, still gives 768 -
        // 40 - 5 - 147 = 576. On the right edge, left is 1366 - 62 - 5 - 221 = 1078.
        PlaceNearTaskbar(desktop, form, c.click.x, c.click.y, 5);
        EXPECT_EQ(form.left, c.left) << c.name;
        EXPECT_EQ(form.top, c.top) << c.name;
    }
}

TEST(Placement, TaskbarSizes) {
    FakeGeometry desktop;
    desktop.taskbar = Rect{-2, -2, 1368, 42};
    // The size includes what lies off the screen: 42 - (-2) = 44 high and 1368 - (-2) = 1370 wide.
    EXPECT_EQ(TaskbarHeight(desktop, {}), 44);
    EXPECT_EQ(TaskbarWidth(desktop, {}), 1370);
}

TEST(Placement, UnknownEdgeLeavesThePanelWhereItWas) {
    FakeGeometry covering;
    covering.taskbar = Rect{0, 0, 1366, 768};
    FakeGeometry missing;  // no taskbar at all
    for (FakeGeometry* desktop : {&covering, &missing}) {
        FakeForm form;
        EXPECT_EQ(TaskbarPosition(*desktop, {1250, 748}), "");
        PlaceNearTaskbar(*desktop, form, 1250, 748, 5);
        // The corner a new FakeForm starts with: without an edge neither coordinate is set.
        EXPECT_EQ(form.left, 464);
        EXPECT_EQ(form.top, 182);
    }
    EXPECT_EQ(TaskbarHeight(missing, {}), 0);
    EXPECT_EQ(TaskbarWidth(missing, {}), 0);
}

TEST(Placement, KeepsTheFormInsideTheWorkAreaByTheLeastShift) {
    const struct {
        const char* name;
        Rect form;  // left, top, right, bottom before
        Point expected;
    } cases[] = {
        {"inside stays", {1140, 576, 1361, 723}, {1140, 576}},
        {"beyond the right edge", {1240, 576, 1461, 723}, {1145, 576}},
        {"beyond the left edge", {-60, 576, 161, 723}, {0, 576}},
        {"below the work area", {1140, 700, 1361, 847}, {1140, 581}},
        {"above the top", {1140, -30, 1361, 117}, {1140, 0}},
        {"wider than the area keeps its left edge on it", {-10, 0, 1500, 147}, {0, 0}},
    };
    for (const auto& c : cases) {
        FakeGeometry desktop;
        desktop.workArea = Rect{0, 0, 1366, 728};
        FakeForm form;
        form.left = c.form.left;
        form.top = c.form.top;
        form.width = c.form.Width();
        form.height = c.form.Height();
        // A form ending at 1461 is 95 past 1366, so its left goes from 1240 to 1145. One wider
        // than the area cannot fit, and there the left edge wins over the right.
        KeepInsideWorkArea(desktop, form, {1250, 748});
        EXPECT_EQ(form.left, c.expected.x) << c.name;
        EXPECT_EQ(form.top, c.expected.y) << c.name;
    }
}

TEST(Placement, AsksForTheTaskbarNearTheClickForTheEdgeAndAgainForTheSize) {
    FakeGeometry desktop;
    desktop.taskbar = Rect{0, 728, 1366, 768};
    FakeForm form;
    PlaceNearTaskbar(desktop, form, 1250, 748, 5);
    // One placement asks twice with the same point, so both answers concern the taskbar near the
    // click.
    EXPECT_EQ(desktop.questions,
              (std::vector<std::string>{"taskbar near 1250,748", "taskbar near 1250,748"}));
}

TEST(Placement, EdgesAreJudgedAgainstTheScreenThatHoldsTheClick) {
    // A second screen left of the primary one: the same layout shifted by its origin.
    FakeGeometry desktop;
    // The click at -116 is 1250 - 1366, the bottom case moved by this screen's origin. Edges
    // judged against a screen starting at 0 would give other results.
    desktop.screen = Rect{-1366, 0, 0, 768};
    desktop.taskbar = Rect{-1366, 728, 0, 768};
    FakeForm form;
    EXPECT_EQ(TaskbarPosition(desktop, {-116, 748}), "Bottom");
    PlaceNearTaskbar(desktop, form, -116, 748, 5);
    EXPECT_EQ(form.left, -116 - 110);
    EXPECT_EQ(form.top, 576);
    desktop.taskbar = Rect{-1366, 0, -1304, 768};
    EXPECT_EQ(TaskbarPosition(desktop, {-1335, 600}), "Left");
    PlaceNearTaskbar(desktop, form, -1335, 600, 5);
    // The taskbar is 62 wide and the margin 5, counted from the screen's left edge at -1366.
    EXPECT_EQ(form.left, -1366 + 67);
}

}  // namespace
}  // namespace lumeno
