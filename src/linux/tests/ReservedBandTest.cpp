#include "backend/ReservedBand.h"

#include <gtest/gtest.h>

#include "taskbar/Taskbar.h"

namespace lumeno::linux_backend {
namespace {

// A desktop whose only taskbar is the reserved band, as the Linux edition's desktop reports it.
class BandDesktop final : public Desktop {
  public:
    explicit BandDesktop(std::optional<Rect> band) : band_(band) {}
    WindowHandle FindWindow(const std::string& className,
                            const std::optional<std::string>&) override {
        return className == kTaskbarClass && band_ ? 1 : 0;
    }
    WindowHandle FindChildWindow(WindowHandle, WindowHandle) override { return 0; }
    std::optional<Rect> GetWindowRect(WindowHandle window) override {
        return window == 1 ? band_ : std::nullopt;
    }
    Size ScreenSize() override { return {1366, 768}; }

  private:
    std::optional<Rect> band_;
};

TEST(ReservedBand, EachEdgeGivesAFullLengthBandThatPlacementRecognises) {
    const Rect screen{0, 0, 1366, 768};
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
        // Two panels: the deeper one is the taskbar.
        {{0, 24, 1366, 728}, {0, 728, 1366, 768}, "Bottom", 40, 1366},
        // A work area reaching beyond the screen changes nothing on that side.
        {{-10, 0, 1400, 740}, {0, 740, 1366, 768}, "Bottom", 28, 1366},
    };
    for (const auto& c : cases) {
        const std::optional<Rect> band = ReservedBand(screen, c.workArea);
        ASSERT_TRUE(band) << c.edge;
        EXPECT_EQ(*band, c.band) << c.edge;
        BandDesktop desktop(band);
        EXPECT_EQ(TaskbarPosition(desktop), c.edge);
        EXPECT_EQ(TaskbarHeight(desktop), c.height) << c.edge;
        EXPECT_EQ(TaskbarWidth(desktop), c.width) << c.edge;
    }
}

TEST(ReservedBand, NothingReservedOrNoWorkAreaMeansNoTaskbar) {
    const Rect screen{0, 0, 1366, 768};
    EXPECT_FALSE(ReservedBand(screen, screen));
    EXPECT_FALSE(ReservedBand(screen, {0, 0, 0, 0}));
    EXPECT_FALSE(ReservedBand(screen, {2000, 0, 2400, 768}));  // on another screen
}

}  // namespace
}  // namespace lumeno::linux_backend
