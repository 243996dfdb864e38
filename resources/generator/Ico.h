#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace artwork {

// An icon file with one entry per image, largest first. Entries below 32 pixels are classic
// 32-bit BGRA DIBs (height doubled, AND mask after the colour bits), which every loader takes;
// entries of 32 pixels and more are stored as PNG (Windows Vista and later, and Wine, load them),
// which keeps the program that embeds them small.
std::vector<std::uint8_t> encodeIco(std::vector<Image> images);

}  // namespace artwork
