/*
 * Builds the panel's colour set in one pass. Text, link and slider follow the system in both
 * modes; the other fields are set separately in each branch, so a new one needs a value in both.
 */
#include "rules/PanelColours.h"

namespace lumeno::win32 {

PanelColours ChoosePanelColours(bool highContrast, const SystemColours& system) {
    PanelColours colours;
    colours.text = system.windowText;
    colours.link = system.hotLight;
    colours.slider = system.buttonFace;
    if (highContrast) {
        colours.background = system.window;
        colours.bottom = system.window;
        colours.separator = system.windowText;
        // The shadow becomes a line like the separator: the bottom strip stays set apart.
        colours.shadow = {system.windowText, system.window, system.window, system.window};
        return colours;
    }
    colours.background = Rgb(255, 255, 255);
    // Red goes in the low byte, so this is 0x00FBF5F1.
    colours.bottom = Rgb(241, 245, 251);
    colours.separator = Rgb(221, 224, 226);
    colours.shadow = {Rgb(204, 217, 234), Rgb(217, 227, 240), Rgb(232, 238, 247),
                      Rgb(237, 242, 249)};
    return colours;
}

}  // namespace lumeno::win32
