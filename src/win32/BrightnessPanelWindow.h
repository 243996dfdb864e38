#pragma once

// The brightness panel's window (class "LumenoBrightnessPanel"): a popup with a sizing frame,
// owned by the application window, laid out from the core's layout for the displays it shows
// (one band of controls each) and drawn with GDI. Only the panel's own window exists at start;
// its controls get their windows when it is first shown.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "FlatButton.h"
#include "SliderControl.h"
#include "TextLabel.h"
#include "ToolTips.h"
#include "Window.h"
#include "rules/PanelColours.h"
#include "ui/Controls.h"
#include "ui/PanelBands.h"
#include "ui/PanelLayout.h"

namespace lumeno::win32 {

class BrightnessPanelWindow : public Window, public PanelWindow, public PanelBands {
  public:
    BrightnessPanelWindow(ErrorReport& report, HWND owner, std::function<void(bool)> onActivateApp);
    ~BrightnessPanelWindow() override;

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

    // PanelBands: the bands beyond the first, their controls made like the first band's.
    Label& FirstBandName() override { return *firstName_; }
    std::unique_ptr<Timer> MakeTimer() override;
    BandControls AddBand(std::size_t index, TrackBar& slider) override;
    void Arrange(const PanelLayout& layout, const std::vector<std::size_t>& order) override;

    // The core's handlers of the buttons of the bands beyond the first, by band index.
    std::function<void(std::size_t band)> onBrighten;
    std::function<void(std::size_t band)> onDim;
    // Runs after a timer of a band beyond the first fired (the sliders redraw).
    std::function<void()> afterTimer;

    FlatButton& DimButton() { return *dimButton_; }
    FlatButton& BrightenButton() { return *brightenButton_; }
    FlatButton& TurnOffButton() { return *turnOffButton_; }
    SliderControl& Slider() { return *slider_; }
    TextLabel& ScreenSaverLink() { return *screenSaverLink_; }
    TextLabel& LevelLabel() { return *levelLabel_; }
    // Redraws every band's slider whose position changed behind its back.
    void SyncSliders();

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // A band's controls; the first band's are the members below.
    struct Band {
        TextLabel* name;
        FlatButton* dim;
        SliderControl* slider;
        FlatButton* brighten;
        TextLabel* level;
    };
    struct OwnBand;

    // The child windows, their glyphs, fonts and tips: made on first showing, not at start.
    void CreateControls();
    // Sizes the panel for the scale and the layout, and places the controls once they exist.
    void ApplyScale(const Scale& scale);
    void PlaceControls();
    void SetTips(const Band& band);
    std::vector<Band> Bands() const;
    // Tab from the slider of band: the focus goes to the slider of the next slot.
    void TabFrom(std::size_t band, bool backwards);
    // Takes the colours for the system's settings now, and redraws if they changed.
    void ApplyColours();
    void Paint(HDC dc);
    void RequestHide();
    RECT OuterRect() const;

    std::function<void(bool)> onActivateApp_;
    PanelColours colours_;
    Scale scale_;
    PanelLayout layout_;
    // The band shown in each slot of layout_: a band keeps its windows, and with them the focus
    // and a drag's mouse capture, when its display moves to another slot.
    std::vector<std::size_t> slots_{0};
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
    std::unique_ptr<TextLabel> firstName_;
    std::unique_ptr<TextLabel> levelLabel_;
    std::vector<std::unique_ptr<OwnBand>> moreBands_;
};

}  // namespace lumeno::win32
