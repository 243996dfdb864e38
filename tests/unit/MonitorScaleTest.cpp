#include <gtest/gtest.h>

#include "display/MonitorScale.h"
#include "ui/SliderScale.h"

namespace lumeno {
namespace {

TEST(MonitorScale, RawToPercentByTheReportedMaximum) {
    const struct {
        std::int32_t raw, maximum, percent;
    } cases[] = {
        {0, 100, 0},     {70, 100, 70},   {100, 100, 100}, {0, 255, 0}, {128, 255, 50},
        {26, 255, 10},   {255, 255, 100}, {5, 10, 50},     {1, 8, 12},  {3, 8, 38},
        {300, 255, 100}, {-4, 100, 0},    {40, 0, 0},      {40, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RawToPercent(c.raw, c.maximum), c.percent) << c.raw << "/" << c.maximum;
    }
}

TEST(MonitorScale, PercentToRawByTheReportedMaximum) {
    const struct {
        std::int32_t percent, maximum, raw;
    } cases[] = {
        {0, 100, 0},     {70, 100, 70}, {100, 100, 100}, {50, 255, 128},  {10, 255, 26},
        {100, 255, 255}, {30, 10, 3},   {50, 1, 0},      {150, 255, 255}, {-10, 255, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentToRaw(c.percent, c.maximum), c.raw) << c.percent << "%/" << c.maximum;
    }
}

TEST(MonitorScale, EveryStepSurvivesTheRoundTrip) {
    for (std::int32_t maximum : {10, 100, 255, 1000}) {
        for (std::int32_t level = 0; level <= 100; level += 10) {
            EXPECT_EQ(RawToPercent(PercentToRaw(level, maximum), maximum), level)
                << level << "% of " << maximum;
        }
    }
}

TEST(MonitorScale, AUsableMaximumIsOneToTwoBytes) {
    const struct {
        std::int32_t maximum;
        bool usable;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {100, true}, {65535, true}, {65536, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(UsableMaximum(c.maximum), c.usable) << c.maximum;
    }
}

TEST(MonitorScale, EveryMaximumSpansTheStepsInOrderAndFromTwelveOnEachStepHasAValueOfItsOwn) {
    for (std::int32_t maximum = 1; maximum <= kLargestMonitorMaximum; ++maximum) {
        std::int32_t previous = 0;
        for (std::int32_t step = 0; step <= 10; ++step) {
            const std::int32_t raw = PercentToRaw(step * 10, maximum);
            ASSERT_GE(raw, previous) << step << " of " << maximum;
            previous = raw;
            // Below 12 some steps share a value or read as a neighbour: the level asked for
            // stands in for them (LevelOfRaw). From 12 on a step's value reads as the step even
            // without it, after a restart too.
            if (maximum >= 12 || maximum == 10) {
                ASSERT_EQ(LevelToPosition(RawToPercent(raw, maximum)), step)
                    << step << " of " << maximum;
            }
        }
        ASSERT_EQ(PercentToRaw(0, maximum), 0) << maximum;
        ASSERT_EQ(previous, maximum);
    }
}

TEST(MonitorScale, TheLevelAskedForStandsWhileTheMonitorHoldsItsValue) {
    const AskedLevel half{50, 2, 5};  // 50 % of 5 writes 2, which alone reads as 40 %
    const struct {
        std::int32_t raw, maximum;
        std::optional<AskedLevel> asked;
        std::int32_t level;
    } cases[] = {
        {2, 5, half, 50},          // still holding what was written
        {2, 5, std::nullopt, 40},  // nothing asked since the start
        {3, 5, half, 60},          // changed with the monitor's own buttons
        {2, 10, half, 20},         // the maximum changed under it
        {70, 100, AskedLevel{70, 70, 100}, 70},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelOfRaw(c.raw, c.maximum, c.asked), c.level) << c.raw << "/" << c.maximum;
    }
}

}  // namespace
}  // namespace lumeno
