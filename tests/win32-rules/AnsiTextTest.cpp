#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/AnsiText.h"
#include "ui/DisplayLines.h"

namespace lumeno::win32 {
namespace {

// GetCPInfo's lead bytes of code page 932 (Japanese), and of a single-byte code page.
constexpr std::array<std::uint8_t, 12> kJapaneseLeadBytes{0x81, 0x9F, 0xE0, 0xFC};
constexpr std::array<std::uint8_t, 12> kNoLeadBytes{};

// Shift-JIS: 表 (its second byte is '\'), 示, 日 and 本 (its second byte is '{').
constexpr const char* kHyo = "\x95\x5c";
constexpr const char* kJi = "\x8e\xa6";
constexpr const char* kNichi = "\x93\xfa";
constexpr const char* kHon = "\x96\x7b";

// The byte lengths of text's characters, one after the other.
std::vector<std::size_t> Characters(const std::string& text, const TextEncoding& encoding) {
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < text.size(); at += sizes.back()) {
        sizes.push_back(CharacterBytes(text, at, encoding));
    }
    return sizes;
}

TEST(AnsiText, CharactersOfTheSystemsCodePage) {
    const TextEncoding japanese = AnsiCodePageText(932, kJapaneseLeadBytes);
    const TextEncoding western = AnsiCodePageText(1252, kNoLeadBytes);
    const TextEncoding utf8 = AnsiCodePageText(kCP_UTF8, kNoLeadBytes);
    const struct {
        const TextEncoding& encoding;
        std::string text;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {japanese, std::string("A") + kHyo + kJi + "1", {1, 2, 2, 1}},
        {japanese, std::string(kNichi) + kHon + "\xb6\xd7", {2, 2, 1, 1}},  // half-width kana
        {japanese, std::string("A") + "\x93", {1, 1}},  // a lead byte at the end stands alone
        {western, "\xc4\x93\xfa\x96", {1, 1, 1, 1}},
        {utf8, "A\xc3\xa4\xe6\x97\xa5\xf0\x9f\x96\xa5", {1, 2, 3, 4}},  // A ä 日 🖥
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Characters(c.text, c.encoding), c.sizes) << c.text;
        EXPECT_FALSE(c.encoding.limitCountsCharacters);
    }
}

TEST(AnsiText, TheTooltipIsCutBetweenDoubleByteCharactersAndCountedInBytes) {
    const TextEncoding japanese = AnsiCodePageText(932, kJapaneseLeadBytes);
    // 表示表示 A: ten bytes, a character's second byte at every odd place.
    const std::string name = std::string(kHyo) + kJi + kHyo + kJi + " A";
    const struct {
        std::size_t limit;
        std::string text;
    } cases[] = {
        {22, name + ": 70%\nB: 40%"},
        // Names of eight: five bytes before the "...", two characters of four bytes.
        {19, std::string(kHyo) + kJi + "...: 70%\nB: 40%"},
        {18, std::string(kHyo) + "...: 70%\nB: 40%"},
    };
    for (const auto& c : cases) {
        const std::string text = DisplayLinesText({{name, "70%"}, {"B", "40%"}}, c.limit, japanese);
        EXPECT_EQ(text, c.text) << c.limit;
        EXPECT_LE(text.size(), c.limit);
    }
    // Past every shortening the end is cut, between characters too.
    EXPECT_EQ(DisplayLinesText({{std::string(kNichi) + kHon, "70%"}}, 3, japanese), kNichi);
}

}  // namespace
}  // namespace lumeno::win32
