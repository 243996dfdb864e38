#pragma once

// The brightness panel's window (class "TFormLumenoTray"): a popup with a sizing frame, owned
// by the application window, laid out from its 96-dpi design and drawn with GDI. Only the
// panel's own window exists at start; its controls get their windows when it is first shown.

#include <functional>
#include <memory>

#include "FlatButton.h"
#include "SliderControl.h"
#include "TextLabel.h"
#include "ToolTips.h"
#include "Window.h"
#include "ui/Controls.h"

namespace lumeno::win32 {

class BrightnessPanel : public Window, public PanelWindow {
  public:
    BrightnessPanel(ErrorReport& report, HWND owner, std::function<void(bool)> onActivateApp);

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

    FlatButton& Diminuir() { return *diminuir_; }
    FlatButton& Aumentar() { return *aumentar_; }
    FlatButton& SpeedButtonTurnOff() { return *turnOff_; }
    SliderControl& ElTrackBar1() { return *slider_; }
    TextLabel& Label2() { return *label2_; }
    TextLabel& LabelLevel() { return *labelLevel_; }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // The child windows, their glyphs, fonts and tips: made on first showing, not at start.
    void CreateControls();
    // Sizes the panel for the scale and lays out the controls once they exist.
    void ApplyScale(const Scale& scale);
    void Paint(HDC dc);
    RECT OuterRect() const;

    std::function<void(bool)> onActivateApp_;
    Scale scale_;
    bool controlsCreated_ = false;
    Icon picture_;
    Icon windowIcon_;
    std::unique_ptr<ToolTips> tips_;
    std::unique_ptr<FlatButton> diminuir_;
    std::unique_ptr<FlatButton> aumentar_;
    std::unique_ptr<SliderControl> slider_;
    std::unique_ptr<TextLabel> label2_;
    std::unique_ptr<FlatButton> turnOff_;
    std::unique_ptr<TextLabel> label1_;
    std::unique_ptr<TextLabel> labelLevel_;
};

}  // namespace lumeno::win32
