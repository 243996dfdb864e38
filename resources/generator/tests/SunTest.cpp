#include "Sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Canvas.h"

namespace {

bool whole(double v) {
    return std::abs(v - std::round(v)) < 1e-9;
}

TEST(Sun, HintedRaysSitOnPixelEdgesAndStayApartFromTheDisc) {
    // Centres on pixel corners and pixel centres, radii of the small pictures.
    for (const double centre : {8.0, 10.0, 12.0, 8.5, 7.25}) {
        for (const double radius : {4.0, 4.5, 6.25, 7.0, 7.5, 9.5, 11.25}) {
            SCOPED_TRACE(testing::Message() << "centre " << centre << " radius " << radius);
            const artwork::Sun sun = artwork::sunWithin({centre, centre}, radius, true);
            const double width = 2 * sun.rayHalfWidth;
            EXPECT_TRUE(whole(width));
            EXPECT_GE(width, 1.0);
            // Straight rays cover whole pixel columns: their edges fall on pixel edges.
            EXPECT_TRUE(whole(sun.centre.x - sun.rayHalfWidth));
            EXPECT_TRUE(whole(sun.centre.x + sun.rayEnd));
            EXPECT_TRUE(whole(sun.centre.x + sun.rayStart));
            EXPECT_LE(std::abs(sun.centre.x - centre), 0.5);
            EXPECT_LE(sun.centre.x + sun.rayEnd, centre + radius);
            EXPECT_GE(sun.rayStart - sun.discRadius, 1.0);
            EXPECT_GE(sun.rayEnd - sun.rayStart, 1.0);
        }
    }
}

TEST(Sun, SixteenPixelGlyphHasCrispStraightRays) {
    artwork::Canvas canvas(16);
    canvas.fill(artwork::sunShape(artwork::sunWithin({8, 8}, 7.5, true)),
                artwork::solid({0, 0, 0, 1}));
    const artwork::Image image = canvas.image();
    const auto alpha = [&](int x, int y) {
        return image.rgba[static_cast<std::size_t>((y * 16 + x) * 4 + 3)];
    };
    // The top ray covers rows 1 to 3 of two columns (its corners rounded by a third of a
    // pixel), with nothing beside or above it and a clear row between it and the disc.
    EXPECT_GE(alpha(7, 1), 240);
    EXPECT_GE(alpha(8, 1), 240);
    EXPECT_EQ(alpha(7, 2), 255);
    EXPECT_GE(alpha(8, 3), 240);
    EXPECT_EQ(alpha(7, 4), 0);
    EXPECT_EQ(alpha(8, 4), 0);
    EXPECT_EQ(alpha(6, 1), 0);
    EXPECT_EQ(alpha(9, 1), 0);
    EXPECT_EQ(alpha(7, 0), 0);
    EXPECT_EQ(alpha(8, 8), 255);  // disc
    EXPECT_EQ(alpha(0, 0), 0);
}

}  // namespace
