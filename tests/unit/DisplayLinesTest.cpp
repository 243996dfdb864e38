#include <gtest/gtest.h>

#include "ui/DisplayLines.h"

namespace lumeno {
namespace {

const TextEncoding utf8;

TEST(DisplayLines, OneLinePerDisplay) {
    EXPECT_EQ(
        DisplayLinesText({{"Built-in display", "70%"}, {"U2720Q", "not answering"}}, 127, utf8),
        "Built-in display: 70%\nU2720Q: not answering");
}

TEST(DisplayLines, TooLongTheLongestNamesAreShortenedAndEveryStateStays) {
    const std::vector<DisplayLine> lines = {
        {"Built-in display", "70%"},
        {"DELL U2723QE (DP-1)", "40%"},
        {"DELL U2723QE (DP-2)", "not answering"},
        {"DELL U2723QE (HDMI-A-1)", "100%"},
        {"VG27A", "5%"},
    };
    const std::string text = DisplayLinesText(lines, 100, utf8);
    EXPECT_EQ(text.size(), 100u);  // one letter longer names would not fit
    EXPECT_EQ(text,
              "Built-in di...: 70%\nDELL U2723Q...: 40%\nDELL U2723Q...: not answering\n"
              "DELL U2723Q...: 100%\nVG27A: 5%");
    // Nothing can make it fit: the end is cut.
    EXPECT_EQ(DisplayLinesText(lines, 10, utf8).size(), 10u);
}

TEST(DisplayLines, Utf8NamesAreCountedAndCutInCharacters) {
    const struct {
        std::vector<DisplayLine> lines;
        std::size_t limit;
        std::string text;
    } cases[] = {
        // Fits in characters, not in bytes: nothing shortened.
        {{{"Größe", "70%"}, {"日本語モニター", "40%"}}, 24, "Größe: 70%\n日本語モニター: 40%"},
        // Shortened: whole characters kept before the "...".
        {{{"ÄÖÜ Monitor", "70%"}, {"日本語モニター", "40%"}}, 20, "Ä...: 70%\n日...: 40%"},
        {{{"ÄÖÜ Monitor", "70%"}, {"日本語モニター", "40%"}}, 23, "ÄÖÜ...: 70%\n日本語...: 40%"},
        // Past every shortening the end is cut, between characters too.
        {{{"日本語", "70%"}}, 2, "日本"},
        {{{"🖥🖥🖥", "70%"}}, 1, "🖥"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayLinesText(c.lines, c.limit, utf8), c.text) << c.limit;
    }
}

}  // namespace
}  // namespace lumeno
