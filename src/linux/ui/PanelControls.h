#pragma once

// The panel's controls as Qt widgets: the picture and title, a band of controls for each display
// (its name, dim button, slider, brighten button and level), the screen-saver link and the
// turn-off button, placed as the core's layout says for the number of displays shown.

#include <QLabel>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/ErrorReport.h"
#include "ui/PanelBands.h"
#include "ui/PanelWindow.h"
#include "ui/TrackBarWidget.h"
#include "ui/Widgets.h"

namespace lumeno::linux_ui {

class PanelControls final : public PanelBands {
  public:
    // entry runs each call into the core inside the error report (and redraws the sliders);
    // report guards the bands' timers.
    PanelControls(QtPanelWindow& window, ErrorReport& report,
                  std::function<void(const std::function<void()>&)> entry);

    // The core's handlers of each band's buttons, by band index.
    std::function<void(std::size_t band)> onBrighten;
    std::function<void(std::size_t band)> onDim;
    std::function<void()> onTurnOff;
    std::function<void()> onScreenSaver;

    // The first band's controls, for the core's panel.
    FlatButton& Dim() { return *dim_; }
    FlatButton& Brighten() { return *brighten_; }
    TextLabel& Level() { return *level_; }
    // The first band's slider, drawn from the panel's model once there is one.
    void AttachFirstSlider(TrackBar& model);
    // Redraws every slider whose model changed behind its back.
    void SyncSliders();
    // Every slider, in band order (hidden bands too).
    std::vector<TrackBarWidget*> Sliders() const;
    // The slider of the band shown in slot (the place in the layout).
    TrackBarWidget* SliderShownAt(std::size_t slot) const;

    Label& FirstBandName() override { return *firstName_; }
    std::unique_ptr<Timer> MakeTimer() override;
    BandControls AddBand(std::size_t index, TrackBar& slider) override;
    void Arrange(const PanelLayout& layout, const std::vector<std::size_t>& order) override;

  private:
    struct Band {
        TextLabel* name;
        FlatButton* dim;
        FlatButton* brighten;
        TextLabel* level;
        TrackBarWidget* slider;
    };

    TrackBarWidget* MakeSlider(TrackBar& model);
    void FitLabels();

    QtPanelWindow& window_;
    ErrorReport& report_;
    std::function<void(const std::function<void()>&)> entry_;
    IconPicture* picture_;
    TextLabel* title_;
    TextLabel* firstName_;
    TextLabel* level_;
    FlatButton* dim_;
    FlatButton* brighten_;
    LinkText* screenSaverLink_;
    FlatButton* turnOff_;
    std::vector<Band> bands_;  // bands_[0]: the controls above, its slider once attached
    PanelLayout layout_;
    std::vector<std::size_t> slots_{0};  // the band shown in each slot of layout_
    // Fonts are measured from the first show on (see FitLabels).
    bool fontsLoaded_ = false;
};

}  // namespace lumeno::linux_ui
