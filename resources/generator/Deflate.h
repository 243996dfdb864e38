#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace artwork {

// zlib stream (RFC 1950) holding one deflate block with the fixed Huffman codes (RFC 1951).
// Icons are mostly runs of transparent pixels, so LZ77 with fixed codes keeps them small
// without pulling in a compression library.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

std::uint32_t adler32(std::span<const std::uint8_t> data);

}  // namespace artwork
