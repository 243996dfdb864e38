/*
 * Checks how ChoosePanelColours combines a high-contrast flag with a scheme's system colours. With
 * the flag off, the bands keep fixed colours while text and link come from the scheme. With it on,
 * the background and bottom band take the scheme's window colour, and the shadow rows may use only
 * its window or text colour. The constant schemes below feed both tests.
 */
#include "rules/PanelColours.h"

#include <gtest/gtest.h>

namespace lumeno::win32 {
namespace {

// The system's colours of the standard scheme and of Windows's high-contrast schemes.
constexpr SystemColours kStandard{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 102, 204),
                                  Rgb(240, 240, 240)};
// Also used with the flag off, to show that a dark window colour alone does not switch the bands.
constexpr SystemColours kHighContrastBlack{Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 0),
                                           Rgb(0, 0, 0)};
constexpr SystemColours kHighContrastWhite{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 159),
                                           Rgb(255, 255, 255)};
// The window is dark grey, not pure black, so a background fixed at black or white would fail
// here.
constexpr SystemColours kHighContrastAquatic{Rgb(32, 32, 32), Rgb(255, 255, 255),
                                             Rgb(117, 233, 252), Rgb(32, 32, 32)};

TEST(PanelColours, TheOwnLookHasItsFixedColoursWhateverTheSchemesWindowColour) {
    PanelColours expected;
    expected.background = Rgb(255, 255, 255);
    expected.separator = Rgb(221, 224, 226);
    expected.shadow = {Rgb(204, 217, 234), Rgb(217, 227, 240), Rgb(232, 238, 247),
                       Rgb(237, 242, 249)};
    expected.bottom = Rgb(241, 245, 251);
    // Text and link equal colours of kStandard, so this comparison cannot tell a fixed colour from
    // a scheme colour; the dark scheme below settles it.
    expected.text = Rgb(0, 0, 0);
    expected.link = Rgb(0, 102, 204);
    expected.slider = Rgb(240, 240, 240);
    EXPECT_EQ(ChoosePanelColours(false, kStandard), expected);
    // A dark window colour with high contrast off: the bands stay the panel's own, the texts
    // and the link follow the scheme.
    const PanelColours dark = ChoosePanelColours(false, kHighContrastBlack);
    EXPECT_EQ(dark.background, Rgb(255, 255, 255));
    EXPECT_EQ(dark.bottom, Rgb(241, 245, 251));
    EXPECT_EQ(dark.text, Rgb(255, 255, 255));
    EXPECT_EQ(dark.link, Rgb(255, 255, 0));
}

TEST(PanelColours, UnderHighContrastEveryTextStandsOnTheSchemesOwnBackground) {
    for (const SystemColours& scheme :
         {kHighContrastBlack, kHighContrastWhite, kHighContrastAquatic}) {
        const PanelColours colours = ChoosePanelColours(true, scheme);
        EXPECT_EQ(colours.background, scheme.window);
        EXPECT_EQ(colours.bottom, scheme.window);
        EXPECT_EQ(colours.text, scheme.windowText);
        EXPECT_EQ(colours.link, scheme.hotLight);
        EXPECT_NE(colours.text, colours.background) << "the title and the level are seen";
        EXPECT_NE(colours.link, colours.bottom) << "the link is seen";
        EXPECT_NE(colours.separator, colours.background) << "the bands stay apart";
        // The bottom band is the window colour and the loop below allows only two colours, so this
        // row has to be windowText.
        EXPECT_NE(colours.shadow[0], colours.bottom);
        for (const Colour row : colours.shadow) {
            EXPECT_TRUE(row == scheme.window || row == scheme.windowText)
                << "no colour the scheme does not have";
        }
    }
}

}  // namespace
}  // namespace lumeno::win32
