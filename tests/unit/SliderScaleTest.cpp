/*
 * Checks the rounding and text helpers behind the slider against tables of inputs and expected
 * results, where exact halves go to the even neighbour.
 */
#include "ui/SliderScale.h"

#include <gtest/gtest.h>

#include "app/Rounding.h"

namespace lumeno {
namespace {

TEST(Rounding, HalvesTiesToEven) {
    // Halving 221 gives 110.5 and so 110, while 223 gives 111.5 and so 112; -5 gives -2.5 and so
    // -2.
    const struct {
        std::int32_t n;
        std::int32_t half;
    } cases[] = {{220, 110}, {221, 110}, {223, 112}, {147, 74}, {146, 73},
                 {41, 20},   {43, 22},   {30, 15},   {-3, -2},  {-5, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Half(c.n), c.half) << c.n;
    }
}

TEST(SliderScale, LevelToPositionRoundsTiesToEven) {
    // Level 250 gives 25, so the conversion itself does not clamp to the slider's range.
    const struct {
        std::int32_t level;
        std::int32_t position;
    } cases[] = {{0, 0},   {5, 0},    {15, 2}, {25, 2},   {35, 4},  {37, 4},
                 {45, 4},  {50, 5},   {55, 6}, {65, 6},   {75, 8},  {85, 8},
                 {95, 10}, {100, 10}, {-5, 0}, {-15, -2}, {250, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelToPosition(c.level), c.position) << c.level;
    }
}

TEST(SliderScale, Texts) {
    EXPECT_EQ(PercentText(0), "0");
    EXPECT_EQ(LevelLabelText(4), "(40%)");
    EXPECT_EQ(LevelLabelText(10), "(100%)");
    EXPECT_EQ(TrayHintText(7), "Brightness: 70%");
    EXPECT_EQ(TrayHintText(0), "Brightness: 0%");
}

}  // namespace
}  // namespace lumeno
