#pragma once

// A monitor's own brightness numbers (0..the maximum it reports) and percent.

#include <cstdint>

namespace lumeno {

// raw / maximum as a percent, rounded half to even and kept within 0..100. A maximum below 1
// reads as 0 %.
std::int32_t RawToPercent(std::int32_t raw, std::int32_t maximum);

// The raw value nearest to level percent of maximum (level kept within 0..100).
std::int32_t PercentToRaw(std::int32_t level, std::int32_t maximum);

}  // namespace lumeno
