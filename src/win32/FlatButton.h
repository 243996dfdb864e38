#pragma once

// A flat speed button: no frame until the pointer is over it, a raised frame while hot, a
// sunken one and the pressed glyph while held down. It never takes the keyboard focus; when
// disabled it ignores the pointer and still shows its normal glyph.

#include <functional>

#include "Control.h"
#include "ui/Controls.h"

namespace lumeno::win32 {

class FlatButton : public Control, public Button {
  public:
    // glyphSize in design pixels; pressedGlyph 0 when the button has one image only.
    FlatButton(ErrorReport& report, HWND parent, RECT designRect, COLORREF background,
               int normalGlyph, int pressedGlyph, int glyphSize);

    std::function<void()> onClick;

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    // Loads the glyphs for the current scale.
    void LoadGlyphs();

  protected:
    void Paint(HDC dc, const RECT& client) override;
    void MouseEnter() override { Invalidate(); }
    void MouseLeave() override { Invalidate(); }
    void MouseDown(POINT point) override;
    void MouseMove(POINT point) override;
    void MouseUp(POINT point) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    int normalGlyphId_;
    int pressedGlyphId_;
    int glyphSize_;
    Icon normalGlyph_;
    Icon pressedGlyph_;
    bool enabled_ = true;
    bool pressed_ = false;  // the left button went down on the button and is still held
    bool inside_ = false;   // while pressed: the pointer is over the button
};

}  // namespace lumeno::win32
