#pragma once

// What the panel needs of the platform to show several displays: a band of controls for each
// display beyond the first, and the controls placed for the number of displays shown.

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/Controls.h"
#include "ui/Input.h"
#include "ui/PanelLayout.h"
#include "ui/TrackBar.h"

namespace lumeno {

// The controls of one display's band.
struct BandControls {
    Label& name;
    Button& dim;
    Button& brighten;
    Label& level;
};

class PanelBands {
  public:
    virtual ~PanelBands() = default;
    // The name label of the first band; its other controls are the panel's own.
    virtual Label& FirstBandName() = 0;
    // A timer for the slider of a band about to be made (its repeat while the track is held).
    virtual std::unique_ptr<Timer> MakeTimer() = 0;
    // Makes the controls of band index (1, 2, … in turn, each once; they live as long as the
    // panel), hidden until Arrange shows them. Its slider is drawn from slider and feeds it;
    // its buttons and its slider's changes reach the panel's handlers for that band
    // (BrightenClicked(index), DimClicked(index), SliderChanged(index)).
    virtual BandControls AddBand(std::size_t index, TrackBar& slider) = 0;
    // Places the panel's controls as layout says, band order[i] (0: the first band) in slot i,
    // where layout.bands[i] stands; the Tab order and the first focus follow the slots. Shows
    // those bands, hides the others, and gives the window the layout's size. A band moved to
    // another slot keeps its controls, and with them the focus and a drag's mouse grab: it
    // stays with its display while the list re-orders.
    virtual void Arrange(const PanelLayout& layout, const std::vector<std::size_t>& order) = 0;
};

}  // namespace lumeno
