/*
 * Checks the rectangles LayoutForDisplays returns for a number of displays. One display is
 * compared with fixed coordinates; two and three are checked by relations between the rectangles,
 * so these hold for a changed band height too.
 */
#include <gtest/gtest.h>

#include "ui/PanelLayout.h"

namespace lumeno {
namespace {

// Takes a size where Rect takes edges: At(16, 8, 33, 33) is the Rect {16, 8, 49, 41}.
Rect At(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

TEST(PanelLayout, OneDisplayIsThePanelAsDesigned) {
    const PanelLayout layout = LayoutForDisplays(1);
    EXPECT_EQ(layout.client, (Size{209, 134}));
    EXPECT_EQ(layout.picture, At(16, 8, 33, 33));
    EXPECT_EQ(layout.title, At(56, 16, 97, 13));
    ASSERT_EQ(layout.bands.size(), 1u);
    EXPECT_FALSE(layout.namesShown);
    EXPECT_FALSE(layout.levelRightAligned);
    EXPECT_EQ(layout.bands[0].level, At(152, 16, 49, 13));
    EXPECT_EQ(layout.bands[0].dim, At(8, 56, 25, 33));
    EXPECT_EQ(layout.bands[0].slider, At(40, 56, 129, 33));
    EXPECT_EQ(layout.bands[0].brighten, At(176, 56, 25, 33));
    EXPECT_EQ(layout.separators, std::vector<std::int32_t>{49});
    EXPECT_EQ(layout.shadowTop, 96);
    EXPECT_EQ(layout.bottomTop, 100);
    EXPECT_EQ(layout.screenSaverLink, At(48, 106, 121, 17));
    EXPECT_EQ(layout.turnOffButton, At(176, 99, 31, 33));
    // Zero displays get the client size of one, so a panel still has a size before a display is
    // known.
    EXPECT_EQ(LayoutForDisplays(0).client, layout.client);
}

TEST(PanelLayout, EachFurtherDisplayAddsABandAndThePanelGrowsByIt) {
    const PanelLayout two = LayoutForDisplays(2);
    const PanelLayout three = LayoutForDisplays(3);
    EXPECT_TRUE(two.namesShown);
    EXPECT_TRUE(two.levelRightAligned);
    ASSERT_EQ(three.bands.size(), 3u);
    // Measured between the second and third band, then compared with the growth from two displays
    // to three.
    const std::int32_t pitch = three.bands[2].slider.top - three.bands[1].slider.top;
    EXPECT_GT(pitch, 0);
    EXPECT_EQ(three.client.height - two.client.height, pitch);
    EXPECT_EQ(three.client.width, two.client.width);
    EXPECT_EQ(three.separators.size(), 3u);  // under the top band, and between bands
    for (const PanelLayout* layout : {&two, &three}) {
        const Rect client{0, 0, layout->client.width, layout->client.height};
        for (std::size_t i = 0; i < layout->bands.size(); ++i) {
            const BandLayout& band = layout->bands[i];
            for (const Rect& control :
                 {band.name, band.level, band.dim, band.slider, band.brighten}) {
                EXPECT_TRUE(control.left >= 0 && control.right <= client.right) << i;
                // Strictly below the top separator and, in the next line, strictly above the
                // shadow: a band's controls may touch neither.
                EXPECT_GT(control.top, layout->separators[0]) << i;
                EXPECT_LT(control.bottom, layout->shadowTop) << i;
            }
            // The name's line above the controls, the level at its right end.
            EXPECT_LE(band.name.bottom, band.slider.top) << i;
            // Both end at the same x, so the right-aligned level lines up with the brighten button
            // under it.
            EXPECT_EQ(band.level.right, band.brighten.right) << i;
            EXPECT_LE(band.dim.right, band.slider.left) << i;
            EXPECT_LE(band.slider.right, band.brighten.left) << i;
            if (i > 0) {
                EXPECT_GE(band.name.top, layout->bands[i - 1].brighten.bottom) << i;
            }
        }
        EXPECT_EQ(layout->bottomTop, layout->shadowTop + 4);
        // The bottom part keeps the size it has for one display: there bottomTop is 100 and the
        // client height 134, and the button ends at 176 + 31 = 207, which is 2 short of the width
        // 209.
        EXPECT_EQ(layout->client.height, layout->bottomTop + 34);
        EXPECT_EQ(layout->turnOffButton.right, layout->client.width - 2);
        EXPECT_GE(layout->screenSaverLink.top, layout->bottomTop);
    }
}

}  // namespace
}  // namespace lumeno
