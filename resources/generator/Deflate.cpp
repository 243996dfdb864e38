/*
 * Compresses bytes into a zlib stream in stages. Matcher turns the input into tokens, which are
 * then written twice, once with codes fitted to their frequencies and once with the fixed codes;
 * zlibCompress keeps the shorter block and puts it between a two-byte header and a checksum.
 * huffmanCodeLengths decides only how long each code is, and canonicalCodes derives the bits from
 * those lengths, so a block needs to carry lengths alone. All tokens go into one final block and
 * are held in memory together.
 */
#include "Deflate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <queue>

namespace artwork {
namespace {

// Both the farthest distance a match may have and the size of Matcher's ring of links. It agrees
// with the distance table, whose last symbol reaches 24577 + 8191 = 32768.
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
// Bounds the search on repetitive input. A different value changes speed and size, but not whether
// the output can be decoded.
constexpr int kMaxChain = 4096;
constexpr std::size_t kHashBits = 15;

constexpr std::size_t kLiteralLengthSymbols = 286;
constexpr std::size_t kDistanceSymbols = 30;
constexpr std::uint32_t kEndOfBlock = 256;
constexpr int kMaxCodeLength = 15;
constexpr int kMaxCodeLengthCodeLength = 7;

// Entry i belongs to symbol 257 + i and holds the smallest length it covers; kLengthExtra says how
// many extra bits select within the range. Base 19 with 2 extra bits covers 19..22. The distance
// tables work the same way, with symbols counted from 0.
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
// The order in which a dynamic block lists the lengths of the code-length code.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

// Deflate packs bits from the least significant end; Huffman codes go most significant bit first.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // The value must fit in count bits, since higher bits would spill into what follows. Fewer
    // than 8 bits are pending between calls, so a count of up to 24 fits the 32-bit accumulator.
    // Writing 1 in one bit and then 2 in two bits leaves binary 101 pending.
    void bits(std::uint32_t value, int count) {
        acc_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFFu));
            acc_ >>= 8;
            filled_ -= 8;
        }
    }

    // Reverses the code so that its top bit leaves first through bits: 110 with length 3 is passed
    // on as 011. A length of 0 writes nothing, so a symbol without a code would vanish silently
    // from the stream.
    void code(std::uint32_t value, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = (reversed << 1) | ((value >> i) & 1u);
        }
        bits(reversed, length);
    }

    // Pads the last partial byte with zero bits. It belongs after the last write only, as padding
    // in the middle would shift the rest of the block.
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

// One LZ77 step: a literal byte (distance 0) or a match of length bytes, distance back.
struct Token {
    std::uint16_t value;  // the byte, or the match's length
    std::uint16_t distance;
};

// Finds the last entry not above value, so value must be at least base[0]. Searching from the end
// matters for length 258: it meets the entry with base 258 and no extra bits before the one with
// base 227, whose 5 extra bits also reach 258.
template <std::size_t N>
std::size_t bucket(const std::array<std::uint16_t, N>& base, std::size_t value) {
    std::size_t i = N - 1;
    while (base[i] > value) {
        --i;
    }
    return i;
}

// Reads three bytes, so callers make sure that pos + 3 does not pass the end. Different triples
// may share a hash; longestAt compares the real bytes, so a collision costs only time.
std::size_t hashAt(std::span<const std::uint8_t> data, std::size_t pos) {
    const std::uint32_t v = (static_cast<std::uint32_t>(data[pos]) << 16) |
                            (static_cast<std::uint32_t>(data[pos + 1]) << 8) | data[pos + 2];
    return ((v * 2654435761u) >> (32 - kHashBits)) & ((1u << kHashBits) - 1);
}

// LZ77 over a hash chain with lazy matching: a match is taken only when the one starting at the
// next byte is not longer.
class Matcher {
  public:
    explicit Matcher(std::span<const std::uint8_t> data)
        : data_(data), head_(std::size_t{1} << kHashBits, kNone), previous_(kWindow, kNone) {}

    // In abcXbcdeYabcde, the second abc matches 3 bytes at position 9, but position 10 matches
    // bcde with length 4. The a therefore goes out as a literal, followed by length 4 at distance
    // 6. The postponed match is taken without looking a further byte ahead.
    std::vector<Token> tokens() {
        std::vector<Token> out;
        std::size_t pos = 0;
        while (pos < data_.size()) {
            auto [length, distance] = longestAt(pos);
            if (length >= kMinMatch && pos + 1 < data_.size()) {
                // With pos in the chain, the search at pos + 1 can also find a match at distance
                // 1, as in a run of equal bytes.
                insert(pos);
                const auto [nextLength, nextDistance] = longestAt(pos + 1);
                if (nextLength > length) {
                    out.push_back({data_[pos], 0});
                    ++pos;
                    length = nextLength;
                    distance = nextDistance;
                } else {
                    uninsert(pos);
                }
            }
            if (length >= kMinMatch) {
                out.push_back(
                    {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)});
                // Positions inside the match are inserted too, so that later matches can start at
                // them.
                for (std::size_t i = 0; i < length; ++i) {
                    insert(pos + i);
                }
                pos += length;
            } else {
                out.push_back({data_[pos], 0});
                insert(pos);
                ++pos;
            }
        }
        return out;
    }

  private:
    static constexpr std::size_t kNone = SIZE_MAX;

    // Walks from the newest position with the same hash to older ones, so distances only grow and
    // the first one beyond the window ends the search. Returns a length of 0 when fewer than three
    // bytes remain; a length of 1 or 2 can come from a hash collision, so callers compare with
    // kMinMatch.
    std::pair<std::size_t, std::size_t> longestAt(std::size_t pos) const {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (pos + kMinMatch > data_.size()) {
            return {0, 0};
        }
        const std::size_t limit = std::min(kMaxMatch, data_.size() - pos);
        std::size_t candidate = head_[hashAt(data_, pos)];
        for (int chain = 0; candidate != kNone && candidate < pos && chain < kMaxChain; ++chain) {
            const std::size_t distance = pos - candidate;
            if (distance > kWindow) {
                break;
            }
            std::size_t length = 0;
            // The comparison may run past pos into the bytes being matched. Such an overlap is
            // valid, because a decoder copies byte by byte: distance 1 with length 10 repeats one
            // byte ten times.
            while (length < limit && data_[candidate + length] == data_[pos + length]) {
                ++length;
            }
            // Only a strictly longer match replaces the best, so among equal lengths the nearest
            // wins, which never needs more extra bits.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
                if (length == limit) {
                    break;
                }
            }
            const std::size_t next = previous_[candidate % kWindow];
            // A slot overwritten by a newer position would point forward: stop there.
            if (next == kNone || next >= candidate) {
                break;
            }
            candidate = next;
        }
        return {bestLength, bestDistance};
    }

    // Puts pos at the front of its hash chain, with the former front as its predecessor. Positions
    // below inserted_ are ignored, because a second insertion would link a position to itself. The
    // last two bytes of the input have no full triple and are left out.
    void insert(std::size_t pos) {
        if (pos + kMinMatch <= data_.size() && pos >= inserted_) {
            const std::size_t h = hashAt(data_, pos);
            previous_[pos % kWindow] = head_[h];
            head_[h] = pos;
            inserted_ = pos + 1;
        }
    }

    // Takes back the insertion of pos, the newest, so that it is made again in order.
    void uninsert(std::size_t pos) {
        if (pos + kMinMatch <= data_.size() && inserted_ == pos + 1) {
            head_[hashAt(data_, pos)] = previous_[pos % kWindow];
            inserted_ = pos;
        }
    }

    std::span<const std::uint8_t> data_;
    std::vector<std::size_t> head_;
    // Ring of links to the previous position with the same hash, indexed by position modulo
    // kWindow; head_ holds the newest position for each hash.
    std::vector<std::size_t> previous_;
    std::size_t inserted_ = 0;
};

// Canonical codes from code lengths (RFC 1951, 3.2.2).
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    std::array<std::uint32_t, kMaxCodeLength + 2> count{};
    for (const int length : lengths) {
        ++count[static_cast<std::size_t>(length)];
    }
    // Symbols of length 0 have no code and must not push the first codes upwards.
    count[0] = 0;
    std::array<std::uint32_t, kMaxCodeLength + 2> next{};
    std::uint32_t code = 0;
    for (std::size_t bits = 1; bits <= kMaxCodeLength; ++bits) {
        // The first code of each length follows the last of the shorter length, extended by a zero
        // bit. Lengths 1, 3, 3, 2 give first codes 0, 2 and 6 for one, two and three bits, hence
        // the codes 0, 110, 111 and 10. Equal lengths are numbered in symbol order, which a
        // decoder repeats.
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] != 0) {
            codes[i] = next[static_cast<std::size_t>(lengths[i])]++;
        }
    }
    return codes;
}

// The lengths of the fixed codes (RFC 1951, 3.2.6).
std::vector<int> fixedLiteralLengths() {
    // All 288 entries are needed although the last two symbols are never written: they count among
    // the 8-bit codes, so the 9-bit codes start at (48 + 152) * 2 = 400. With 286 entries they
    // would start at 396.
    std::vector<int> lengths(288, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    return lengths;
}

// Lengths and codes run in parallel, indexed by symbol; a length of 0 marks a symbol that has no
// code.
struct Codes {
    std::vector<int> literalLengths;
    std::vector<std::uint32_t> literalCodes;
    std::vector<int> distanceLengths;
    std::vector<std::uint32_t> distanceCodes;
};

// Writes the tokens and the end of block with the codes.
void writeTokens(BitWriter& out, const std::vector<Token>& tokens, const Codes& codes) {
    const auto symbol = [&](std::size_t s) {
        out.code(codes.literalCodes[s], codes.literalLengths[s]);
    };
    for (const Token& token : tokens) {
        if (token.distance == 0) {
            symbol(token.value);
            continue;
        }
        // Length 20 falls in entry 12, base 19, so symbol 269 is followed by the value 1 in 2
        // bits. Distance 100 falls in entry 13, base 97, so symbol 13 is followed by 3 in 5 bits.
        const std::size_t l = bucket(kLengthBase, token.value);
        symbol(257 + l);
        out.bits(static_cast<std::uint32_t>(token.value - kLengthBase[l]), kLengthExtra[l]);
        const std::size_t d = bucket(kDistanceBase, token.distance);
        out.code(codes.distanceCodes[d], codes.distanceLengths[d]);
        out.bits(static_cast<std::uint32_t>(token.distance - kDistanceBase[d]), kDistanceExtra[d]);
    }
    symbol(kEndOfBlock);
}

// Code lengths in the run-length form of a dynamic block: a symbol 0..15 is a length, 16
// repeats the last 3..6 times, 17 and 18 give 3..10 and 11..138 zeros; each pair is the symbol
// and its extra bits' value.
std::vector<std::pair<std::uint32_t, std::uint32_t>> runLengths(const std::vector<int>& lengths) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const int length = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == length) {
            ++run;
        }
        i += run;
        if (length == 0) {
            // A run of 140 zeros becomes 18 with 127 extra for 138 of them, and the two left over
            // are written as plain zeros below.
            while (run >= 11) {
                const std::size_t n = std::min<std::size_t>(run, 138);
                out.push_back({18, static_cast<std::uint32_t>(n - 11)});
                run -= n;
            }
            if (run >= 3) {
                out.push_back({17, static_cast<std::uint32_t>(run - 3)});
                run = 0;
            }
        } else {
            // The length itself has to come first, since 16 repeats what precedes it. Eight fives
            // become 5, then 16 with extra 3 for six repeats, then one more 5.
            out.push_back({static_cast<std::uint32_t>(length), 0});
            --run;
            while (run >= 3) {
                const std::size_t n = std::min<std::size_t>(run, 6);
                out.push_back({16, static_cast<std::uint32_t>(n - 3)});
                run -= n;
            }
        }
        for (; run > 0; --run) {
            out.push_back({static_cast<std::uint32_t>(length), 0});
        }
    }
    return out;
}

void fixedBlock(BitWriter& out, const std::vector<Token>& tokens) {
    Codes codes;
    codes.literalLengths = fixedLiteralLengths();
    codes.literalCodes = canonicalCodes(codes.literalLengths);
    // With thirty codes of equal length, each code is simply the symbol's number in 5 bits.
    codes.distanceLengths.assign(kDistanceSymbols, 5);
    codes.distanceCodes = canonicalCodes(codes.distanceLengths);
    out.bits(1, 1);  // final block
    out.bits(1, 2);  // fixed Huffman codes
    writeTokens(out, tokens, codes);
}

// Codes made for these tokens, sent ahead of them.
void dynamicBlock(BitWriter& out, const std::vector<Token>& tokens) {
    // The counting must choose symbols just as writeTokens does: a symbol that is written but was
    // not counted would have length 0 and leave no bits.
    std::vector<std::uint32_t> literalFrequencies(kLiteralLengthSymbols, 0);
    std::vector<std::uint32_t> distanceFrequencies(kDistanceSymbols, 0);
    for (const Token& token : tokens) {
        if (token.distance == 0) {
            ++literalFrequencies[token.value];
        } else {
            ++literalFrequencies[257 + bucket(kLengthBase, token.value)];
            ++distanceFrequencies[bucket(kDistanceBase, token.distance)];
        }
    }
    literalFrequencies[kEndOfBlock] = 1;
    // A block without matches still describes one distance code.
    if (std::accumulate(distanceFrequencies.begin(), distanceFrequencies.end(), 0u) == 0) {
        distanceFrequencies[0] = 1;
    }
    Codes codes;
    codes.literalLengths = huffmanCodeLengths(literalFrequencies, kMaxCodeLength);
    codes.literalCodes = canonicalCodes(codes.literalLengths);
    codes.distanceLengths = huffmanCodeLengths(distanceFrequencies, kMaxCodeLength);
    codes.distanceCodes = canonicalCodes(codes.distanceLengths);

    // Trailing unused symbols are not sent. At least 257 literal lengths remain, because the
    // header stores the count less 257 and the end of block is symbol 256.
    std::size_t literalCount = kLiteralLengthSymbols;
    while (literalCount > 257 && codes.literalLengths[literalCount - 1] == 0) {
        --literalCount;
    }
    std::size_t distanceCount = kDistanceSymbols;
    while (distanceCount > 1 && codes.distanceLengths[distanceCount - 1] == 0) {
        --distanceCount;
    }
    // Both lists of lengths are sent as one, run-length coded.
    std::vector<int> all(codes.literalLengths.begin(),
                         codes.literalLengths.begin() + static_cast<long>(literalCount));
    all.insert(all.end(), codes.distanceLengths.begin(),
               codes.distanceLengths.begin() + static_cast<long>(distanceCount));
    const auto runs = runLengths(all);
    std::vector<std::uint32_t> lengthFrequencies(19, 0);
    for (const auto& [symbol, extra] : runs) {
        ++lengthFrequencies[symbol];
    }
    const std::vector<int> lengthLengths =
        huffmanCodeLengths(lengthFrequencies, kMaxCodeLengthCodeLength);
    const std::vector<std::uint32_t> lengthCodes = canonicalCodes(lengthLengths);
    std::size_t lengthCount = 19;
    // The listing order puts the lengths that are seldom needed last, so this often trims entries;
    // the header's 4 bits hold counts from 4 to 19.
    while (lengthCount > 4 && lengthLengths[kCodeLengthOrder[lengthCount - 1]] == 0) {
        --lengthCount;
    }

    out.bits(1, 1);  // final block
    out.bits(2, 2);  // dynamic Huffman codes
    out.bits(static_cast<std::uint32_t>(literalCount - 257), 5);
    out.bits(static_cast<std::uint32_t>(distanceCount - 1), 5);
    out.bits(static_cast<std::uint32_t>(lengthCount - 4), 4);
    for (std::size_t i = 0; i < lengthCount; ++i) {
        out.bits(static_cast<std::uint32_t>(lengthLengths[kCodeLengthOrder[i]]), 3);
    }
    for (const auto& [symbol, extra] : runs) {
        out.code(lengthCodes[symbol], lengthLengths[symbol]);
        // The widths match the ranges in runLengths: at most 6 - 3 = 3, 10 - 3 = 7 and 138 - 11 =
        // 127.
        if (symbol == 16) {
            out.bits(extra, 2);
        } else if (symbol == 17) {
            out.bits(extra, 3);
        } else if (symbol == 18) {
            out.bits(extra, 7);
        }
    }
    writeTokens(out, tokens, codes);
}

// Gives each way of writing its own buffer and bit position, so that the finished sizes can be
// compared.
std::vector<std::uint8_t> block(
    const std::vector<Token>& tokens,
    const std::function<void(BitWriter&, const std::vector<Token>&)>& write) {
    std::vector<std::uint8_t> out;
    BitWriter writer(out);
    write(writer, tokens);
    writer.flush();
    return out;
}

}  // namespace

// Joins the two lightest nodes until one root is left; a symbol's code length is its leaf's depth.
// Frequencies 5, 1, 1, 0 give lengths 1, 2, 2, 0. Ties go to the lower index, which keeps the
// result repeatable. If the tree is too deep, it is rebuilt from halved frequencies; this ends as
// long as the used symbols number at most 2 to the power maxLength, because equal frequencies give
// a balanced tree.
std::vector<int> huffmanCodeLengths(std::vector<std::uint32_t> frequencies, int maxLength) {
    std::vector<int> lengths(frequencies.size(), 0);
    for (;;) {
        struct Node {
            std::uint64_t weight;
            std::size_t index;  // leaves first, then inner nodes
        };
        const auto heavier = [](const Node& a, const Node& b) {
            return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
        };
        std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
        std::vector<std::size_t> parent;
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            if (frequencies[i] > 0) {
                queue.push({frequencies[i], parent.size()});
                parent.push_back(SIZE_MAX);
                // Stored as minus the leaf number plus one, so leaf 0 becomes -1 and 0 keeps
                // meaning unused.
                lengths[i] = -static_cast<int>(parent.size());  // its leaf, until depths are known
            }
        }
        // A lone leaf would have depth 0, which means unused, so it is given one bit.
        if (parent.size() <= 1) {
            for (int& length : lengths) {
                length = length != 0 ? 1 : 0;
            }
            return lengths;
        }
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            parent.push_back(SIZE_MAX);
            parent[a.index] = parent.size() - 1;
            parent[b.index] = parent.size() - 1;
            queue.push({a.weight + b.weight, parent.size() - 1});
        }
        int deepest = 0;
        for (int& length : lengths) {
            if (length == 0) {
                continue;
            }
            int depth = 0;
            for (auto node = static_cast<std::size_t>(-length - 1); parent[node] != SIZE_MAX;
                 node = parent[node]) {
                ++depth;
            }
            length = depth;
            deepest = std::max(deepest, depth);
        }
        if (deepest <= maxLength) {
            return lengths;
        }
        // Too deep: flatter frequencies give a shallower tree.
        for (std::uint32_t& frequency : frequencies) {
            // Rounding up keeps a used symbol at 1 or more, so no symbol loses its code: 5 becomes
            // 3, then 2, then 1.
            frequency = frequency > 0 ? (frequency + 1) / 2 : 0;
        }
    }
}

// Reducing at every step keeps both sums below 65521, so each fits its 16-bit half. Empty input
// gives 1; the single byte 97 gives 98 in both halves, 0x00620062.
std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// Empty input is valid: the block then holds only its end symbol, and the fixed form takes 3 + 7
// bits, or two bytes.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    const std::vector<Token> tokens = Matcher(data).tokens();
    // Codes of its own cost their description: a tiny stream is smaller with the fixed ones.
    std::vector<std::uint8_t> dynamic = block(tokens, dynamicBlock);
    std::vector<std::uint8_t> fixed = block(tokens, fixedBlock);
    // CMF 0x78 (deflate, 32 KiB window), FLG 0x01: (0x78 * 256 + 0x01) is a multiple of 31.
    std::vector<std::uint8_t> out = dynamic.size() < fixed.size() ? dynamic : fixed;
    out.insert(out.begin(), {0x78, 0x01});
    // The checksum covers the uncompressed input and is stored high byte first, unlike the bits of
    // the block.
    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((check >> shift) & 0xFFu));
    }
    return out;
}

}  // namespace artwork
