#include "Deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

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
