/*
 * Turns pairs of first and last lead byte into one flag per byte value: the pair 0x81, 0x9F sets
 * 31 flags.
 */
#include "rules/AnsiText.h"

namespace lumeno::win32 {

TextEncoding AnsiCodePageText(std::uint32_t codePage,
                              const std::array<std::uint8_t, 12>& leadByteRanges) {
    TextEncoding encoding;
    encoding.utf8 = codePage == kCP_UTF8;
    encoding.limitCountsCharacters = false;
    for (std::size_t i = 0; i + 1 < leadByteRanges.size(); i += 2) {
        const std::uint8_t first = leadByteRanges[i];
        const std::uint8_t last = leadByteRanges[i + 1];
        if (first == 0 && last == 0) {
            break;
        }
        // Wider than the table's bytes, so that a range ending at 255 still ends the loop.
        for (unsigned byte = first; byte <= last; ++byte) {
            encoding.leadBytes[byte] = true;
        }
    }
    return encoding;
}

}  // namespace lumeno::win32
