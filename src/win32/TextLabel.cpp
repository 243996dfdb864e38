/*
 * Draws a single line of text and reports clicks on it; the link label adds a hand cursor and a
 * tooltip. Setters store the new value and ask for a repaint, and Paint draws from what is stored.
 * Caption and hint may be set before the window exists: Created then passes them on.
 */
#include "TextLabel.h"

namespace lumeno::win32 {

TextLabel::TextLabel(ErrorReport& report, HWND parent, RECT designRect, COLORREF background,
                     LabelStyle style, HCURSOR cursor)
    : Control(report, parent, "TLabel", designRect, background, cursor), style_(style) {}

void TextLabel::SetCaption(const std::string& caption) {
    if (caption != caption_) {
        caption_ = caption;
        if (Handle() != nullptr) {
            SetWindowTextA(Handle(), caption_.c_str());
        }
        // Whether the label has content can depend on the caption, so visibility is worked out
        // again.
        UpdateVisibility();
        Invalidate();
    }
}

void TextLabel::Created() {
    SetWindowTextA(Handle(), caption_.c_str());
}

void TextLabel::SetAlign(UINT align) {
    if (align != style_.align) {
        style_.align = align;
        Invalidate();
    }
}

void TextLabel::LoadFont() {
    // The font is made for one scale, so this must run again after the scale changes.
    font_ = CreateDesignFont(style_.face, style_.characterHeight, CurrentScale(), style_.underline);
    Invalidate();
}

void TextLabel::SetColour(COLORREF colour) {
    if (colour != style_.colour) {
        style_.colour = colour;
        Invalidate();
    }
}

void TextLabel::Paint(HDC dc, const RECT& client) {
    const Selected font(dc, font_.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style_.colour);
    RECT area = client;
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter. DT_VCENTER
    // works only together with DT_SINGLELINE.
    UINT format = style_.align | DT_NOPREFIX | DT_SINGLELINE;
    if (style_.centreVertically) {
        format |= DT_VCENTER;
    }
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &area, format);
}

void TextLabel::MouseDown(POINT) {
    // Without a click handler the label never takes the capture.
    if (onClick) {
        pressed_ = true;
        SetCapture(Handle());
    }
}

void TextLabel::MouseUp(POINT point) {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    ReleaseCapture();
    // The capture delivers the release even outside the label; let go there, the press does not
    // count as a click.
    if (Contains(point) && onClick) {
        onClick();
    }
}

LRESULT TextLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CAPTURECHANGED) {
        // Losing the capture cancels the press, so a later release does not click.
        pressed_ = false;
        return 0;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

LinkLabelControl::LinkLabelControl(ErrorReport& report, HWND parent, RECT designRect,
                                   COLORREF background, LabelStyle style, ToolTips& tips)
    : TextLabel(report, parent, designRect, background, style, LoadCursor(nullptr, IDC_HAND)),
      tips_(tips) {}

void LinkLabelControl::SetHint(const std::string& hint) {
    hint_ = hint;
    if (Handle() != nullptr) {
        tips_.SetTip(Handle(), hint_);
    }
}

void LinkLabelControl::Created() {
    TextLabel::Created();
    // With no hint, no tool is registered; a later SetHint adds it.
    if (!hint_.empty()) {
        tips_.SetTip(Handle(), hint_);
    }
}

}  // namespace lumeno::win32
