#pragma once

// Labels: a fixed-size text on its parent's background, and the link label whose hint is shown
// as a tooltip and which reports clicks.

#include <functional>
#include <string>

#include "Control.h"
#include "ToolTips.h"
#include "ui/Controls.h"

namespace lumeno::win32 {

struct LabelStyle {
    const char* face = "MS Sans Serif";
    int characterHeight = 11;  // design pixels
    COLORREF colour = 0;
    UINT align = DT_LEFT;  // DT_LEFT or DT_CENTER
    bool centreVertically = false;
    bool underline = false;
    // Hidden while the caption is empty, so that a label it overlaps shows through.
    bool hiddenWhenEmpty = false;
};

class TextLabel : public Control, public Label {
  public:
    TextLabel(ErrorReport& report, HWND parent, RECT designRect, COLORREF background,
              LabelStyle style, HCURSOR cursor = nullptr);

    std::function<void()> onClick;

    void SetCaption(const std::string& caption) override;
    std::string Caption() const override { return caption_; }
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    void SetAlign(UINT align);
    // Creates the font for the current scale.
    void LoadFont();
    void SetColour(COLORREF colour);

  protected:
    // The caption is the window's text as well, for screen readers and other programs.
    void Created() override;
    bool HasContent() const override { return !style_.hiddenWhenEmpty || !caption_.empty(); }
    void Paint(HDC dc, const RECT& client) override;
    // A click is a press and a release both on the label.
    void MouseDown(POINT point) override;
    void MouseUp(POINT point) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    LabelStyle style_;
    bool pressed_ = false;
    std::string caption_;
    Font font_;
};

class LinkLabelControl : public TextLabel, public LinkLabel {
  public:
    LinkLabelControl(ErrorReport& report, HWND parent, RECT designRect, COLORREF background,
                     LabelStyle style, ToolTips& tips);

    void SetCaption(const std::string& caption) override { TextLabel::SetCaption(caption); }
    std::string Caption() const override { return TextLabel::Caption(); }
    void SetHint(const std::string& hint) override;
    std::string Hint() const override { return hint_; }

  protected:
    void Created() override;

  private:
    ToolTips& tips_;
    std::string hint_;
};

}  // namespace lumeno::win32
