#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace artwork {

// An icon file with one entry per image, largest first, every entry stored as PNG: Windows
// Vista and later, and Wine, load PNG entries of any size, and a small sun's PNG is a third of
// its 32-bit DIB, which keeps the program that embeds every icon small.
std::vector<std::uint8_t> encodeIco(std::vector<Image> images);

}  // namespace artwork
