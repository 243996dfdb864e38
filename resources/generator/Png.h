#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace artwork {

std::uint32_t crc32(std::span<const std::uint8_t> data);

// 8-bit RGBA PNG (colour type 6), each row with the filter that predicts it best.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace artwork
