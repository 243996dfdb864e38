/*
 * Drives a slider with keys, wheel and mouse, and with a fake timer that the tests fire by hand.
 * The fixture appends each reported position to one list, so a test can check how many changes
 * were raised as well as their values. Handled keys, wheel notches and thumb drags report even
 * when the position stays put, while SetPosition moves the thumb silently. Tests therefore place
 * the thumb with SetPosition first and then look only at what the input added to the list.
 */
#include "ui/TrackBar.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"

namespace lumeno {
namespace {

class TrackBarTest : public ::testing::Test {
  protected:
    TrackBarTest() {
        slider.onChange = [this](std::int32_t position) { changes.push_back(position); };
        // Without the focus the slider ignores keys and wheel.
        slider.SetFocused(true);
    }
    Point ThumbCentre() const {
        const Rect r = slider.ThumbRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The track's x for a position's thumb centre.
    std::int32_t XOf(std::int32_t position) {
        // Moves the real thumb to measure it, then puts it back. This works even in the middle of
        // a drag, because SetPosition adds nothing to changes.
        const std::int32_t saved = slider.Position();
        slider.SetPosition(position);
        const std::int32_t x = ThumbCentre().x;
        slider.SetPosition(saved);
        return x;
    }

    // Declared before the slider, which is constructed with it and starts it, so the timer also
    // outlives the slider.
    testing::FakeTimer repeat;
    TrackBar slider{repeat, 0, 10, 5};
    std::vector<std::int32_t> changes;
};

TEST_F(TrackBarTest, KeysMoveAndAlwaysRaiseTheChange) {
    const struct {
        std::int32_t from;
        SliderKey key;
        std::int32_t to;
    } cases[] = {
        {5, SliderKey::Left, 4}, {5, SliderKey::Up, 4},        {5, SliderKey::Right, 6},
        {5, SliderKey::Down, 6}, {7, SliderKey::PageDown, 10}, {3, SliderKey::PageUp, 0},
        {6, SliderKey::Home, 0}, {6, SliderKey::End, 10},      {10, SliderKey::Right, 10},
        {0, SliderKey::Left, 0}, {6, SliderKey::Other, 6},
    };
    for (const auto& c : cases) {
        slider.SetPosition(c.from);
        changes.clear();
        EXPECT_TRUE(slider.KeyDown(c.key, {}));
        EXPECT_EQ(slider.Position(), c.to);
        EXPECT_EQ(changes, std::vector<std::int32_t>{c.to}) << c.from;
    }
}

TEST_F(TrackBarTest, KeysWithModifiersGoElsewhereAndRaiseNothing) {
    slider.SetPosition(6);
    // Unlike a plain Other key, which is handled and reported, a key with a modifier is refused
    // with false.
    for (ShiftState shift :
         {ShiftState{.shift = true}, ShiftState{.alt = true}, ShiftState{.ctrl = true}}) {
        EXPECT_FALSE(slider.KeyDown(SliderKey::Other, shift));
        EXPECT_FALSE(slider.KeyDown(SliderKey::Right, shift));
    }
    EXPECT_EQ(slider.Position(), 6);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackBarTest, KeysAndWheelNeedTheFocus) {
    slider.SetFocused(false);
    EXPECT_FALSE(slider.KeyDown(SliderKey::Right, {}));
    slider.Wheel(1, 3);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackBarTest, WheelMovesByTheLinesPerNotchAndRaisesEveryNotch) {
    slider.SetPosition(8);
    slider.Wheel(-1, 3);  // away from the user: lower
    EXPECT_EQ(changes, std::vector<std::int32_t>{5});
    slider.SetPosition(1);
    changes.clear();
    // The first notch goes from 1 to -2, clamped to 0; the second stays at 0 and still reports.
    slider.Wheel(-2, 3);  // clamped, still raised for each notch
    EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 0}));
    slider.Wheel(1, 3);
    EXPECT_EQ(changes.back(), 3);
}

TEST_F(TrackBarTest, DragRaisesOnceAtReleaseEvenWithoutMovement) {
    slider.SetPosition(2);
    const Point grab = ThumbCentre();
    slider.MouseDown(grab);
    for (std::int32_t x = grab.x; x <= XOf(9); x += 3) {
        slider.MouseMove({x, grab.y});
    }
    // Steps of three may stop short of the target, so a last move lands on it exactly.
    slider.MouseMove({XOf(9), grab.y});
    EXPECT_EQ(slider.Position(), 9);
    EXPECT_TRUE(changes.empty());
    slider.MouseUp({XOf(9), grab.y});
    EXPECT_EQ(changes, std::vector<std::int32_t>{9});

    changes.clear();
    slider.MouseDown(ThumbCentre());
    slider.MouseUp(ThumbCentre());
    EXPECT_EQ(changes, std::vector<std::int32_t>{9});
}

TEST_F(TrackBarTest, DragPastTheEndsClamps) {
    slider.SetPosition(5);
    const Point grab = ThumbCentre();
    slider.MouseDown(grab);
    slider.MouseMove({-500, grab.y});
    EXPECT_EQ(slider.Position(), 0);
    // The release point counts as a last move: the thumb goes from 0 to 10, and only 10 is
    // reported.
    slider.MouseUp({500, grab.y});
    EXPECT_EQ(changes, std::vector<std::int32_t>{10});
}

TEST_F(TrackBarTest, TrackPressStepsTowardThePointerAndRepeatsWhileBeyondTheThumb) {
    slider.SetFocused(false);
    slider.SetRepeatTiming({250, 40});
    slider.SetPosition(2);
    // Three positions above the thumb: the press itself steps to 3, and two timer ticks go on to 4
    // and 5.
    const Point press{XOf(5), ThumbCentre().y};
    slider.MouseDown(press);
    EXPECT_TRUE(slider.Focused());
    EXPECT_EQ(changes, std::vector<std::int32_t>{3});
    EXPECT_EQ(repeat.interval, 250u);
    repeat.Elapse();
    // The first tick switches from the initial delay to the shorter repeat interval.
    EXPECT_EQ(repeat.interval, 40u);
    repeat.Elapse();
    EXPECT_EQ(changes, (std::vector<std::int32_t>{3, 4, 5}));
    repeat.Elapse();  // the thumb has reached the pointer
    EXPECT_EQ(changes.size(), 3u);
    slider.MouseUp(press);
    EXPECT_FALSE(repeat.running);
}

TEST_F(TrackBarTest, TrackPressStopsWhenThePointerLeavesThePressSide) {
    slider.SetPosition(8);
    slider.MouseDown({XOf(1), ThumbCentre().y});
    EXPECT_EQ(changes, std::vector<std::int32_t>{7});
    // The pointer is now above the thumb although the press was below it, so the ticks neither go
    // on down nor turn back.
    slider.MouseMove({XOf(10), ThumbCentre().y});
    repeat.Elapse();
    repeat.Elapse();
    EXPECT_EQ(changes, std::vector<std::int32_t>{7});
}

TEST_F(TrackBarTest, TrackPressAtTheEndRaisesNothing) {
    slider.SetPosition(10);
    const Rect thumb = slider.ThumbRect();
    slider.MouseDown({thumb.right + 1, ThumbCentre().y});
    EXPECT_EQ(slider.Position(), 10);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackBarTest, PressOutsideTrackAndThumbChangesNothing) {
    slider.SetPosition(4);
    // Left of, right of, above and below the track, which spans x 8 to 121 and y 14 to 19.
    for (Point p : {Point{2, 16}, Point{126, 16}, Point{60, 0}, Point{60, 32}}) {
        slider.MouseDown(p);
        slider.MouseUp(p);
    }
    EXPECT_EQ(slider.Position(), 4);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(repeat.running);
}

TEST_F(TrackBarTest, ProgramWritesClampAndRaiseNothing) {
    slider.SetPosition(42);
    EXPECT_EQ(slider.Position(), 10);
    slider.SetPosition(-1);
    EXPECT_EQ(slider.Position(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackBarTest, ThumbTravelsTheTrackInsideItsInsets) {
    slider.SetPosition(0);
    EXPECT_EQ(slider.ThumbRect().left, 8);
    slider.SetPosition(10);
    // This is 121, the right edge of the track too, so the thumb's outer edges meet the track's
    // ends.
    EXPECT_EQ(slider.ThumbRect().right, 129 - 8);
    EXPECT_EQ(slider.TrackRect(), (Rect{8, 14, 121, 19}));
}

}  // namespace
}  // namespace lumeno
