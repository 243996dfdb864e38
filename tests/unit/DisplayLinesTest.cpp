#include <gtest/gtest.h>

#include "ui/DisplayLines.h"

namespace lumeno {
namespace {

TEST(DisplayLines, OneLinePerDisplay) {
    EXPECT_EQ(DisplayLinesText({{"Built-in display", "70%"}, {"U2720Q", "not answering"}}, 127),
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
    const std::string text = DisplayLinesText(lines, 100);
    EXPECT_EQ(text.size(), 100u);  // one letter longer names would not fit
    EXPECT_EQ(text,
              "Built-in di...: 70%\nDELL U2723Q...: 40%\nDELL U2723Q...: not answering\n"
              "DELL U2723Q...: 100%\nVG27A: 5%");
    // Nothing can make it fit: the end is cut.
    EXPECT_EQ(DisplayLinesText(lines, 10).size(), 10u);
}

}  // namespace
}  // namespace lumeno
