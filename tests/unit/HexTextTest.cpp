/*
 * Checks HexText against a table of values. The digit count is a minimum: 0x4A2F10 with 8 gains
 * two leading zeros, while 0xAB with 1 keeps both digits. Zero with a minimum of 0 yields no
 * digits.
 */
#include "app/HexText.h"

#include <gtest/gtest.h>

namespace lumeno {
namespace {

TEST(HexText, UpperCaseDigitsPaddedToTheLeastCount) {
    const struct {
        std::uint64_t value;
        std::size_t digits;
        const char* text;
    } cases[] = {{0, 8, "00000000"},
                 {0x4A2F10, 8, "004A2F10"},
                 {0x80041002, 8, "80041002"},
                 {0xC0262582, 8, "C0262582"},
                 // An address of a 64-bit program keeps every digit.
                 {0x140001A2F, 8, "140001A2F"},
                 {0xFFFFFFFFFFFFFFFF, 8, "FFFFFFFFFFFFFFFF"},
                 {0xAB, 1, "AB"},
                 {0, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexText(c.value, c.digits), c.text);
    }
}

}  // namespace
}  // namespace lumeno
