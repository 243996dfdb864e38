#pragma once

// Numbers as the error texts show them in hexadecimal. Formatted here rather than by the C
// library, whose formatting (floating point and all) would be the larger part of what the
// Windows program links for it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumeno {

// Upper-case digits, at least minimumDigits of them, zeros in front: (0x4A2F10, 8) gives
// "004A2F10", (0x140001000, 8) "140001000".
std::string HexText(std::uint64_t value, std::size_t minimumDigits);

}  // namespace lumeno
