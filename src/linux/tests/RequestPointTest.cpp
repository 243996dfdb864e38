/*
 * Checks the choice between the point a tray host sends and the pointer's position. With the
 * pointer on the icon, the host's point is kept only if it lies near the pointer; with the pointer
 * elsewhere, the host's point wins. Without a host's point the pointer is used.
 */
#include "tray/RequestPoint.h"

#include <gtest/gtest.h>

namespace lumeno::linux_tray {
namespace {

TEST(RequestPoint, UnderX11ThePointerTellsWhereTheHostsPointDisagrees) {
    // A 2x monitor of 1366 x 768 desktop pixels, the icon at the bottom right.
    const Point icon{1300, 750};
    // The logical point {650, 375} is half of {1300, 750}, far from the pointer, so the pointer
    // wins. A distance of exactly kSamePlaceDistance still agrees; one pixel more does not.
    const struct {
        const char* what;
        std::optional<Point> host;
        Point pointer;
        bool pointerOnIcon;
        Point expected;
    } cases[] = {
        {"a host giving the screen's pixels: its point", icon, {1290, 745}, true, icon},
        {"a scaled host's logical point read as pixels: the pointer", Point{650, 375}, icon, true,
         icon},
        {"the host's point a little off the pointer", Point{1300 - kSamePlaceDistance, 750}, icon,
         true, Point{1300 - kSamePlaceDistance, 750}},
        {"just too far apart", Point{1300, 750 - kSamePlaceDistance - 1}, icon, true, icon},
        {"no point from the host: the pointer", std::nullopt, {10, 20}, true, {10, 20}},
        {"Xwayland: the host's point whatever the pointer", icon, {683, 384}, false, icon},
        {"Xwayland without a host's point: the pointer",
         std::nullopt,
         {683, 384},
         false,
         {683, 384}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestPoint(c.host, c.pointer, c.pointerOnIcon), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
