/*
 * Builds an icon file in memory: a header, a directory with one entry per image, then the PNG data
 * in the same order. Each directory entry states its data's size and offset, so all images are
 * encoded before the first byte is written.
 */
#include "Ico.h"

#include <algorithm>
#include <cstddef>

#include "Png.h"

namespace artwork {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

// Low half first, which together with put16 gives little-endian order.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeIco(std::vector<Image> images) {
    // Sorting has to precede encoding, because payloads and images are matched by index below.
    std::ranges::sort(images, [](const Image& a, const Image& b) { return a.size > b.size; });

    std::vector<std::vector<std::uint8_t>> payloads;
    for (const Image& image : images) {
        payloads.push_back(encodePng(image));
    }

    std::vector<std::uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, static_cast<std::uint32_t>(images.size()));
    // The data starts after the 6-byte header and 16 bytes per entry: 54 for three images.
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
