#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

// A square picture, rows top to bottom, 8-bit R, G, B, A per pixel, straight (not premultiplied)
// alpha; fully transparent pixels hold black.
struct Image {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace artwork
