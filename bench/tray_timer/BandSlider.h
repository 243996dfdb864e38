#pragma once

// Where one band's slider and its thumb stand on screen in the shown panel, as the program's own
// layout and slider rules place them (kept apart from Xlib, whose macros the core's headers
// cannot take).

#include <cstddef>
#include <cstdint>

namespace bench {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class BandSlider {
  public:
    // The panel window's left, top and width on screen, for a panel of that many displays.
    BandSlider(int windowLeft, int windowTop, int windowWidth, std::size_t displays,
               std::size_t band);

    // The thumb's centre at a slider position (0..10).
    ScreenPoint Thumb(std::int32_t position) const;
    // Just past the track's left end, at the thumb's height.
    ScreenPoint PastLeftEnd() const;

  private:
    int left_ = 0;
    int top_ = 0;
    std::int32_t width_ = 0;
};

// The slider position a raw level of a display reads as, 0..10.
std::int32_t PositionOf(long raw, long maxRaw);
// The highest slider position.
std::int32_t TopPosition();

}  // namespace bench
