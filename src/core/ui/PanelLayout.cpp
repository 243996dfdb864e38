/*
 * Computes the position of every control on the panel from the number of displays. One display
 * gets fixed coordinates; more get bands stacked at a constant pitch, with the shadow and bottom
 * strip pushed below the last one. The link and the turn-off button are placed last, because they
 * depend on the bottom strip and client size that either branch sets.
 */
#include "ui/PanelLayout.h"

namespace lumeno {

namespace {

// Rect stores edges, so width and height are turned into an exclusive right and bottom here.
Rect At(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

constexpr std::int32_t kSeparatorTop = 49;
constexpr std::int32_t kBottomHeight = 34;
constexpr std::int32_t kShadowHeight = 4;

// Several displays: the panel is wider, so that a name and "not answering" fit on one line.
constexpr std::int32_t kBandsWidth = 249;
constexpr std::int32_t kBandsTop = 50;
constexpr std::int32_t kBandPitch = 56;
constexpr std::int32_t kControlsInBand = 20;
// From the last band's controls to the shadow, as in the panel with one display.
constexpr std::int32_t kGapAboveShadow = 7;

}  // namespace

PanelLayout LayoutForDisplays(std::size_t displays) {
    PanelLayout layout;
    layout.picture = At(16, 8, 33, 33);
    layout.separators.push_back(kSeparatorTop);
    // Zero displays also take this branch, so there is always at least one band.
    if (displays <= 1) {
        layout.client = {209, 134};
        layout.title = At(56, 16, 97, 13);
        layout.bands.push_back({At(56, 16, 97, 13), At(152, 16, 49, 13), At(8, 56, 25, 33),
                                At(40, 56, 129, 33), At(176, 56, 25, 33)});
        layout.shadowTop = 96;
        layout.bottomTop = 100;
    } else {
        const std::int32_t width = kBandsWidth;
        layout.namesShown = true;
        layout.levelRightAligned = true;
        layout.title = At(56, 16, width - 56 - 8, 13);
        std::int32_t controlsBottom = 0;
        for (std::size_t band = 0; band < displays; ++band) {
            // For the second band (index 1) top is 50 + 56 = 106, its separator 104 and its
            // controls 126, ending at 159. With two displays the shadow then starts at 166, the
            // strip at 170, and the client height is 204.
            const std::int32_t top = kBandsTop + static_cast<std::int32_t>(band) * kBandPitch;
            const std::int32_t controls = top + kControlsInBand;
            if (band > 0) {
                layout.separators.push_back(top - 2);
            }
            layout.bands.push_back({At(16, top + 4, width - 16 - 8, 15),
                                    At(width - 8 - 49, top + 4, 49, 15), At(8, controls, 25, 33),
                                    At(40, controls, width - 80, 33),
                                    At(width - 33, controls, 25, 33)});
            controlsBottom = controls + 33;
        }
        layout.shadowTop = controlsBottom + kGapAboveShadow;
        layout.bottomTop = layout.shadowTop + kShadowHeight;
        layout.client = {width, layout.bottomTop + kBottomHeight};
    }
    layout.screenSaverLink = At(48, layout.bottomTop + 6, 121, 17);
    layout.turnOffButton = At(layout.client.width - 33, layout.bottomTop - 1, 31, 33);
    return layout;
}

}  // namespace lumeno
