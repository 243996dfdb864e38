/*
 * Tracks a press from button down to release and runs onClick when the release falls on the
 * button. Capture is held meanwhile, so moves and the release arrive even outside the window.
 * Paint derives the frame and glyph from the enabled, hot, pressed and inside states. LoadGlyphs
 * must run after Place has set the scale, and again when it changes.
 */
#include "FlatButton.h"

namespace lumeno::win32 {

FlatButton::FlatButton(ErrorReport& report, HWND parent, RECT designRect, COLORREF background,
                       int normalGlyph, int pressedGlyph, int glyphSize)
    : Control(report, parent, "TSpeedButton", designRect, background),
      normalGlyphId_(normalGlyph),
      pressedGlyphId_(pressedGlyph),
      glyphSize_(glyphSize) {}

void FlatButton::LoadGlyphs() {
    const int size = CurrentScale()(glyphSize_);
    normalGlyph_ = LoadIconResource(normalGlyphId_, size);
    pressedGlyph_ = pressedGlyphId_ != 0 ? LoadIconResource(pressedGlyphId_, size) : Icon();
    Invalidate();
}

void FlatButton::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        if (!enabled_ && pressed_) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; HandleMessage
            // then finds no press left to cancel.
            pressed_ = false;
            ReleaseCapture();
        }
        Invalidate();
    }
}

void FlatButton::Paint(HDC dc, const RECT& client) {
    const bool down = enabled_ && pressed_ && inside_;
    // A held button stays raised when the pointer is dragged off it, showing that the press is
    // still pending.
    const bool hot = enabled_ && (Hot() || pressed_);
    if (down) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (hot) {
        RECT edge = client;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    const HICON glyph =
        down && pressedGlyph_.Get() != nullptr ? pressedGlyph_.Get() : normalGlyph_.Get();
    if (glyph == nullptr) {
        return;
    }
    const int size = CurrentScale()(glyphSize_);
    // The glyph moves one pixel right and down with the sunken frame. For a client width of 24 and
    // a size of 16, x is 4 at rest and 5 when down.
    const int shift = down ? 1 : 0;
    const int x = (client.right - size) / 2 + shift;
    const int y = (client.bottom - size) / 2 + shift;
    DrawIconEx(dc, x, y, glyph, size, size, 0, nullptr, DI_NORMAL);
}

void FlatButton::MouseDown(POINT) {
    if (!enabled_) {
        return;
    }
    pressed_ = true;
    inside_ = true;
    SetCapture(Handle());
    Invalidate();
}

void FlatButton::MouseMove(POINT point) {
    if (pressed_) {
        const bool inside = Contains(point);
        if (inside != inside_) {
            inside_ = inside;
            Invalidate();
        }
    }
}

void FlatButton::MouseUp(POINT point) {
    if (!pressed_) {
        return;
    }
    const bool click = Contains(point);
    pressed_ = false;
    ReleaseCapture();
    Invalidate();
    // Runs last, when the press is over and capture released, so the handler may disable the
    // button or open another window.
    if (click && enabled_ && onClick) {
        onClick();
    }
}

LRESULT FlatButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Another window took the capture, so the release will not arrive here; the press ends without
    // a click.
    if (message == WM_CAPTURECHANGED && pressed_) {
        pressed_ = false;
        Invalidate();
        return 0;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace lumeno::win32
