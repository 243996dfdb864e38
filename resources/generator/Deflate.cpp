#include "Deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace artwork {
namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kMaxChain = 256;
constexpr std::size_t kHashBits = 15;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate packs bits from the least significant end; Huffman codes go most significant bit first.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void bits(std::uint32_t value, int count) {
        acc_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFFu));
            acc_ >>= 8;
            filled_ -= 8;
        }
    }

    void code(std::uint32_t value, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = (reversed << 1) | ((value >> i) & 1u);
        }
        bits(reversed, length);
    }

    void flush() {
        if (filled_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFFu));
        }
        acc_ = 0;
        filled_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int filled_ = 0;
};

void literalOrLength(BitWriter& out, std::uint32_t symbol) {
    if (symbol <= 143) {
        out.code(0x30 + symbol, 8);
    } else if (symbol <= 255) {
        out.code(0x190 + (symbol - 144), 9);
    } else if (symbol <= 279) {
        out.code(symbol - 256, 7);
    } else {
        out.code(0xC0 + (symbol - 280), 8);
    }
}

template <std::size_t N>
std::size_t bucket(const std::array<std::uint16_t, N>& base, std::size_t value) {
    std::size_t i = N - 1;
    while (base[i] > value) {
        --i;
    }
    return i;
}

void match(BitWriter& out, std::size_t length, std::size_t distance) {
    const std::size_t l = bucket(kLengthBase, length);
    literalOrLength(out, static_cast<std::uint32_t>(257 + l));
    out.bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    const std::size_t d = bucket(kDistanceBase, distance);
    out.code(static_cast<std::uint32_t>(d), 5);
    out.bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

std::size_t hashAt(std::span<const std::uint8_t> data, std::size_t pos) {
    const std::uint32_t v = (static_cast<std::uint32_t>(data[pos]) << 16) |
                            (static_cast<std::uint32_t>(data[pos + 1]) << 8) | data[pos + 2];
    return ((v * 2654435761u) >> (32 - kHashBits)) & ((1u << kHashBits) - 1);
}

}  // namespace

std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    // CMF 0x78 (deflate, 32 KiB window), FLG 0x01: (0x78 * 256 + 0x01) is a multiple of 31.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    BitWriter writer(out);
    writer.bits(1, 1);  // final block
    writer.bits(1, 2);  // fixed Huffman codes

    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> head(std::size_t{1} << kHashBits, kNone);
    std::vector<std::size_t> previous(kWindow, kNone);
    const auto insert = [&](std::size_t pos) {
        if (pos + kMinMatch <= data.size()) {
            const std::size_t h = hashAt(data, pos);
            previous[pos % kWindow] = head[h];
            head[h] = pos;
        }
    };

    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (pos + kMinMatch <= data.size()) {
            const std::size_t limit = std::min(kMaxMatch, data.size() - pos);
            std::size_t candidate = head[hashAt(data, pos)];
            for (int chain = 0; candidate != kNone && chain < kMaxChain; ++chain) {
                const std::size_t distance = pos - candidate;
                if (distance > kWindow) {
                    break;
                }
                std::size_t length = 0;
                while (length < limit && data[candidate + length] == data[pos + length]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) {
                        break;
                    }
                }
                const std::size_t next = previous[candidate % kWindow];
                // A slot overwritten by a newer position would point forward: stop there.
                if (next == kNone || next >= candidate) {
                    break;
                }
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            match(writer, bestLength, bestDistance);
            for (std::size_t i = 0; i < bestLength; ++i) {
                insert(pos + i);
            }
            pos += bestLength;
        } else {
            literalOrLength(writer, data[pos]);
            insert(pos);
            ++pos;
        }
    }
    literalOrLength(writer, 256);  // end of block
    writer.flush();

    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((check >> shift) & 0xFFu));
    }
    return out;
}

}  // namespace artwork
