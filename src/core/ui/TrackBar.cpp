/*
 * Keeps a slider's position within its range and turns keys, wheel and mouse input into changes of
 * it. MouseDown either grabs the thumb or starts paging along the track; MouseMove and the repeat
 * timer carry that on, and MouseUp ends it. Drag and press share the last pointer position.
 * Listeners hear of changes through onChange, but a drag reports only when the button is released.
 */
#include "ui/TrackBar.h"

#include <algorithm>

#include "app/Rounding.h"

namespace lumeno {

TrackBar::TrackBar(Timer& repeatTimer, std::int32_t min, std::int32_t max, std::int32_t page,
                   TrackBarLayout layout)
    : repeatTimer_(repeatTimer),
      min_(min),
      max_(max),
      page_(page),
      layout_(layout),
      position_(min) {}

TrackBar::~TrackBar() {
    // The timer's callback captures this, so it must not fire once the slider is gone.
    repeatTimer_.Stop();
}

// Takes 64 bits so that a step added near the 32-bit limits cannot overflow before it is clamped.
std::int32_t TrackBar::Clamp(std::int64_t position) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, min_, max_));
}

void TrackBar::Fire() {
    if (onChange) {
        onChange(position_);
    }
}

void TrackBar::Change(std::int32_t newPosition, bool fireAlways) {
    const std::int32_t before = position_;
    position_ = Clamp(newPosition);
    // Compared after clamping, so a press on the track that cannot move the position any further
    // stays silent.
    if (fireAlways || position_ != before) {
        Fire();
    }
}

bool TrackBar::KeyDown(SliderKey key, ShiftState shift) {
    // False leaves the key to the caller: the slider takes keys only when focused and without
    // Shift, Alt or Ctrl.
    if (!focused_ || shift.AnyModifier()) {
        return false;
    }
    switch (key) {
        case SliderKey::Left:
        case SliderKey::Up:
            position_ = Clamp(std::int64_t{position_} - 1);
            break;
        case SliderKey::Right:
        case SliderKey::Down:
            position_ = Clamp(std::int64_t{position_} + 1);
            break;
        case SliderKey::PageUp:
            position_ = Clamp(std::int64_t{position_} - page_);
            break;
        case SliderKey::PageDown:
            position_ = Clamp(std::int64_t{position_} + page_);
            break;
        case SliderKey::Home:
            position_ = min_;
            break;
        case SliderKey::End:
            position_ = max_;
            break;
        case SliderKey::Other:
            break;
    }
    // Fires for each key taken, even where the position did not change, such as Left at the
    // minimum.
    Fire();
    return true;
}

void TrackBar::Wheel(std::int32_t notches, std::int32_t linesPerNotch) {
    if (!focused_) {
        return;
    }
    // Turning the wheel forward raises the position. Each notch is clamped and reported by itself:
    // from 7, -2 notches of 3 lines report 4 and then 1.
    const std::int32_t step = notches > 0 ? linesPerNotch : -linesPerNotch;
    for (std::int32_t i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        position_ = Clamp(std::int64_t{position_} + step);
        Fire();
    }
}

Rect TrackBar::ThumbRect() const {
    const std::int32_t usable =
        layout_.width - layout_.offsetLeft - layout_.offsetRight - layout_.thumbWidth;
    // At least 1, so that an empty range does not divide by zero.
    const std::int32_t span = std::max(max_ - min_, 1);
    // The thumb's left edge moves over the usable width: with 100 usable pixels and a range of 0
    // to 10, position 7 puts it 70 pixels past the left offset.
    const auto left = static_cast<std::int32_t>(
        layout_.offsetLeft + DivideRoundHalfEven(std::int64_t{position_ - min_} * usable, span));
    const std::int32_t top = (layout_.height - layout_.thumbHeight) / 2;
    return {left, top, left + layout_.thumbWidth, top + layout_.thumbHeight};
}

Rect TrackBar::TrackRect() const {
    const std::int32_t top = (layout_.height - layout_.trackWidth) / 2;
    return {layout_.offsetLeft, top, layout_.width - layout_.offsetRight, top + layout_.trackWidth};
}

std::int32_t TrackBar::PositionAt(std::int32_t thumbLeft) const {
    const std::int32_t usable =
        layout_.width - layout_.offsetLeft - layout_.offsetRight - layout_.thumbWidth;
    // With no room for the thumb to move, a pixel says nothing about the position, so the current
    // one is kept.
    if (usable <= 0) {
        return position_;
    }
    // The inverse of ThumbRect: with the same 100 pixels and range, a thumb 34 pixels past the
    // offset gives 3.4, rounded to 3.
    return Clamp(min_ + DivideRoundHalfEven(
                            std::int64_t{thumbLeft - layout_.offsetLeft} * (max_ - min_), usable));
}

bool TrackBar::BeyondThumb(Point point, std::int32_t direction) const {
    const Rect thumb = ThumbRect();
    return direction < 0 ? point.x < thumb.left : point.x >= thumb.right;
}

void TrackBar::MouseDown(Point point) {
    focused_ = true;
    pointer_ = point;
    const Rect thumb = ThumbRect();
    if (thumb.Contains(point)) {
        dragging_ = true;
        // Remembers where the thumb was grabbed, so it does not jump to put its edge under the
        // pointer.
        grabOffset_ = point.x - thumb.left;
        return;
    }
    // The track's pressable band: along the track, as high as the thumb.
    const Rect band{layout_.offsetLeft, thumb.top, layout_.width - layout_.offsetRight,
                    thumb.bottom};
    if (!band.Contains(point)) {
        return;
    }
    pressDirection_ = point.x < thumb.left ? -1 : 1;
    Change(position_ + pressDirection_, false);
    // The first repeat waits for the longer-lived press to prove itself with delayMs; RepeatStep
    // then switches to intervalMs.
    repeatTimer_.Start(timing_.delayMs, [this] { RepeatStep(); });
}

void TrackBar::RepeatStep() {
    repeatTimer_.Start(timing_.intervalMs, [this] { RepeatStep(); });
    // Paging pauses once the thumb reaches the pointer, but the timer keeps running, so moving the
    // pointer further along resumes it.
    if (pressDirection_ != 0 && BeyondThumb(pointer_, pressDirection_)) {
        Change(position_ + pressDirection_, false);
    }
}

void TrackBar::MouseMove(Point point) {
    pointer_ = point;
    if (dragging_) {
        // Moves the thumb without calling onChange; MouseUp reports the final position once.
        position_ = PositionAt(point.x - grabOffset_);
    }
}

void TrackBar::MouseUp(Point point) {
    pointer_ = point;
    // A press is either paging or dragging, and paging has already reported its steps, so only a
    // drag fires here.
    if (pressDirection_ != 0) {
        pressDirection_ = 0;
        repeatTimer_.Stop();
    }
    if (dragging_) {
        dragging_ = false;
        position_ = PositionAt(point.x - grabOffset_);
        Fire();
    }
}

}  // namespace lumeno
