/*
 * Encodes a square RGBA image as a PNG. Each row is filtered into differences from its neighbours,
 * which tend to compress better than raw bytes, and the filtered rows are passed to zlibCompress.
 * encodePng repeats this for several filter choices, keeps the shortest stream and wraps it in
 * checksummed chunks.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "Deflate.h"

namespace artwork {
namespace {

// Also the distance back to the same channel of the pixel on the left, which the filters predict
// from.
constexpr std::size_t kChannels = 4;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// The length counts the body alone, while the checksum covers type and body; start is therefore
// taken after the length has been written.
void chunk(std::vector<std::uint8_t>& out, std::string_view type,
           std::span<const std::uint8_t> body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(std::span(out).subspan(start)));
}

// Picks the neighbour closest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, with
// differences 8, 2 and 6, so b wins. Ties must go to a, then b, then c, because a decoder repeats
// the same choice.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// The PNG format's filter types 0..4 applied to one row.
std::vector<std::uint8_t> filterRow(int type, std::span<const std::uint8_t> row,
                                    std::span<const std::uint8_t> above) {
    std::vector<std::uint8_t> out(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Neighbours come from the unfiltered rows, which a decoder has already restored by then;
        // those outside the image count as 0.
        const int a = i >= kChannels ? row[i - kChannels] : 0;
        const int b = above.empty() ? 0 : above[i];
        const int c = (i >= kChannels && !above.empty()) ? above[i - kChannels] : 0;
        int predicted = 0;
        switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
        }
        // Differences wrap modulo 256, so 5 - 10 is stored as 251, and adding the prediction back
        // modulo 256 restores 5.
        out[i] = static_cast<std::uint8_t>((row[i] - predicted) & 0xFF);
    }
    return out;
}

// The usual heuristic: the filter whose output, read as signed bytes, sums smallest.
long cost(const std::vector<std::uint8_t>& filtered) {
    long sum = 0;
    for (const std::uint8_t v : filtered) {
        // A byte counts by its distance from 0 in either direction: 251 stands for -5 and adds 5.
        sum += v < 128 ? v : 256 - v;
    }
    return sum;
}

}  // namespace

// The table, built on the first call, holds the effect of eight single-bit steps for each byte
// value, so the loop below handles a whole byte at a time. Empty input gives 0.
std::uint32_t crc32(std::span<const std::uint8_t> data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : data) {
        c = table[(c ^ byte) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

namespace {

// The image's rows, each behind its filter type: with the type the heuristic picks for each row
// (fixedType < 0), or with fixedType for every row.
std::vector<std::uint8_t> filtered(const Image& image, int fixedType) {
    const auto side = static_cast<std::size_t>(image.size);
    const std::size_t stride = side * kChannels;
    std::vector<std::uint8_t> raw;
    // One filter byte precedes each row: a side of 16 gives 16 * 65 = 1040 bytes. The image must
    // hold side * stride bytes, as the rows are cut from it without a check.
    raw.reserve(side * (stride + 1));
    for (std::size_t y = 0; y < side; ++y) {
        const auto row = std::span(image.rgba).subspan(y * stride, stride);
        const auto above = y == 0 ? std::span<const std::uint8_t>()
                                  : std::span(image.rgba).subspan((y - 1) * stride, stride);
        int bestType = std::max(fixedType, 0);
        std::vector<std::uint8_t> best = filterRow(bestType, row, above);
        // Runs only when the heuristic chooses. It starts from type 0, and a tie keeps the lower
        // type.
        for (int type = 1; fixedType < 0 && type <= 4; ++type) {
            std::vector<std::uint8_t> candidate = filterRow(type, row, above);
            if (cost(candidate) < cost(best)) {
                best = std::move(candidate);
                bestType = type;
            }
        }
        raw.push_back(static_cast<std::uint8_t>(bestType));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    return raw;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    const auto side = static_cast<std::size_t>(image.size);
    // The heuristic's choice of filters, or one filter for all rows, whichever compresses best:
    // the encoder runs once when the pictures are drawn, the program carries the result.
    std::vector<std::uint8_t> data;
    for (int fixedType = -1; fixedType <= 4; ++fixedType) {
        std::vector<std::uint8_t> compressed = zlibCompress(filtered(image, fixedType));
        // A compressed stream is never empty, so data is empty only on the first pass; on equal
        // sizes the earlier choice stays.
        if (data.empty() || compressed.size() < data.size()) {
            data = std::move(compressed);
        }
    }

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(side));
    put32(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace artwork
