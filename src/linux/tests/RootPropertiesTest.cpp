/*
 * Checks the decoding of root window and strut properties, which arrive as lists of long, into
 * work areas and struts. Values are first reduced to unsigned 32 bits; rectangles are then built
 * from position and size, with entries that are short, empty or out of range rejected. The cases
 * mix sound lists with broken ones, since the lists come from other programs.
 */
#include "backend/RootProperties.h"

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

constexpr long kAllOnes = 4294967295L;  // 0xFFFFFFFF as Xlib hands it over unextended

TEST(RootProperties, ItemsAreTheUnsigned32BitValuesWhateverTheSignExtension) {
    // Only the low 32 bits count: -1 and kAllOnes give the same value, and 0x1234567890 loses its
    // leading 0x12.
    EXPECT_EQ(Items({0, 1, kAllOnes, -1, 0x1234567890L}),
              (std::vector<std::uint32_t>{0, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x34567890u}));
    EXPECT_EQ(Item({7}, 0), 7u);
    EXPECT_FALSE(Item({7}, 1));
    EXPECT_FALSE(Item({}, 0));
}

TEST(RootProperties, CurrentWorkAreaChecksTheDesktopIndexAndTheEntry) {
    // Two desktops of four items each: x, y, width, height. The second reaches down to 24 + 744 =
    // 768.
    const std::vector<long> two{0, 0, 1366, 736, 0, 24, 1366, 744};
    // Index 0x40000000 times four is 2^32, which is 0 in 32-bit arithmetic and would wrongly pick
    // the first desktop. A missing index means the first desktop, while an index past the list
    // gives nothing.
    const struct {
        const char* what;
        std::vector<long> area;
        std::vector<long> current;
        std::optional<Rect> expected;
    } cases[] = {
        {"first desktop", two, {0}, Rect{0, 0, 1366, 736}},
        {"second desktop", two, {1}, Rect{0, 24, 1366, 768}},
        {"no current desktop: the first", two, {}, Rect{0, 0, 1366, 736}},
        {"a desktop past the list", two, {2}, std::nullopt},
        {"_NET_CURRENT_DESKTOP = 4294967295", two, {kAllOnes}, std::nullopt},
        {"the same sign-extended", two, {-1}, std::nullopt},
        {"index whose four items wrap in 32 bits", two, {0x40000000L}, std::nullopt},
        {"no work area", {}, {0}, std::nullopt},
        {"a short work area", {0, 0, 1366}, {0}, std::nullopt},
        {"the current desktop's entry cut short",
         {0, 0, 1366, 736, 0, 24, 1366},
         {1},
         std::nullopt},
        {"empty", {0, 0, 0, 736}, {0}, std::nullopt},
        {"a width beyond 32-bit coordinates", {10, 0, kAllOnes, 736}, {0}, std::nullopt},
        {"the same sign-extended", {10, 0, -1, 736}, {0}, std::nullopt},
        {"x beyond 32-bit coordinates", {kAllOnes, 0, 100, 736}, {0}, std::nullopt},
        {"a second monitor's offset", {1920, 0, 1366, 744}, {0}, Rect{1920, 0, 3286, 744}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrentWorkArea(c.area, c.current), c.expected) << c.what;
    }
}

TEST(RootProperties, WorkAreasPerMonitorTakeEachCompleteEntry) {
    // As GNOME publishes them: the primary monitor with the top bar, a second one beside it.
    EXPECT_EQ(WorkAreasPerMonitor({0, 32, 1920, 1048, 1920, 0, 1366, 768}),
              (std::vector<Rect>{{0, 32, 1920, 1080}, {1920, 0, 3286, 768}}));
    EXPECT_EQ(WorkAreasPerMonitor({0, 32, 1920, 1048, 1920, 0}),  // the second cut short
              (std::vector<Rect>{{0, 32, 1920, 1080}}));
    // A bad entry is skipped without ending the list, so the sound third one is still found.
    EXPECT_EQ(WorkAreasPerMonitor({0, 0, 0, 768, 10, 0, -1, 768, 0, 32, 1920, 1048}),
              (std::vector<Rect>{{0, 32, 1920, 1080}}));  // empty, beyond 32 bits, sound
    EXPECT_TRUE(WorkAreasPerMonitor({}).empty());
}

TEST(RootProperties, StrutsComeFromThePartialFormOrElseThePlainOne) {
    const Rect root{0, 0, 3286, 1080};
    const std::vector<long> none;
    // The partial form has four depths (left, right, top, bottom), then a start and an end for
    // each in the same order. Ends are inclusive: the first case has depth 32 and span 0 to 1365,
    // giving x from 0 to 1366 and y from 1080 - 32 = 1048. With 11 items instead of 12 the plain
    // form is used. In the case with spans beyond the root, the top span is cut at 3286, while the
    // bottom one starts outside and is dropped.
    const struct {
        const char* what;
        std::vector<long> partial;
        std::vector<long> plain;
        std::vector<Strut> expected;
    } cases[] = {
        {"bottom of the left monitor",
         {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 1365},
         none,
         {{Edge::Bottom, {0, 1048, 1366, 1080}}}},
        {"left and top at once",
         {48, 0, 24, 0, 100, 899, 0, 0, 1366, 3285, 0, 0},
         none,
         {{Edge::Left, {0, 100, 48, 900}}, {Edge::Top, {1366, 0, 3286, 24}}}},
        {"right edge",
         {0, 40, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0},
         none,
         {{Edge::Right, {3246, 0, 3286, 1080}}}},
        {"the partial form wins over the plain one",
         {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 99},
         {0, 0, 0, 64},
         {{Edge::Bottom, {0, 1048, 100, 1080}}}},
        {"plain: along the whole edge",
         none,
         {0, 0, 0, 64},
         {{Edge::Bottom, {0, 1016, 3286, 1080}}}},
        {"a partial form cut short counts as none",
         {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 30, 0},
         {{Edge::Top, {0, 0, 3286, 30}}}},
        {"a reversed span is left out", {0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 1365, 0}, none, {}},
        {"a depth beyond the root is clipped to it",
         {0, 0, 0, kAllOnes, 0, 0, 0, 0, 0, 0, 0, 9},
         none,
         {{Edge::Bottom, {0, 0, 10, 1080}}}},
        {"a span beyond the root is clipped or left out",
         {0, 0, 20, 30, 0, 0, 0, 0, 3000, kAllOnes, kAllOnes - 1, kAllOnes},
         none,
         {{Edge::Top, {3000, 0, 3286, 20}}}},
        {"nothing reserved", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {}},
        {"a plain form cut short", none, {0, 0, 30}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<Strut> struts = StrutsOf(c.partial, c.plain, root);
        // Must stop here on a mismatch, as the loop reads both lists by the same index; it also
        // fixes the order, left before top.
        ASSERT_EQ(struts.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < struts.size(); ++i) {
            EXPECT_EQ(struts[i].edge, c.expected[i].edge) << c.what;
            EXPECT_EQ(struts[i].rect, c.expected[i].rect) << c.what;
        }
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
