#include "BandSlider.h"

#include <cmath>
#include <functional>

#include "ui/PanelLayout.h"
#include "ui/SliderScale.h"
#include "ui/TrackBar.h"

namespace bench {

namespace {

// The thumb's place is asked of a slider that never repeats.
class NoRepeat final : public lumeno::Timer {
  public:
    void Start(std::uint32_t, std::function<void()>) override {}
    void Stop() override {}
};

}  // namespace

BandSlider::BandSlider(int windowLeft, int windowTop, int windowWidth, std::size_t displays,
                       std::size_t band) {
    const lumeno::PanelLayout layout = lumeno::LayoutForDisplays(displays);
    const lumeno::Rect slider = layout.bands.at(band).slider;
    // The window is the client area inside a frame as wide on every side.
    const int frame = (windowWidth - layout.client.width) / 2;
    left_ = windowLeft + frame + slider.left;
    top_ = windowTop + frame + slider.top;
    width_ = slider.Width();
}

ScreenPoint BandSlider::Thumb(std::int32_t position) const {
    NoRepeat timer;
    lumeno::TrackBar model(timer, lumeno::kSliderMin, lumeno::kSliderMax, lumeno::kSliderPage);
    model.SetWidth(width_);
    model.SetPosition(position);
    const lumeno::Rect thumb = model.ThumbRect();
    return {left_ + (thumb.left + thumb.right) / 2, top_ + (thumb.top + thumb.bottom) / 2};
}

ScreenPoint BandSlider::PastLeftEnd() const {
    return {left_ - 10, Thumb(0).y};
}

std::int32_t PositionOf(long raw, long maxRaw) {
    const double percent = 100.0 * static_cast<double>(raw) / static_cast<double>(maxRaw);
    return lumeno::LevelToPosition(static_cast<std::int32_t>(std::lround(percent)));
}

std::int32_t TopPosition() {
    return lumeno::kSliderMax;
}

}  // namespace bench
