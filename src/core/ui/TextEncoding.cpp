/*
 * Measures and cuts texts without splitting a character. CharacterBytes finds each character's
 * size, and the other two functions step through the text with it from the start, since a byte's
 * role in a double-byte text depends on those before it.
 */
#include "ui/TextEncoding.h"

namespace lumeno {

std::size_t CharacterBytes(std::string_view text, std::size_t at, const TextEncoding& encoding) {
    if (!encoding.utf8) {
        return encoding.leadBytes[static_cast<unsigned char>(text[at])] && at + 1 < text.size() ? 2
                                                                                                : 1;
    }
    std::size_t end = at + 1;
    // Stops at the first byte that is not a continuation, so malformed text still advances by at
    // least one byte.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - at;
}

std::size_t LimitedLength(std::string_view text, const TextEncoding& encoding) {
    if (!encoding.limitCountsCharacters) {
        return text.size();
    }
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at, encoding)) {
        ++characters;
    }
    return characters;
}

std::string_view FittingStart(std::string_view text, std::size_t limit,
                              const TextEncoding& encoding) {
    std::size_t end = 0;
    std::size_t length = 0;
    while (end < text.size()) {
        const std::size_t bytes = CharacterBytes(text, end, encoding);
        // A two-byte character uses 1 of a character limit but 2 of a byte limit.
        const std::size_t longer = length + (encoding.limitCountsCharacters ? 1 : bytes);
        if (longer > limit) {
            break;
        }
        length = longer;
        end += bytes;
    }
    return text.substr(0, end);
}

}  // namespace lumeno
