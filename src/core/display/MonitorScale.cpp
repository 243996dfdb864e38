/*
 * Converts between a monitor's raw values and percent, multiplying in 64 bits so that no 32-bit
 * input overflows.
 */
#include "display/MonitorScale.h"

#include <algorithm>

#include "app/Rounding.h"

namespace lumeno {

bool UsableMaximum(std::int32_t maximum) {
    return maximum >= 1 && maximum <= kLargestMonitorMaximum;
}

std::int32_t RawToPercent(std::int32_t raw, std::int32_t maximum) {
    if (maximum < 1) {
        return 0;
    }
    const std::int64_t percent = DivideRoundHalfEven(std::int64_t{raw} * 100, maximum);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, 0, 100));
}

std::int32_t PercentToRaw(std::int32_t level, std::int32_t maximum) {
    const std::int64_t percent = std::clamp(level, 0, 100);
    // Level 50 of maximum 255 gives 127.5, rounded to the even 128; a negative maximum gives 0.
    return static_cast<std::int32_t>(DivideRoundHalfEven(percent * std::max(maximum, 0), 100));
}

std::int32_t LevelOfRaw(std::int32_t raw, std::int32_t maximum,
                        const std::optional<AskedLevel>& asked) {
    // With maximum 5, level 50 is written as raw 2, which alone would read back as 40.
    if (asked && asked->raw == raw && asked->maximum == maximum) {
        return asked->level;
    }
    return RawToPercent(raw, maximum);
}

}  // namespace lumeno
