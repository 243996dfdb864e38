#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace artwork {

// An icon file with one entry per image, largest first. Entries are classic 32-bit BGRA DIBs
// (height doubled, AND mask after the colour bits) so that every loader takes them; only a
// 256-pixel entry is stored as PNG, as Windows expects for that size.
std::vector<std::uint8_t> encodeIco(std::vector<Image> images);

}  // namespace artwork
