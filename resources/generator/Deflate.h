#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace artwork {

// zlib stream (RFC 1950) holding one deflate block (RFC 1951): LZ77 with lazy matching, then
// Huffman codes made for the data (or the fixed ones, when those come out smaller). The program
// embeds every icon, so every byte the encoder saves is one the program does not carry; no
// compression library is needed for it.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

std::uint32_t adler32(std::span<const std::uint8_t> data);

// Huffman code lengths for the symbols' frequencies, none longer than maxLength bits (deflate
// takes 15, 7 for the code of the code lengths); 0 for a symbol never used, 1 for one used alone.
std::vector<int> huffmanCodeLengths(std::vector<std::uint32_t> frequencies, int maxLength);

}  // namespace artwork
