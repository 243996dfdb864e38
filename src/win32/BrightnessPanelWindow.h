#pragma once

// The brightness panel's window (class "LumenoBrightnessPanel"): a popup with a sizing frame,
// owned by the application window, laid out from its 96-dpi design and drawn with GDI. Only the
// panel's own window exists at start; its controls get their windows when it is first shown.

#include <functional>
#include <memory>

#include "FlatButton.h"
#include "SliderControl.h"
#include "TextLabel.h"
#include "ToolTips.h"
#include "Window.h"
#include "rules/PanelColours.h"
#include "ui/Controls.h"

namespace lumeno::win32 {

class BrightnessPanelWindow : public Window, public PanelWindow {
  public:
    BrightnessPanelWindow(ErrorReport& report, HWND owner, std::function<void(bool)> onActivateApp);

    // Escape, or another request to close the window: the panel decides (see PanelDismissed).
    std::function<void()> onHideRequested;

    // PanelWindow
    std::int32_t Left() const override;
    std::int32_t Top() const override;
    std::int32_t Width() const override;
    std::int32_t Height() const override;
    void SetLeft(std::int32_t left) override;
    void SetTop(std::int32_t top) override;
    bool Visible() const override;
    void Show() override;
    void Hide() override;
    void BringToForeground() override;

    FlatButton& DimButton() { return *dimButton_; }
    FlatButton& BrightenButton() { return *brightenButton_; }
    FlatButton& TurnOffButton() { return *turnOffButton_; }
    SliderControl& Slider() { return *slider_; }
    TextLabel& ScreenSaverLink() { return *screenSaverLink_; }
    TextLabel& LevelLabel() { return *levelLabel_; }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // The child windows, their glyphs, fonts and tips: made on first showing, not at start.
    void CreateControls();
    // Sizes the panel for the scale and lays out the controls once they exist.
    void ApplyScale(const Scale& scale);
    // Takes the colours for the system's settings now, and redraws if they changed.
    void ApplyColours();
    void Paint(HDC dc);
    void RequestHide();
    RECT OuterRect() const;

    std::function<void(bool)> onActivateApp_;
    PanelColours colours_;
    Scale scale_;
    bool controlsCreated_ = false;
    Icon picture_;
    Icon windowIcon_;
    std::unique_ptr<ToolTips> tips_;
    std::unique_ptr<FlatButton> dimButton_;
    std::unique_ptr<FlatButton> brightenButton_;
    std::unique_ptr<SliderControl> slider_;
    std::unique_ptr<TextLabel> screenSaverLink_;
    std::unique_ptr<FlatButton> turnOffButton_;
    std::unique_ptr<TextLabel> titleLabel_;
    std::unique_ptr<TextLabel> levelLabel_;
};

}  // namespace lumeno::win32
