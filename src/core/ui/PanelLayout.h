#pragma once

// Where the panel's controls stand, in client coordinates, for the number of displays it
// shows. With one display it is the panel as designed; each further display adds a band of
// its own (its name and level above its dim button, slider and brighten button), and the
// panel grows by that band.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "taskbar/Geometry.h"

namespace lumeno {

struct BandLayout {
    // Hidden with one display: the title says what the slider sets.
    Rect name;
    Rect level;
    Rect dim;
    Rect slider;
    Rect brighten;
};

struct PanelLayout {
    Size client;
    Rect picture;
    Rect title;
    // With one display the level stands centred beside the title; with more, each band's level
    // stands at the right end of its name's line.
    bool namesShown = false;
    bool levelRightAligned = false;
    std::vector<BandLayout> bands;
    // One-pixel lines across the panel: under the top band and between bands.
    std::vector<std::int32_t> separators;
    // Four rows of shadow above the bottom strip, which reaches the panel's bottom.
    std::int32_t shadowTop = 0;
    std::int32_t bottomTop = 0;
    Rect screenSaverLink;
    Rect turnOffButton;
};

// For displays ≥ 1 (none is laid out as one).
PanelLayout LayoutForDisplays(std::size_t displays);

}  // namespace lumeno
