/*
 * Checks how TaskbarGeometry answers questions about the taskbar, the screen, the work area and
 * the icon's place from window look-ups, and how ReportedPoint picks a point for a tray message.
 * FakeDesktopWindows holds the scripted rectangles and logs each look-up as class, bar, title. An
 * optional without a value means that a window or area was not found.
 */
#include "rules/TaskbarWindows.h"

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "FakeDesktopWindows.h"
#include "rules/TrayReports.h"
#include "taskbar/PositionRelative.h"
#include "taskbar/Taskbar.h"

namespace lumeno::win32 {
namespace {

using testing::FakeDesktopWindows;

TEST(TaskbarGeometry, TheTaskbarIsTheUntitledShellTrayWindowOnThePrimaryDisplay) {
    FakeDesktopWindows windows;
    windows.taskbar = Rect{0, 728, 1366, 768};
    TaskbarGeometry geometry(windows);
    // The point lies far off the 1366 x 768 display, yet the answers are the same taskbar and
    // screen: the position plays no part here.
    EXPECT_EQ(geometry.TaskbarRect({5000, -300}), windows.taskbar);
    EXPECT_EQ(geometry.ScreenAt({5000, -300}), (Rect{0, 0, 1366, 768}));
    // One entry after two questions: ScreenAt needs no look-up of the taskbar.
    EXPECT_EQ(windows.lookups, std::vector<std::string>{"Shell_TrayWnd|"});
    windows.taskbar.reset();
    EXPECT_EQ(geometry.TaskbarRect({}), std::nullopt);
}

TEST(TaskbarGeometry, TheWorkAreaIsTheMonitorsOrElseThePrimaryDisplay) {
    FakeDesktopWindows windows;
    TaskbarGeometry geometry(windows);
    windows.workArea = Rect{0, 0, 1366, 728};
    EXPECT_EQ(geometry.WorkAreaAt({1250, 748}), (Rect{0, 0, 1366, 728}));
    windows.workArea.reset();
    EXPECT_EQ(geometry.WorkAreaAt({1250, 748}), (Rect{0, 0, 1366, 768}));
    // A work area that is present but empty counts as none, so the primary display is used just as
    // for a missing one.
    windows.workArea = Rect{};
    EXPECT_EQ(geometry.WorkAreaAt({1250, 748}), (Rect{0, 0, 1366, 768}));
}

TEST(TaskbarGeometry, PlacementLooksForTheTaskbarOnceForTheEdgeAndOnceForTheSize) {
    FakeDesktopWindows windows;
    windows.taskbar = Rect{0, 728, 1366, 768};
    TaskbarGeometry geometry(windows);
    lumeno::testing::FakeForm form;
    PlaceNearTaskbar(geometry, form, 1250, 748, 5);
    EXPECT_EQ(form.left, 1140);
    EXPECT_EQ(form.top, 576);
    EXPECT_EQ(windows.lookups, (std::vector<std::string>{"Shell_TrayWnd|", "Shell_TrayWnd|"}));
}

TEST(TaskbarGeometry, TheIconsPlaceIsTheTaskbarsFirstChildAfterTheToolbar) {
    FakeDesktopWindows windows;
    windows.taskbar = Rect{0, 0, 1366, 40};
    windows.taskbarChildren = {{100, 0, 141, 30}};
    TaskbarGeometry geometry(windows);
    EXPECT_EQ(geometry.TrayIconArea(), (Rect{100, 0, 141, 30}));
    EXPECT_EQ(windows.lookups, (std::vector<std::string>{"Shell_TrayWnd|", "ToolbarWindow32|*"}));
    // A taskbar without a child and a missing taskbar give the same answer, no rectangle, so
    // callers cannot tell the two apart.
    windows.taskbarChildren.clear();
    EXPECT_EQ(geometry.TrayIconArea(), std::nullopt);
    windows.taskbar.reset();
    EXPECT_EQ(geometry.TrayIconArea(), std::nullopt);
}

TEST(TrayReports, PointOutsideTheNotificationAreaUsesThePointer) {
    const Rect area{1200, 728, 1366, 768};
    // Packs x into the low and y into the high 16 bits. For x = -10 the mask gives 65526, which is
    // beyond the area's right edge of 1366.
    const auto pos = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::uint32_t>(x & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16);
    };
    int asked = 0;
    const auto cursor = [&asked] {
        ++asked;
        return Point{1290, 760};
    };
    // -10 read as unsigned 16 bits lies far outside the area.
    EXPECT_EQ(ReportedPoint(pos(-10, 748), area, cursor), (Point{1290, 760}));
    // An empty rectangle contains no point, so the pointer is used, although the same queued point
    // is accepted below with the real area.
    EXPECT_EQ(ReportedPoint(pos(1250, 748), Rect{}, cursor), (Point{1290, 760}));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReportedPoint(pos(1250, 748), area, cursor), (Point{1250, 748}));
    EXPECT_EQ(asked, 2);  // the pointer is not read when the queued point will do
}

}  // namespace
}  // namespace lumeno::win32
