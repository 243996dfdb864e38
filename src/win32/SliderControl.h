#pragma once

// The slider: draws the track and the box thumb of the core's TrackBar and feeds it the keys,
// the wheel and the mouse. The model works in 96-dpi design pixels of the control.

#include <functional>
#include <memory>

#include "Control.h"
#include "WindowTimer.h"
#include "ui/TrackBar.h"

namespace lumeno::win32 {

class SliderControl : public Control {
  public:
    SliderControl(ErrorReport& report, HWND parent, RECT designRect, COLORREF background);

    // The repeat timer of presses on the track, hosted by this control.
    Timer& RepeatTimer() { return *repeatTimer_; }
    void Attach(TrackBar* model) { model_ = model; }
    // Tab (backwards with Shift) moves the focus on to the next slider.
    std::function<void(bool backwards)> onTab;
    // Redraws when the model's position changed behind the control's back.
    void Sync();

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void MouseEnter() override { Invalidate(); }
    void MouseLeave() override { Invalidate(); }
    void MouseDown(POINT point) override;
    void MouseMove(POINT point) override;
    void MouseUp(POINT point) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    RECT ToDevice(const Rect& design) const;

    std::unique_ptr<WindowTimer> repeatTimer_;
    TrackBar* model_ = nullptr;
    std::int32_t drawnPosition_ = -1;
    bool pressed_ = false;
    POINT lastPoint_{};
    int wheelRemainder_ = 0;
};

}  // namespace lumeno::win32
