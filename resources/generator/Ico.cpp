#include "Ico.h"

#include <algorithm>
#include <cstddef>

#include "Png.h"

namespace artwork {
namespace {

// Large entries as PNG: a 192-pixel DIB alone is 150 KB, and the program embeds every icon.
constexpr int kPngThreshold = 32;

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

std::vector<std::uint8_t> dib(const Image& image) {
    const auto side = static_cast<std::uint32_t>(image.size);
    const std::uint32_t maskStride = ((side + 31) / 32) * 4;  // rows padded to 32 bits
    const std::uint32_t colourBytes = side * side * 4;
    const std::uint32_t maskBytes = maskStride * side;

    std::vector<std::uint8_t> out;
    out.reserve(40 + colourBytes + maskBytes);
    put32(out, 40);        // BITMAPINFOHEADER
    put32(out, side);      // width
    put32(out, side * 2);  // height of colour bits and mask together
    put16(out, 1);         // planes
    put16(out, 32);        // bits per pixel
    put32(out, 0);         // BI_RGB
    put32(out, colourBytes + maskBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    // Both bitmaps run bottom-up.
    for (std::uint32_t row = side; row-- > 0;) {
        for (std::uint32_t x = 0; x < side; ++x) {
            const std::size_t i = (static_cast<std::size_t>(row) * side + x) * 4;
            out.insert(out.end(),
                       {image.rgba[i + 2], image.rgba[i + 1], image.rgba[i], image.rgba[i + 3]});
        }
    }
    // Mask bit set where the pixel is fully transparent, for loaders that ignore alpha.
    for (std::uint32_t row = side; row-- > 0;) {
        std::vector<std::uint8_t> bits(maskStride, 0);
        for (std::uint32_t x = 0; x < side; ++x) {
            const std::size_t i = (static_cast<std::size_t>(row) * side + x) * 4;
            if (image.rgba[i + 3] == 0) {
                bits[x / 8] = static_cast<std::uint8_t>(bits[x / 8] | (0x80u >> (x % 8)));
            }
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeIco(std::vector<Image> images) {
    std::ranges::sort(images, [](const Image& a, const Image& b) { return a.size > b.size; });

    std::vector<std::vector<std::uint8_t>> payloads;
    for (const Image& image : images) {
        payloads.push_back(image.size >= kPngThreshold ? encodePng(image) : dib(image));
    }

    std::vector<std::uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, static_cast<std::uint32_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A width or height of 256 is written as 0.
        const auto side = static_cast<std::uint8_t>(images[i].size >= 256 ? 0 : images[i].size);
        out.insert(out.end(), {side, side, 0, 0});  // no palette, reserved
        put16(out, 1);                              // planes
        put16(out, 32);                             // bits per pixel
        put32(out, static_cast<std::uint32_t>(payloads[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    for (const auto& payload : payloads) {
        out.insert(out.end(), payload.begin(), payload.end());
    }
    return out;
}

}  // namespace artwork
