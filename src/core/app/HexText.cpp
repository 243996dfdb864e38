/*
 * Takes four bits at a time from the low end, putting each digit in front; (0, 0) gives empty
 * text.
 */
#include "app/HexText.h"

namespace lumeno {

std::string HexText(std::uint64_t value, std::size_t minimumDigits) {
    std::string digits;
    for (; value != 0 || digits.size() < minimumDigits; value >>= 4) {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value & 0xFu]);
    }
    return digits;
}

}  // namespace lumeno
