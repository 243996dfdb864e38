/*
 * Tests the PNG encoder by reading its output back and comparing the pixels. The reader walks the
 * chunks, joins the compressed data, inflates it with zlib and undoes the row filters. It checks
 * chunk CRCs with the encoder's own crc32, so a separate test ties that function to a known value.
 */
#include "Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Inflate.h"

namespace {

// PNG stores its integers with the highest byte first. Widening before the shift keeps a first
// byte of 0x80 or more from overflowing a signed int.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads back what encodePng wrote: chunk CRCs, header, inflated and unfiltered rows.
Decoded decode(const std::vector<std::uint8_t>& png) {
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    Decoded out;
    std::vector<std::uint8_t> idat;
    std::size_t at = 8;
    std::string last;
    // A chunk takes 12 bytes besides its body: length, type and CRC, 4 each. The final IEND has no
    // body and so just meets this condition.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(png, at);
        const std::string type(png.begin() + static_cast<long>(at + 4),
                               png.begin() + static_cast<long>(at + 8));
        // The CRC covers the type and the body but not the length field, so this range starts at
        // the type and the body begins at its fifth byte.
        const std::vector<std::uint8_t> typed(png.begin() + static_cast<long>(at + 4),
                                              png.begin() + static_cast<long>(at + 8 + length));
        EXPECT_EQ(be32(png, at + 8 + length), artwork::crc32(typed)) << type;
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(png, at + 8));
            out.height = static_cast<int>(be32(png, at + 12));
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        } else if (type == "IDAT") {
            // All IDAT bodies together form one zlib stream, so they are joined before inflating.
            idat.insert(idat.end(), typed.begin() + 4, typed.end());
        }
        last = type;
        at += 12 + length;
    }
    EXPECT_EQ(last, "IEND");
    EXPECT_EQ(at, png.size());

    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    // Each row is preceded by one filter byte: a width of 3 gives a stride of 12 and 13 bytes per
    // row.
    const std::vector<std::uint8_t> raw =
        inflateAll(idat, (stride + 1) * static_cast<std::size_t>(out.height));
    EXPECT_EQ(raw.size(), (stride + 1) * static_cast<std::size_t>(out.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(out.height); ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours to the left, above and above left come from pixels already restored,
            // so bytes must be rebuilt in order. Those outside the image count as 0, and the step
            // of 4 reaches the same channel of the previous pixel.
            const int a = i >= 4 ? out.rgba[y * stride + i - 4] : 0;
            const int b = y > 0 ? out.rgba[(y - 1) * stride + i] : 0;
            const int c = (i >= 4 && y > 0) ? out.rgba[(y - 1) * stride + i - 4] : 0;
            const int p = a + b - c;
            // Picks the neighbour closest to p, with ties going to a, then b. For a = 10, b = 20,
            // c = 5, p is 25 and the distances are 15, 5 and 20, so b is chosen.
            const int paeth =
                (std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c)) ? a
                : std::abs(p - b) <= std::abs(p - c)                                       ? b
                                                                                           : c;
            const int predicted[] = {0, a, b, (a + b) / 2, paeth};
            EXPECT_LE(filter, 4);
            // The expectation above does not stop the test, so the remainder keeps the index
            // within the table even for an invalid filter. The sum wraps modulo 256, as the
            // filters require.
            out.rgba.push_back(static_cast<std::uint8_t>(
                (raw[y * (stride + 1) + 1 + i] + predicted[filter % 5]) & 0xFF));
        }
    }
    return out;
}

TEST(Png, CrcOfKnownChunk) {
    // IEND has an empty body, so its CRC depends on these four letters alone.
    const std::vector<std::uint8_t> iend = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(artwork::crc32(iend), 0xAE426082u);
}

TEST(Png, DecodesToTheSamePixels) {
    // Noise, gradients and flat areas make every filter type win somewhere.
    std::mt19937 random(5);
    // A side of 1 has no neighbours at all, and 3 gives short rows; at 47, x * 5 reaches 230 and
    // still fits a byte.
    for (const int size : {1, 3, 16, 47}) {
        SCOPED_TRACE(size);
        artwork::Image image{size, {}};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool noisy = (y % 3) == 0;
                image.rgba.push_back(static_cast<std::uint8_t>(noisy ? random() & 0xFF : x * 5));
                image.rgba.push_back(static_cast<std::uint8_t>(noisy ? random() & 0xFF : y * 5));
                image.rgba.push_back(static_cast<std::uint8_t>(x < size / 2 ? 200 : 10));
                image.rgba.push_back(static_cast<std::uint8_t>((x * y) & 0xFF));
            }
        }
        const Decoded decoded = decode(artwork::encodePng(image));
        EXPECT_EQ(decoded.width, size);
        EXPECT_EQ(decoded.height, size);
        EXPECT_EQ(decoded.rgba, image.rgba);
    }
}

}  // namespace
