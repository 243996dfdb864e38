#include "Ico.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return le16(b, at) | (le16(b, at + 2) << 16);
}

// Transparent except for one opaque red pixel in the top left corner and one half-transparent
// blue pixel in the bottom right corner.
artwork::Image marked(int size) {
    artwork::Image image{size,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4), 0)};
    image.rgba[0] = 255;
    image.rgba[3] = 255;
    const std::size_t last = image.rgba.size() - 4;
    image.rgba[last + 2] = 200;
    image.rgba[last + 3] = 128;
    return image;
}

TEST(Ico, DirectoryListsEntriesLargestFirstWithContiguousData) {
    const std::vector<std::uint8_t> ico = artwork::encodeIco({marked(16), marked(256), marked(31)});
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u);  // icon, not cursor
    ASSERT_EQ(le16(ico, 4), 3u);
    const int expectedSides[] = {0, 31, 16};  // 256 is written as 0
    std::uint32_t offset = 6 + 3 * 16;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], expectedSides[i]);
        EXPECT_EQ(ico[entry + 1], expectedSides[i]);
        EXPECT_EQ(le16(ico, entry + 4), 1u);   // planes
        EXPECT_EQ(le16(ico, entry + 6), 32u);  // bits per pixel
        EXPECT_EQ(le32(ico, entry + 12), offset);
        offset += le32(ico, entry + 8);
    }
    EXPECT_EQ(offset, ico.size());
    // Only the 256-pixel image is a PNG.
    EXPECT_EQ(ico[le32(ico, 6 + 12) + 1], 'P');
    EXPECT_EQ(le32(ico, le32(ico, 6 + 16 + 12)), 40u);
    EXPECT_EQ(le32(ico, le32(ico, 6 + 32 + 12)), 40u);
}

TEST(Ico, EntriesFromThirtyTwoPixelsAreStoredAsPng) {
    const std::vector<std::uint8_t> ico = artwork::encodeIco({marked(31), marked(32)});
    EXPECT_EQ(ico[le32(ico, 6 + 12) + 1], 'P');        // 32, listed first
    EXPECT_EQ(le32(ico, le32(ico, 6 + 16 + 12)), 40u);  // 31: a DIB header
}

TEST(Ico, DibIsBottomUpBgraWithMaskOfTransparentPixels) {
    for (const int size : {16, 31}) {  // 31 needs padding of the mask rows
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> ico = artwork::encodeIco({marked(size)});
        const std::size_t dib = le32(ico, 6 + 12);
        const auto side = static_cast<std::size_t>(size);
        const std::size_t maskStride = ((side + 31) / 32) * 4;
        EXPECT_EQ(le32(ico, 6 + 8), 40 + side * side * 4 + maskStride * side);
        EXPECT_EQ(le32(ico, dib + 4), side);
        EXPECT_EQ(le32(ico, dib + 8), side * 2);  // colour and mask
        EXPECT_EQ(le16(ico, dib + 14), 32u);
        EXPECT_EQ(le32(ico, dib + 16), 0u);  // BI_RGB

        const std::size_t pixels = dib + 40;
        // The image's top left pixel is stored in the last row.
        const std::size_t topLeft = pixels + (side - 1) * side * 4;
        EXPECT_EQ(ico[topLeft + 0], 0);    // blue
        EXPECT_EQ(ico[topLeft + 2], 255);  // red
        EXPECT_EQ(ico[topLeft + 3], 255);  // alpha
        const std::size_t bottomRight = pixels + (side - 1) * 4;
        EXPECT_EQ(ico[bottomRight + 0], 200);
        EXPECT_EQ(ico[bottomRight + 3], 128);

        const std::size_t mask = pixels + side * side * 4;
        const std::size_t topRow = mask + (side - 1) * maskStride;
        EXPECT_EQ(ico[topRow] & 0x80, 0);     // opaque corner: mask clear
        EXPECT_EQ(ico[topRow] & 0x40, 0x40);  // its transparent neighbour: mask set
        const std::size_t lastBit = side - 1;
        EXPECT_EQ(ico[mask + lastBit / 8] & (0x80 >> (lastBit % 8)), 0);  // half-transparent: clear
        EXPECT_EQ(ico[mask + 0] & 0x80, 0x80);
    }
}

}  // namespace
