/*
 * Pins the exact wording that MonitorErrorText gives for Windows error codes, by running a table
 * of codes and expected texts through it. Several codes share one sentence, and the number in
 * brackets still tells them apart.
 */
#include <gtest/gtest.h>

#include "rules/MonitorConfiguration.h"
#include "rules/MonitorErrors.h"

namespace lumeno::win32 {
namespace {

TEST(MonitorErrors, WhatTheUserReadsForEachCode) {
    // The graphics codes are expected in hexadecimal and the small system codes in decimal, as in
    // 0xC026258C against 1460. The last two rows have no sentence of their own and check the
    // general fallback.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA,
         "no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu (error "
         "0xC0262582)"},
        {kERROR_GRAPHICS_I2C_ERROR_RECEIVING_DATA,
         "no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu (error "
         "0xC0262583)"},
        {kERROR_GRAPHICS_DDCCI_VCP_NOT_SUPPORTED,
         "it does not offer its brightness over DDC/CI (error 0xC0262584)"},
        {kERROR_GRAPHICS_DDCCI_INVALID_DATA,
         "its answer over DDC/CI was garbled (error 0xC0262585)"},
        {0xC026258A, "its answer over DDC/CI was garbled (error 0xC026258A)"},
        {kERROR_GRAPHICS_DDCCI_INVALID_MESSAGE_CHECKSUM,
         "its answer over DDC/CI was garbled (error 0xC026258B)"},
        {kERROR_GRAPHICS_INVALID_PHYSICAL_MONITOR_HANDLE,
         "it is no longer connected (error 0xC026258C)"},
        {kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS, "it is no longer connected (error 0xC026258D)"},
        {kERROR_TIMEOUT, "no answer in time (error 1460)"},
        {kWAIT_TIMEOUT, "no answer in time (error 258)"},
        {0xC026258E, "DDC/CI failed (error 0xC026258E)"},
        {31, "DDC/CI failed (error 31)"},
    };
    for (const auto& [code, text] : cases) {
        // The failing code is printed in hexadecimal, since rows with the same sentence would
        // otherwise be hard to tell apart.
        EXPECT_EQ(MonitorErrorText(code), text) << std::hex << code;
    }
}

}  // namespace
}  // namespace lumeno::win32
