/*
 * Turns window messages into calls on the attached TrackBar model and paints the track and thumb
 * from the rectangles the model reports. Mouse presses, keys, wheel turns and timer ticks go to
 * the model first; a RedrawOnExit in the same scope then invalidates the window, so the next paint
 * shows the new state. A press holds the mouse capture until the button is released or the capture
 * is lost, and pressed_ makes sure the model hears of its end once. Until a model is attached,
 * nothing is painted and presses are ignored.
 */
#include "SliderControl.h"

#include "NotificationWindow.h"

namespace lumeno::win32 {

namespace {

SliderKey SliderKeyOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return SliderKey::Left;
        case VK_UP:
            return SliderKey::Up;
        case VK_RIGHT:
            return SliderKey::Right;
        case VK_DOWN:
            return SliderKey::Down;
        case VK_PRIOR:
            return SliderKey::PageUp;
        case VK_NEXT:
            return SliderKey::PageDown;
        case VK_HOME:
            return SliderKey::Home;
        case VK_END:
            return SliderKey::End;
        default:
            return SliderKey::Other;
    }
}

// The keyboard's repeat delay (0..3: 250..1000 ms) and speed (0..31: about 2.5..30 a second).
RepeatTiming SystemRepeatTiming() {
    // These values stand if a query fails: a delay of 500 ms and the fastest repeat.
    UINT delay = 1;
    UINT speed = 31;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    RepeatTiming timing;
    timing.delayMs = (delay + 1) * 250;
    // Speed 0 gives 2.5 a second, so 400 ms; speed 31 gives 30 a second, so 33 ms after the
    // fraction is cut off.
    const double perSecond = 2.5 + 27.5 * static_cast<double>(speed) / 31.0;
    timing.intervalMs = static_cast<std::uint32_t>(1000.0 / perSecond);
    return timing;
}

// Redraws the control when the scope ends, also when a change handler raised an error.
class RedrawOnExit {
  public:
    explicit RedrawOnExit(HWND hwnd) : hwnd_(hwnd) {}
    ~RedrawOnExit() { InvalidateRect(hwnd_, nullptr, FALSE); }
    RedrawOnExit(const RedrawOnExit&) = delete;
    RedrawOnExit& operator=(const RedrawOnExit&) = delete;

  private:
    HWND hwnd_;
};

}  // namespace

SliderControl::SliderControl(ErrorReport& report, HWND parent, RECT designRect, COLORREF background)
    : Control(report, parent, "TElTrackBar", designRect, background),
      repeatTimer_(std::make_unique<WindowTimer>(*this)) {}

RECT SliderControl::ToDevice(const Rect& design) const {
    const Scale& scale = CurrentScale();
    return {scale(design.left), scale(design.top), scale(design.right), scale(design.bottom)};
}

void SliderControl::Sync() {
    // Paint records the position it drew, so a call without a change since then costs no redraw.
    if (model_ != nullptr && model_->Position() != drawnPosition_) {
        Invalidate();
    }
}

void SliderControl::Paint(HDC dc, const RECT&) {
    if (model_ == nullptr) {
        return;
    }
    drawnPosition_ = model_->Position();
    // The track: a sunken groove as wide as TrackWidth.
    RECT track = ToDevice(model_->TrackRect());
    FillSolid(dc, track, GetSysColor(COLOR_WINDOW));
    DrawEdge(dc, &track, EDGE_SUNKEN, BF_RECT);

    // The box thumb: a black line border while active (focused or under the pointer),
    // sunken otherwise.
    RECT thumb = ToDevice(model_->ThumbRect());
    FillSolid(dc, thumb, GetSysColor(COLOR_BTNFACE));
    // Dragging counts as well, because the captured pointer can leave the control in the middle of
    // a drag.
    if (model_->Focused() || Hot() || model_->Dragging()) {
        const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &thumb, black);
    } else {
        DrawEdge(dc, &thumb, EDGE_SUNKEN, BF_RECT);
    }
}

void SliderControl::MouseDown(POINT point) {
    if (model_ == nullptr) {
        return;
    }
    SetFocus(Handle());
    // Set together with the capture, which keeps moves and the release coming here when the
    // pointer is outside the control.
    pressed_ = true;
    lastPoint_ = point;
    SetCapture(Handle());
    // Read anew at each press, so changed keyboard settings apply from the next press on.
    model_->SetRepeatTiming(SystemRepeatTiming());
    const RedrawOnExit redraw(Handle());
    model_->MouseDown({point.x, point.y});
}

void SliderControl::MouseMove(POINT point) {
    lastPoint_ = point;
    if (model_ != nullptr && pressed_) {
        const RedrawOnExit redraw(Handle());
        model_->MouseMove({point.x, point.y});
    }
}

void SliderControl::MouseUp(POINT point) {
    if (model_ == nullptr || !pressed_) {
        return;
    }
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with pressed_ still
    // set, that handler would end the press too and the model would get MouseUp twice.
    pressed_ = false;
    lastPoint_ = point;
    ReleaseCapture();
    const RedrawOnExit redraw(Handle());
    model_->MouseUp({point.x, point.y});
}

LRESULT SliderControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (model_ != nullptr) {
                model_->SetFocused(message == WM_SETFOCUS);
            }
            Invalidate();
            return 0;
        case WM_CAPTURECHANGED:
            // Capture taken away mid-press: end the press where the pointer was last seen.
            if (pressed_ && model_ != nullptr) {
                // Cleared first, so that a release arriving later is ignored by MouseUp.
                pressed_ = false;
                const RedrawOnExit redraw(Handle());
                model_->MouseUp({lastPoint_.x, lastPoint_.y});
            }
            return 0;
        case WM_KEYDOWN: {
            // Without an onTab handler, Tab goes on to the model like other keys.
            if (wParam == VK_TAB && onTab) {
                onTab(GetKeyState(VK_SHIFT) < 0);
                return 0;
            }
            if (wParam == VK_ESCAPE && !CurrentShiftState().AnyModifier()) {
                // Escape is the panel's, not the slider's: it closes the panel.
                SendMessageA(GetParent(Handle()), WM_CLOSE, 0, 0);
                return 0;
            }
            const RedrawOnExit redraw(Handle());
            // A key the model does not take goes to the default handling.
            if (model_ != nullptr && model_->KeyDown(SliderKeyOf(wParam), CurrentShiftState())) {
                return 0;
            }
            return Default(message, wParam, lParam);
        }
        case WM_MOUSEWHEEL: {
            if (model_ == nullptr) {
                return 0;
            }
            // Fine-grained wheels send parts of a notch (WHEEL_DELTA, 120), which add up here.
            // Three turns of 50 make 150: one notch goes out and 30 stays. Division rounds towards
            // zero, so -150 likewise gives -1 and leaves -30.
            wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(wParam);
            const int notches = wheelRemainder_ / WHEEL_DELTA;
            wheelRemainder_ -= notches * WHEEL_DELTA;
            // Three lines a notch if the setting cannot be read. WHEEL_PAGESCROLL is a marker for
            // whole pages, not a line count, so the model's page size replaces it.
            UINT lines = 3;
            SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            const std::int32_t step =
                lines == WHEEL_PAGESCROLL ? model_->Page() : static_cast<std::int32_t>(lines);
            // Turning away from the user (positive delta) lowers the position.
            if (notches != 0) {
                const RedrawOnExit redraw(Handle());
                model_->Wheel(-notches, step);
            }
            return 0;
        }
        case WM_TIMER: {
            // A tick can move the thumb while the mouse is still, so it needs a redraw of its own.
            const RedrawOnExit redraw(Handle());
            WindowTimer::Elapsed(wParam);
            return 0;
        }
        default:
            return Control::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace lumeno::win32
