#include "Deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Inflate.h"

namespace {

std::vector<std::uint8_t> noise(std::size_t n, std::uint32_t stream) {
    std::mt19937 random(stream);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) {
        b = static_cast<std::uint8_t>(random() & 0xFFu);
    }
    return out;
}

// A block of noise, filler, then the same block again `distance` bytes after its start.
std::vector<std::uint8_t> repeatAt(std::size_t distance, std::size_t blockLength) {
    std::vector<std::uint8_t> out = noise(blockLength, 7);
    const std::vector<std::uint8_t> filler = noise(distance - blockLength, 8);
    out.insert(out.end(), filler.begin(), filler.end());
    const std::vector<std::uint8_t> block(out.begin(),
                                          out.begin() + static_cast<long>(blockLength));
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

struct Case {
    std::string name;
    std::vector<std::uint8_t> data;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"empty", {}});
    out.push_back({"one byte", {0x42}});
    out.push_back({"two bytes, too short to match", {0xFF, 0xFF}});
    std::vector<std::uint8_t> everyByte(256);
    for (std::size_t i = 0; i < everyByte.size(); ++i) {
        everyByte[i] = static_cast<std::uint8_t>(i);  // all literal code ranges
    }
    out.push_back({"every byte value", everyByte});
    out.push_back({"long run, overlapping matches", std::vector<std::uint8_t>(100000, 0)});
    for (const std::size_t n : {257u, 258u, 259u, 261u, 516u}) {
        std::vector<std::uint8_t> run(n + 1, 9);  // lengths around the 258 maximum
        run.front() = 1;
        out.push_back({"run of " + std::to_string(n), run});
    }
    std::vector<std::uint8_t> period;
    for (int i = 0; i < 5000; ++i) {
        period.push_back(static_cast<std::uint8_t>("abcde"[i % 5]));
    }
    out.push_back({"short period", period});
    out.push_back({"noise beyond the window", noise(70000, 1)});
    out.push_back({"repeat at the largest distance", repeatAt(32768, 300)});
    out.push_back({"repeat just beyond the window", repeatAt(32769, 300)});
    out.push_back({"repeat at a mid distance", repeatAt(5000, 40)});
    return out;
}

TEST(Deflate, ReferenceDecoderRestoresEveryInput) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> compressed = artwork::zlibCompress(c.data);
        EXPECT_EQ(inflateAll(compressed, c.data.size()), c.data);
    }
}

TEST(Deflate, AFewByteValuesGetShortCodesOfTheirOwn) {
    // Two values in no order LZ77 could use: the fixed codes spend 8 bits a byte, codes made
    // for the data about one.
    std::mt19937 random(3);
    std::vector<std::uint8_t> twoValues(20000);
    for (auto& b : twoValues) {
        b = (random() & 1u) != 0 ? 0x11 : 0xEE;
    }
    const std::vector<std::uint8_t> compressed = artwork::zlibCompress(twoValues);
    EXPECT_LT(compressed.size(), twoValues.size() / 5);
    EXPECT_EQ(inflateAll(compressed, twoValues.size()), twoValues);
}

TEST(Deflate, CodeLengthsStayWithinTheirLimitAndFormACompleteCode) {
    // Frequencies growing as the Fibonacci numbers make a Huffman tree one level deeper per
    // symbol: 25 of them would need codes of 24 bits.
    std::vector<std::uint32_t> fibonacci = {1, 1};
    while (fibonacci.size() < 25) {
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    }
    for (const int limit : {24, 15, 7}) {
        SCOPED_TRACE(limit);
        std::vector<std::uint32_t> frequencies = fibonacci;
        frequencies.insert(frequencies.begin() + 3, 0);  // a symbol never used
        const std::vector<int> lengths = artwork::huffmanCodeLengths(frequencies, limit);
        const int longest = *std::max_element(lengths.begin(), lengths.end());
        EXPECT_LE(longest, limit);
        if (limit == 24) {
            EXPECT_EQ(longest, 24);  // the tree as Huffman made it, where it fits
        }
        EXPECT_EQ(lengths[3], 0);
        // Kraft: the codes fill the code space exactly, as a decoder requires.
        double kraft = 0;
        for (const int length : lengths) {
            kraft += length > 0 ? std::ldexp(1.0, -length) : 0.0;
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0);
        EXPECT_LE(lengths.back(), lengths.front());  // the most frequent, the shortest
    }
    EXPECT_EQ(artwork::huffmanCodeLengths({0, 9, 0}, 15), (std::vector<int>{0, 1, 0}));
}

TEST(Deflate, RepetitiveInputShrinks) {
    const std::vector<std::uint8_t> transparent(256 * 256 * 4, 0);
    EXPECT_LT(artwork::zlibCompress(transparent).size(), transparent.size() / 100);
}

TEST(Deflate, ChecksumMatchesZlib) {
    for (const auto& data : {std::vector<std::uint8_t>{}, noise(1, 3), noise(100000, 4),
                             std::vector<std::uint8_t>(70000, 0xFF)}) {
        EXPECT_EQ(artwork::adler32(data),
                  ::adler32(1, data.data(), static_cast<uInt>(data.size())));
    }
}

}  // namespace
