/*
 * Checks where the panel opens when only the status area's end of the bar is known, not the icon.
 * Screen and text direction give a corner, the corner gives the band, and the band gives the point
 * that the shared placement code works from.
 */
#include "backend/StatusArea.h"

#include <gtest/gtest.h>

#include "BandDesktop.h"
#include "taskbar/PositionRelative.h"

namespace lumeno::linux_backend {
namespace {

// The panel's window, 213 x 138, as the placement moves it.
class Window final : public FormGeometry {
  public:
    // The placement writes these through the setters, and the test reads them back directly.
    std::int32_t left = 0, top = 0;
    std::int32_t Left() const override { return left; }
    std::int32_t Top() const override { return top; }
    std::int32_t Width() const override { return 213; }
    std::int32_t Height() const override { return 138; }
    void SetLeft(std::int32_t value) override { left = value; }
    void SetTop(std::int32_t value) override { top = value; }
};

TEST(StatusArea, ThePanelOpensAtTheStatusAreasEndOfTheBar) {
    const Rect screen{0, 0, 1366, 768};
    // With a gap of 5, the top bar gives 1366 - 213 = 1153 and 32 + 5 = 37, and the bottom panel
    // 724 - 138 - 5 = 581.
    const struct {
        const char* desktop;
        Rect band;
        bool rightToLeft;
        Point panel;  // left, top
    } cases[] = {
        {"GNOME's top bar", {0, 0, 1366, 32}, false, {1153, 37}},
        {"GNOME's top bar, right to left", {0, 0, 1366, 32}, true, {0, 37}},
        {"Plasma's bottom panel", {0, 724, 1366, 768}, false, {1153, 581}},
        {"a panel on the left", {0, 0, 62, 768}, false, {67, 630}},
        {"a panel on the right", {1304, 0, 1366, 768}, false, {1086, 630}},
    };
    for (const auto& c : cases) {
        BandDesktop desktop(screen, c.band);
        const Point corner = StatusAreaCorner(screen, c.rightToLeft);
        // Must hold before the next line, which dereferences the same result.
        ASSERT_TRUE(desktop.TaskbarRect(corner)) << c.desktop;
        const Point end = StatusAreaEnd(*desktop.TaskbarRect(corner), c.rightToLeft);
        EXPECT_TRUE(c.band.Contains(end)) << c.desktop;
        Window window;
        PlaceNearTaskbar(desktop, window, end.x, end.y, 5);
        KeepInsideWorkArea(desktop, window, end);
        EXPECT_EQ((Point{window.left, window.top}), c.panel) << c.desktop;
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
