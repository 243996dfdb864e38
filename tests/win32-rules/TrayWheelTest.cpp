#include "rules/TrayWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"

namespace lumeno::win32 {
namespace {

using lumeno::testing::FakeTimer;

// Records the hook's life; the shell's rectangle is scripted.
class FakeHookPlatform : public TrayWheelPlatform {
  public:
    std::vector<std::string> calls;
    std::optional<Rect> shellRect;
    bool held = false;

    void HoldHook() override {
        calls.push_back("hold");
        held = true;
    }
    void ReleaseHook() override {
        calls.push_back("release");
        held = false;
    }
    std::optional<Rect> IconRect() override {
        calls.push_back("rect");
        return shellRect;
    }
};

// An icon whose place the shell cannot tell, at most 32 x 32 pixels.
struct Wheel : ::testing::Test {
    FakeHookPlatform platform;
    FakeTimer idle;
    std::unique_ptr<TrayWheel> wheel = Make();
    std::vector<std::int32_t> turned;

    std::unique_ptr<TrayWheel> Make() {
        auto made = std::make_unique<TrayWheel>(platform, idle, Size{32, 32});
        made->onTurned = [this](std::int32_t notches) { turned.push_back(notches); };
        return made;
    }
};

TEST_F(Wheel, NoHookUntilTheIconReportsThePointerThenOneHookWithItsIdleTimer) {
    wheel->HookWheel({640, 784}, kWheelDelta);  // a hook that is not held sees nothing
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_FALSE(idle.running);

    wheel->PointerOverIcon({640, 784});
    wheel->PointerOverIcon({641, 784});
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"rect", "hold"}));
    EXPECT_TRUE(wheel->Holding());
    EXPECT_TRUE(idle.running);
    EXPECT_EQ(idle.interval, kWheelIdleMs);
    EXPECT_TRUE(turned.empty());
}

TEST_F(Wheel, NotchesOnTheReportedPointsCountAwayFromTheUserUpwards) {
    wheel->PointerOverIcon({640, 784});
    wheel->PointerOverIcon({645, 790});
    struct Turn {
        Point at;
        std::int32_t delta;
    };
    const Turn turns[] = {
        {{640, 784}, kWheelDelta},      // +1
        {{645, 790}, -kWheelDelta},     // -1
        {{642, 787}, 2 * kWheelDelta},  // inside the points seen: +2
        {{640, 784}, 40},               // parts of a notch add up ...
        {{640, 784}, 40},
        {{640, 784}, 40},  // ... to +1
        {{640, 784}, 60},  // half a notch forward, then a full one back: -1
        {{640, 784}, -kWheelDelta},
    };
    for (const Turn& turn : turns) {
        wheel->HookWheel(turn.at, turn.delta);
    }
    EXPECT_EQ(turned, (std::vector<std::int32_t>{1, -1, 2, 1, -1}));
    EXPECT_TRUE(platform.held);
}

TEST_F(Wheel, TurnsOffTheIconAreLeftAloneAndOnlyAPointSurelyOffReleases) {
    wheel->PointerOverIcon({640, 784});
    // Beside the one point seen: it may be on the icon, but is not known to be; kept waiting.
    wheel->HookWheel({650, 784}, kWheelDelta);
    wheel->HookMoved({660, 800});
    EXPECT_TRUE(turned.empty());
    EXPECT_TRUE(platform.held);
    // Another window, farther than any icon is wide: not ours, and the pointer has left.
    wheel->HookWheel({300, 300}, kWheelDelta);
    EXPECT_TRUE(turned.empty());
    EXPECT_FALSE(platform.held);
    EXPECT_FALSE(idle.running);
}

TEST_F(Wheel, TheHookGoesWhenThePointerIsSeenLeavingOrAfterTheIdle) {
    struct Case {
        const char* name;
        Point movedTo;
        bool idleElapses;
        bool heldAfter;
    };
    const Case cases[] = {
        {"moved on the points seen", {640, 784}, false, true},
        {"moved beside them, no word from the icon yet", {660, 784}, false, true},
        {"moved beside them, the icon never reports it", {660, 784}, true, false},
        {"moved farther than an icon is high", {640, 740}, false, false},
        {"moved farther than an icon is wide", {700, 784}, false, false},
        {"rested on the icon past the idle", {640, 784}, true, false},
    };
    for (const Case& c : cases) {
        FakeHookPlatform fresh;
        FakeTimer timer;
        TrayWheel subject(fresh, timer, {32, 32});
        subject.PointerOverIcon({640, 784});
        subject.HookMoved(c.movedTo);
        if (c.idleElapses) {
            timer.Elapse();
        }
        EXPECT_EQ(fresh.held, c.heldAfter) << c.name;
        EXPECT_EQ(timer.running, c.heldAfter) << c.name;
        EXPECT_EQ(subject.Holding(), c.heldAfter) << c.name;
    }
}

TEST_F(Wheel, EachWordFromTheIconOrTurnOnItPutsTheIdleOff) {
    wheel->PointerOverIcon({640, 784});
    idle.running = false;  // marks whether anything starts it again
    wheel->HookMoved({640, 784});
    EXPECT_FALSE(idle.running) << "a movement alone does not keep the hook";
    wheel->HookWheel({640, 784}, kWheelDelta);
    EXPECT_TRUE(idle.running);
    idle.running = false;
    wheel->PointerOverIcon({641, 784});
    EXPECT_TRUE(idle.running);
}

TEST_F(Wheel, AfterReleaseNothingCountsUntilTheIconReportsAgainAndThenAfresh) {
    wheel->PointerOverIcon({640, 784});
    wheel->HookWheel({640, 784}, 60);  // half a notch, forgotten with the hook
    wheel->HookMoved({100, 100});
    wheel->HookWheel({640, 784}, 60);
    EXPECT_TRUE(turned.empty());
    // The icon moved meanwhile; the half notch from before is gone.
    wheel->PointerOverIcon({900, 784});
    wheel->HookWheel({900, 784}, 60);
    EXPECT_TRUE(turned.empty());
    wheel->HookWheel({900, 784}, 60);
    EXPECT_EQ(turned, std::vector<std::int32_t>{1});
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"rect", "hold", "release", "rect", "hold"}));
}

TEST_F(Wheel, ReportsThatCannotLieOnOneIconStartTheRectangleAgain) {
    wheel->PointerOverIcon({640, 784});
    wheel->PointerOverIcon({700, 784});  // the icon moved while the hook was held
    wheel->HookWheel({700, 784}, kWheelDelta);
    EXPECT_TRUE(platform.held);
    wheel->HookWheel({640, 784}, kWheelDelta);  // where it was: off it now
    EXPECT_EQ(turned, std::vector<std::int32_t>{1});
    EXPECT_FALSE(platform.held);
}

TEST_F(Wheel, TheShellsRectangleDecidesWhereItKnowsIt) {
    platform.shellRect = Rect{630, 770, 654, 800};
    wheel->PointerOverIcon({640, 784});
    wheel->HookWheel({631, 799}, kWheelDelta);  // on the icon, though never reported
    wheel->HookWheel({654, 784}, kWheelDelta);  // one pixel right of it
    EXPECT_EQ(turned, std::vector<std::int32_t>{1});
    EXPECT_FALSE(platform.held) << "a point off the shell's rectangle has left at once";

    // A report outside the rectangle asks the shell again.
    wheel->PointerOverIcon({640, 784});
    wheel->PointerOverIcon({700, 784});
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "rect"), 3);
}

TEST_F(Wheel, AShellRectangleThatMissesTheReportedPointGivesWayToTheReports) {
    // The shell's rectangle lies elsewhere than where the icon reports the pointer (an icon in
    // the overflow area, coordinates of another scale): asked again, it still misses.
    struct Case {
        const char* name;
        std::vector<Point> reports;
    };
    const Case cases[] = {
        {"missed at the first report", {{640, 784}}},
        {"missed by a later report, also when asked again", {{20, 20}, {640, 784}}},
    };
    for (const Case& c : cases) {
        FakeHookPlatform fresh;
        fresh.shellRect = Rect{10, 10, 34, 50};
        FakeTimer timer;
        TrayWheel subject(fresh, timer, {32, 32});
        std::vector<std::int32_t> notches;
        subject.onTurned = [&](std::int32_t n) { notches.push_back(n); };
        for (const Point report : c.reports) {
            subject.PointerOverIcon(report);
        }
        subject.HookWheel({640, 784}, kWheelDelta);
        subject.HookWheel({641, 784}, kWheelDelta);  // beside the one point reported: not known
        EXPECT_EQ(notches, std::vector<std::int32_t>{1}) << c.name;
        EXPECT_TRUE(fresh.held) << c.name;
        EXPECT_EQ(std::count(fresh.calls.begin(), fresh.calls.end(), "rect"),
                  static_cast<std::ptrdiff_t>(c.reports.size()))
            << c.name;
    }
}

TEST_F(Wheel, DestroyingItReleasesAHeldHook) {
    wheel->PointerOverIcon({640, 784});
    wheel.reset();
    EXPECT_FALSE(platform.held);
    EXPECT_FALSE(idle.running);
    Make().reset();  // nothing held: nothing released
    EXPECT_EQ(platform.calls.back(), "release");
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "release"), 1);
}

}  // namespace
}  // namespace lumeno::win32
