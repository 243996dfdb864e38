/*
 * Checks the order in which devices are listed from a folder tree and which texts count as raw
 * values. Both functions answer bad input with an empty result and not an exception: no devices
 * for a missing root, no value for a malformed number.
 */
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
    // Only the type file is written, so listing must work for a device whose brightness files are
    // absent.
    for (const auto& d : devices) {
        WriteFile(root.Path() / d.name / "type", std::string(d.type) + "\n");
    }
    // A plain file beside the device folders must not be listed as a device.
    WriteFile(root.Path() / "stray-file", "not a device");

    std::vector<std::string> names;
    for (const BacklightDevice& device : ListBacklights(root.Path())) {
        names.push_back(device.name);
    }
    // From least to most preferred: an unknown type, raw, platform, firmware. The two raw devices
    // are in order of name, although they were created the other way round.
    EXPECT_EQ(names, (std::vector<std::string>{"mystery", "amdgpu_bl0", "intel_backlight",
                                               "thinkpad_screen", "acpi_video0"}));
}

TEST(Backlight, MissingRootListsNothing) {
    TempFolder root;
    EXPECT_TRUE(ListBacklights(root.Path() / "absent").empty());
}

// Blanks and signs are refused, not skipped, and a number too large for 64 bits gives no value
// instead of a clamped one.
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

}  // namespace
}  // namespace lumeno::linux_backend
