#include <gtest/gtest.h>

#include "display/MonitorScale.h"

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

}  // namespace
}  // namespace lumeno
