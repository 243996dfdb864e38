#pragma once

#include "Canvas.h"
#include "Image.h"

namespace artwork {

// Colours shared by every picture.
inline const Colour kGlyphGrey = rgb(110, 110, 110);
inline const Colour kGlyphBlue = rgb(0, 120, 215);

// Notification-area icon: a white sun with a dark soft outline, readable on light and dark
// taskbars alike.
Image traySun(int size);

// The dim and brighten buttons' sun, in one flat colour.
Image sunGlyph(int size, Colour colour);

// The monitor-off button: a monitor whose dark screen shows a power symbol.
Image monitorOff(int size);

// A monitor whose blue screen shows a white sun: the panel's picture, the logo and the
// application icon. Larger sizes get more detail (gloss, glow, shadow).
Image brightScreen(int size);

}  // namespace artwork
