#pragma once

// The slider's behaviour: what each key, wheel notch, press and drag does to the position and
// whether the change event fires. Backends feed it input and draw ThumbRect/TrackRect.

#include <cstdint>
#include <functional>

#include "taskbar/Geometry.h"
#include "ui/Controls.h"
#include "ui/Input.h"

namespace lumeno {

enum class SliderKey { Left, Up, Right, Down, PageUp, PageDown, Home, End, Other };

struct TrackBarLayout {
    std::int32_t width = 129;
    std::int32_t height = 33;
    std::int32_t offsetLeft = 8;
    std::int32_t offsetRight = 8;
    std::int32_t thumbWidth = 16;
    std::int32_t thumbHeight = 25;
    std::int32_t trackWidth = 5;
};

struct RepeatTiming {
    std::uint32_t delayMs = 500;    // keyboard repeat delay
    std::uint32_t intervalMs = 33;  // keyboard repeat rate
};

class TrackBar : public Slider {
  public:
    TrackBar(Timer& repeatTimer, std::int32_t min, std::int32_t max, std::int32_t page,
             TrackBarLayout layout = {});
    ~TrackBar() override;

    // OnChange(NewPos).
    std::function<void(std::int32_t)> onChange;

    std::int32_t Position() const override { return position_; }
    void SetPosition(std::int32_t position) override { position_ = Clamp(position); }
    std::int32_t Min() const override { return min_; }
    std::int32_t Max() const override { return max_; }
    std::int32_t Page() const { return page_; }

    bool Focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }
    void SetRepeatTiming(RepeatTiming timing) { timing_ = timing; }
    // The panel with several displays has longer sliders.
    void SetWidth(std::int32_t width) { layout_.width = width; }

    // Returns true when the slider consumed the key; false lets it go on to other handling.
    bool KeyDown(SliderKey key, ShiftState shift);
    // notches > 0: toward the user (higher); < 0: away from the user (lower).
    void Wheel(std::int32_t notches, std::int32_t linesPerNotch);
    void MouseDown(Point point);
    void MouseMove(Point point);
    void MouseUp(Point point);

    bool Dragging() const { return dragging_; }
    const TrackBarLayout& Layout() const { return layout_; }
    Rect ThumbRect() const;
    Rect TrackRect() const;

  private:
    std::int32_t Clamp(std::int64_t position) const;
    void Change(std::int32_t newPosition, bool fireAlways);
    void Fire();
    std::int32_t PositionAt(std::int32_t thumbLeft) const;
    bool BeyondThumb(Point point, std::int32_t direction) const;
    void RepeatStep();

    Timer& repeatTimer_;
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t page_;
    TrackBarLayout layout_;
    RepeatTiming timing_;
    std::int32_t position_;
    bool focused_ = false;
    bool dragging_ = false;
    std::int32_t grabOffset_ = 0;
    std::int32_t pressDirection_ = 0;  // -1 or +1 while the track is held down
    Point pointer_;
};

}  // namespace lumeno
