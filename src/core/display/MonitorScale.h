#pragma once

// A monitor's own brightness numbers (0..the maximum it reports) and percent.

#include <cstdint>
#include <optional>

namespace lumeno {

// The largest maximum a monitor can report: DDC/CI carries a value in two bytes.
inline constexpr std::int32_t kLargestMonitorMaximum = 0xFFFF;

// Whether a monitor can be set by the maximum it reports (1..kLargestMonitorMaximum). With a
// maximum of 0 every level would write 0, the monitor's darkest.
bool UsableMaximum(std::int32_t maximum);

// raw / maximum as a percent, rounded half to even and kept within 0..100. A maximum below 1
// reads as 0 %.
std::int32_t RawToPercent(std::int32_t raw, std::int32_t maximum);

// The raw value nearest to level percent of maximum (level kept within 0..100).
std::int32_t PercentToRaw(std::int32_t level, std::int32_t maximum);

// The level a monitor was last asked for, and the raw value written for it by that maximum.
struct AskedLevel {
    std::int32_t level = 0;
    std::int32_t raw = 0;
    std::int32_t maximum = 0;
};

// The level a monitor holding raw (of maximum) is at: the level last asked for while the monitor
// still holds the raw value written for it, else raw as a percent. A monitor with fewer values
// than the panel's eleven steps writes one value for two neighbouring steps, and below a
// maximum of 12 rounding twice (raw to percent, percent to step) reads some step's own value as
// its neighbour: without the level asked for, that step would read back as another, and
// Brighten or Dim from there would stick.
std::int32_t LevelOfRaw(std::int32_t raw, std::int32_t maximum,
                        const std::optional<AskedLevel>& asked);

}  // namespace lumeno
