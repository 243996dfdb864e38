#pragma once

// How the program's texts are encoded, as far as cutting them goes: where their characters
// begin, so that a text is shortened only between two. UTF-8 on Linux; on Windows the system's
// ANSI code page, where a double-byte code page (932 Japanese, 936, 949, 950) has lead bytes
// that start a character of two bytes, and code page 65001 is UTF-8.

#include <array>
#include <cstddef>
#include <string_view>

namespace lumeno {

struct TextEncoding {
    // UTF-8: a character is its first byte and the continuation bytes (10xxxxxx) after it.
    bool utf8 = true;
    // Otherwise: the bytes that start a character of two (none: a byte is a character).
    std::array<bool, 256> leadBytes{};
    // Whether a limit on a text's length counts its characters (a tooltip of UTF-8 text)
    // rather than its bytes (the buffer of an ANSI function).
    bool limitCountsCharacters = true;
};

// The bytes of the character that starts at text[at] (at < text.size()): at least 1, never
// past the end of the text. A lead byte takes the next byte with it whatever that byte is (it
// may be '\' or a letter); a lead byte at the very end stands alone.
std::size_t CharacterBytes(std::string_view text, std::size_t at, const TextEncoding& encoding);

// The length of text as a limit counts it.
std::size_t LimitedLength(std::string_view text, const TextEncoding& encoding);

// The longest start of text within limit (as LimitedLength counts) that ends between two
// characters.
std::string_view FittingStart(std::string_view text, std::size_t limit,
                              const TextEncoding& encoding);

}  // namespace lumeno
