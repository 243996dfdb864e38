#pragma once

// A child control of the program's own windows: placed by its 96-dpi design rectangle,
// painted off-screen on its parent's background, with hover tracking and a cursor of its own.
// Its window is created when it is first placed, so a parent that is not shown yet costs no
// child windows; until then the control keeps its state and draws it once it exists.

#include "Gdi.h"
#include "Window.h"

namespace lumeno::win32 {

class Control : public Window {
  public:
    Control(ErrorReport& report, HWND parent, const char* className, RECT designRect,
            COLORREF background, HCURSOR cursor = nullptr);

    // Moves the control to its design rectangle at the given scale, offset by the parent's
    // border (design pixels); creates its window the first time.
    void Place(const Scale& scale, POINT designOffset);
    // A new design rectangle, taken at the next Place.
    void MoveTo(RECT designRect) { designRect_ = designRect; }
    // Shown (the default) or hidden; a control without a window yet gets it that way.
    void SetVisible(bool visible);
    // Above the controls it overlaps.
    void Raise();
    const Scale& CurrentScale() const { return scale_; }
    void Invalidate();
    void SetBackground(COLORREF background);

  protected:
    // Runs once the window exists, for state that needs its handle.
    virtual void Created() {}
    // Whether the control has anything to show now; without it, it is hidden even when visible.
    virtual bool HasContent() const { return true; }
    void UpdateVisibility();
    virtual void Paint(HDC dc, const RECT& client) = 0;
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // Points in design pixels of the control.
    virtual void MouseDown(POINT) {}
    virtual void MouseMove(POINT) {}
    virtual void MouseUp(POINT) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF Background() const { return background_; }
    bool Hot() const { return hot_; }
    // Whether a point in design pixels lies on the control.
    bool Contains(POINT designPoint) const;

  private:
    POINT DesignPoint(LPARAM lParam) const;

    HWND parent_;
    const char* className_;
    RECT designRect_;
    COLORREF background_;
    HCURSOR cursor_;
    bool visible_ = true;
    Scale scale_;
    bool hot_ = false;
};

}  // namespace lumeno::win32
