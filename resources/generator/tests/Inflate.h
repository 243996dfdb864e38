/*
 * Inflates a whole zlib stream in one call for the tests and throws if zlib reports an error.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

// zlib's own decoder, so the hand-written encoder is checked against the reference.
inline std::vector<std::uint8_t> inflateAll(const std::vector<std::uint8_t>& compressed,
                                            std::size_t expectedSize) {
    // The spare bytes let slightly too long output come back whole, so the caller's comparison
    // shows the difference.
    std::vector<std::uint8_t> out(expectedSize + 16);
    uLongf length = static_cast<uLongf>(out.size());
    const int result =
        uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size()));
    if (result != Z_OK) {
        throw std::runtime_error("inflate failed: " + std::to_string(result));
    }
    // uncompress has replaced the capacity in `length` with the number of bytes produced.
    out.resize(length);
    return out;
}
