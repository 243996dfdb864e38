#pragma once

// The brightness panel's colours. Its own look has white bands, a pale blue bottom strip, a
// separator and a shadow of fixed colours, the texts in the window-text colour and the link in
// the system's link colour. Under high contrast those fixed colours would leave the texts of a
// dark scheme white on white, so every band then takes the system's window colour, every line
// the window-text colour, and the texts the colours the scheme pairs with them.

#include "rules/WindowsOnly.h"

#include <array>
#include <cstdint>

namespace lumeno::win32 {

// A colour as Windows gives it (COLORREF): red in the low byte, then green, then blue.
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 |
           static_cast<Colour>(blue) << 16;
}

// The system's colours the panel draws with (GetSysColor).
struct SystemColours {
    Colour window = 0;      // COLOR_WINDOW
    Colour windowText = 0;  // COLOR_WINDOWTEXT
    Colour hotLight = 0;    // COLOR_HOTLIGHT: links
    Colour buttonFace = 0;  // COLOR_BTNFACE
};

struct PanelColours {
    Colour background = 0;           // the border, the top and middle bands and the buttons on them
    Colour separator = 0;            // the line under the top band
    std::array<Colour, 4> shadow{};  // the rows above the bottom strip, top to bottom
    Colour bottom = 0;               // the bottom strip and the button on it
    Colour text = 0;                 // "Screen Brightness" and the level
    Colour link = 0;                 // "Screen Saver"
    Colour slider = 0;               // the slider's own colour around its track and thumb
    friend bool operator==(const PanelColours&, const PanelColours&) = default;
};

// highContrast: SPI_GETHIGHCONTRAST reports HCF_HIGHCONTRASTON.
PanelColours ChoosePanelColours(bool highContrast, const SystemColours& system);

}  // namespace lumeno::win32
