#include "backend/BacklightScale.h"

#include <gtest/gtest.h>

#include "ui/SliderScale.h"

namespace lumeno::linux_backend {
namespace {

constexpr BacklightScale Firmware(std::int64_t max) {
    return {max, false};
}
constexpr BacklightScale Raw(std::int64_t max) {
    return {max, true};
}

// What the slider and the tooltip show for a raw value: the core rounds the level read once
// more.
std::int32_t Shown(std::int64_t raw, const BacklightScale& scale) {
    return PositionToLevel(LevelToPosition(RawToPercent(raw, scale)));
}

std::string Describe(const BacklightScale& scale) {
    return (scale.raw ? "raw device, max " : "firmware device, max ") + std::to_string(scale.max);
}

TEST(BacklightScale, PercentToRawRoundsHalfUpAndClamps) {
    const struct {
        std::int32_t level;
        std::int64_t max;
        std::int64_t raw;
    } cases[] = {{50, 255, 128}, {70, 937, 656},  {10, 7, 1}, {0, 255, 0}, {100, 255, 255},
                 {-10, 255, 0},  {150, 255, 255}, {5, 10, 1}, {4, 10, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PercentToRaw(c.level, Firmware(c.max)), c.raw) << c.level << " of " << c.max;
    }
}

TEST(BacklightScale, EveryStepHasItsOwnValueWhereTheDeviceHasElevenOrMore) {
    // A raw device's 0 is fully dark on many panels: its 0 % is 1, its lowest lit value, also
    // where rounding alone would give several steps the value 1 (max 11 to 19).
    for (const bool raw : {false, true}) {
        for (const std::int64_t max :
             {10, 11, 12, 14, 15, 19, 20, 24, 100, 120, 255, 937, 4882, 120000}) {
            const BacklightScale scale{max, raw};
            if (raw && max < 11) {
                continue;  // ten lit values for eleven steps
            }
            std::int64_t previous = -1;
            for (std::int32_t level = 0; level <= 100; level += 10) {
                const std::int64_t value = PercentToRaw(level, scale);
                EXPECT_GT(value, previous) << level << " % on a " << Describe(scale);
                EXPECT_EQ(RawToPercent(value, scale), level)
                    << level << " % on a " << Describe(scale);
                previous = value;
            }
            EXPECT_EQ(PercentToRaw(0, scale), raw ? 1 : 0) << Describe(scale);
            EXPECT_EQ(PercentToRaw(100, scale), max) << Describe(scale);
        }
    }
}

TEST(BacklightScale, ARawDeviceIsNeverWrittenZero) {
    for (const std::int64_t max : {1, 2, 7, 10, 15, 255, 937}) {
        for (const std::int32_t level : {-30, 0, 4, 10}) {
            for (const std::optional<std::int64_t> current :
                 {std::optional<std::int64_t>(), std::optional<std::int64_t>(0),
                  std::optional<std::int64_t>(max)}) {
                EXPECT_GE(PercentToRaw(level, Raw(max), current), 1)
                    << level << " % of " << max << " from " << current.value_or(-1);
            }
        }
    }
    EXPECT_EQ(PercentToRaw(0, Firmware(937)), 0);  // a firmware device keeps its own 0
}

TEST(BacklightScale, FromTwentyValuesUpTheTypeChangesNoReading) {
    // What lets a refresh skip reading the type; below, it does change readings.
    for (std::int64_t max = kTypeReadsAlikeFrom; max <= 400; ++max) {
        for (std::int64_t raw = 0; raw <= max + 1; ++raw) {
            ASSERT_EQ(RawToPercent(raw, Raw(max)), RawToPercent(raw, Firmware(max)))
                << raw << " of " << max;
        }
    }
    EXPECT_NE(RawToPercent(1, Raw(kTypeReadsAlikeFrom - 1)),
              RawToPercent(1, Firmware(kTypeReadsAlikeFrom - 1)));
}

TEST(BacklightScale, ALevelSetElsewhereShowsItsNearestStep) {
    const struct {
        std::int64_t raw;
        BacklightScale scale;
        std::int32_t shown;
    } cases[] = {
        {13, Firmware(255), 10},   // 5.1 %
        {115, Firmware(255), 50},  // 45.1 %
        {100, Firmware(255), 40},  // 39.2 %
        {127, Firmware(255), 50},  // 49.8 %
        {12, Firmware(255), 0},    // 4.7 %
        {38, Firmware(255), 10},   // 14.9 %
        {1, Firmware(20), 0},      // 5 % exactly: halfway, to the even step as the slider rounds
        {3, Firmware(20), 20},     // 15 % exactly
        {13, Raw(255), 10},        {1, Raw(255), 0}, {0, Raw(255), 0},  // switched dark elsewhere
        {346, Firmware(937), 40},                                       // 36.9 %
        {300, Firmware(255), 100},                                      // beyond the maximum
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.raw, c.scale), c.shown) << c.raw << " on a " << Describe(c.scale);
        // Levels read are steps already: the slider's own rounding changes nothing.
        EXPECT_EQ(RawToPercent(c.raw, c.scale), c.shown) << c.raw << " on a " << Describe(c.scale);
    }
    EXPECT_EQ(RawToPercent(5, Firmware(0)), 0);  // no usable maximum
}

TEST(BacklightScale, OnACoarseDeviceAPressIsNeverUndoneByTheNextRead) {
    // Fewer values than steps: from any value, brighten and dim (one step, or a page of five)
    // write a value that reads at or beyond the level asked for, never back where it was. (An
    // on/off backlight, a raw device of maximum 1, has one lit value: nothing to step through.)
    for (const bool raw : {false, true}) {
        for (std::int64_t max = raw ? 2 : 1; max <= (raw ? 10 : 9); ++max) {
            const BacklightScale scale{max, raw};
            for (std::int64_t current = 0; current <= max; ++current) {
                const std::int32_t shown = Shown(current, scale);
                for (const std::int32_t steps : {1, 5}) {
                    const std::string where = std::to_string(current) + " on a " + Describe(scale) +
                                              ", " + std::to_string(steps);
                    const std::int32_t up = std::min(shown + 10 * steps, 100);
                    if (up > shown) {
                        EXPECT_GE(Shown(PercentToRaw(up, scale, current), scale), up)
                            << "brighten from " << where;
                    }
                    const std::int32_t down = std::max(shown - 10 * steps, 0);
                    if (down < shown) {
                        EXPECT_LE(Shown(PercentToRaw(down, scale, current), scale), down)
                            << "dim from " << where;
                    }
                }
            }
        }
    }
}

TEST(BacklightScale, CoarseDevicesReadAStepThatWritesTheSameRawValue) {
    // Reading, then writing what was read, changes nothing.
    for (const bool raw : {false, true}) {
        for (const std::int64_t max : {1, 3, 7}) {
            const BacklightScale scale{max, raw};
            for (std::int64_t value = raw ? 1 : 0; value <= max; ++value) {
                const std::int32_t percent = RawToPercent(value, scale);
                EXPECT_EQ(percent % 10, 0) << value << " on a " << Describe(scale);
                EXPECT_EQ(PercentToRaw(percent, scale, value), value)
                    << value << " on a " << Describe(scale);
            }
        }
    }
    EXPECT_EQ(RawToPercent(1, Firmware(7)), 10);  // 14.3 % lies nearer 10 than 20
    EXPECT_EQ(RawToPercent(2, Firmware(7)), 30);  // 28.6 %
    EXPECT_EQ(RawToPercent(1, Raw(7)), 0);        // the lowest lit value is 0 %
    EXPECT_EQ(RawToPercent(1, Raw(1)), 100);      // an on/off backlight's one lit value is full
    EXPECT_EQ(PercentToRaw(0, Raw(1), 1), 1);     // and stays lit
}

}  // namespace
}  // namespace lumeno::linux_backend
