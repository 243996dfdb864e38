#include "backend/Backlight.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

TEST(Backlight, PreferredDeviceIsListedLast) {
    TempFolder root;
    const struct {
        const char* name;
        const char* type;
    } devices[] = {{"acpi_video0", "firmware"},
                   {"intel_backlight", "raw"},
                   {"amdgpu_bl0", "raw"},
                   {"thinkpad_screen", "platform"},
                   {"mystery", "odd"}};
    for (const auto& d : devices) {
        WriteFile(root.Path() / d.name / "type", std::string(d.type) + "\n");
    }
    WriteFile(root.Path() / "stray-file", "not a device");

    std::vector<std::string> names;
    for (const BacklightDevice& device : ListBacklights(root.Path())) {
        names.push_back(device.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"mystery", "amdgpu_bl0", "intel_backlight",
                                               "thinkpad_screen", "acpi_video0"}));
}

TEST(Backlight, MissingRootListsNothing) {
    TempFolder root;
    EXPECT_TRUE(ListBacklights(root.Path() / "absent").empty());
}

TEST(Backlight, ParsesOnlyPlainDecimalNumbers) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {{"0", 0},
                 {"937", 937},
                 {"", std::nullopt},
                 {" 5", std::nullopt},
                 {"5 ", std::nullopt},
                 {"-1", std::nullopt},
                 {"12a", std::nullopt},
                 {"garbage", std::nullopt},
                 {"9999999999999999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRaw(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Backlight, PercentToRawRoundsHalfUpAndClamps) {
    const struct {
        std::int64_t level;
        std::int64_t max;
        std::int64_t raw;
    } cases[] = {{50, 255, 128}, {70, 937, 656},  {10, 7, 1}, {0, 255, 0}, {100, 255, 255},
                 {-10, 255, 0},  {150, 255, 255}, {5, 10, 1}, {4, 10, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PercentToRaw(c.level, c.max), c.raw) << c.level << " of " << c.max;
    }
}

TEST(Backlight, TenPercentStepsReadBackAsWritten) {
    for (const std::int64_t max : {10, 15, 24, 100, 120, 255, 937, 4882, 120000}) {
        for (std::int32_t level = 0; level <= 100; level += 10) {
            EXPECT_EQ(RawToPercent(PercentToRaw(level, max), max), level) << level << " of " << max;
        }
    }
}

TEST(Backlight, CoarseDevicesReadAStepThatWritesTheSameRawValue) {
    // With fewer raw values than steps, several steps share a raw value; reading must give one
    // of them, nearest the exact ratio, so that writing it back changes nothing.
    for (const std::int64_t max : {1, 3, 7}) {
        for (std::int64_t raw = 0; raw <= max; ++raw) {
            const std::int32_t percent = RawToPercent(raw, max);
            EXPECT_EQ(percent % 10, 0) << raw << " of " << max;
            EXPECT_EQ(PercentToRaw(percent, max), raw) << raw << " of " << max;
        }
    }
    EXPECT_EQ(RawToPercent(1, 7), 10);  // 14.3 % lies nearer 10 than 20
    EXPECT_EQ(RawToPercent(2, 7), 30);  // 28.6 %
}

TEST(Backlight, ValuesNoStepProducesReadAsTheRoundedRatio) {
    EXPECT_EQ(RawToPercent(100, 255), 39);
    EXPECT_EQ(RawToPercent(300, 255), 100);  // beyond the maximum
    EXPECT_EQ(RawToPercent(5, 0), 0);        // no usable maximum
}

}  // namespace
}  // namespace lumeno::linux_backend
