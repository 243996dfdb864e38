#include "Ico.h"
#include "Png.h"

#include <gtest/gtest.h>

#include <algorithm>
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
}

TEST(Ico, EveryEntryIsItsImageAsPng) {
    // 31 has an odd side and 16 is the smallest size Windows asks for: small ones are PNG too.
    const std::vector<artwork::Image> images = {marked(16), marked(32), marked(31)};
    const std::vector<std::uint8_t> ico = artwork::encodeIco(images);
    const artwork::Image* largestFirst[] = {&images[1], &images[2], &images[0]};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::uint8_t> png = artwork::encodePng(*largestFirst[i]);
        const std::size_t entry = 6 + 16 * i;
        ASSERT_EQ(le32(ico, entry + 8), png.size());
        const std::size_t at = le32(ico, entry + 12);
        EXPECT_TRUE(std::equal(png.begin(), png.end(), ico.begin() + static_cast<long>(at)));
    }
}

}  // namespace
