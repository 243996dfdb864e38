#pragma once

// A backlight device's raw values and the panel's 10 % steps: the raw value each step writes and
// the step a raw value reads as. Levels read are always steps: the slider rounds a level to a
// step once more (halfway to even), and a level between steps would be rounded twice.

#include <cstdint>
#include <optional>

namespace lumeno::linux_backend {

struct BacklightScale {
    std::int64_t max = 0;  // max_brightness, above 0
    // A "raw" device (such as intel_backlight) drives the panel's controller directly: its 0 is
    // fully dark on many panels, so its 0 % is 1, the lowest lit value. Firmware and platform
    // devices keep 0 for their own lowest level.
    bool raw = false;
};

// Whether the device has a value of its own for each of the eleven steps (0, 10, ..., 100 %).
bool EveryStepHasAValue(const BacklightScale& scale);

// From this maximum up, every value reads as the same step on a raw device as on any other.
inline constexpr std::int64_t kTypeReadsAlikeFrom = 20;

// The step (0, 10, ..., 100) raw reads as: the maximum and beyond as 100 %; otherwise anything
// at or below the value 0 % writes as 0 %, a step's own value as that step, and any other value
// as the step nearest raw / max, halfway going to the even step as the slider rounds.
std::int32_t RawToPercent(std::int64_t raw, const BacklightScale& scale);

// The raw value to write for level percent, clamped to 0..100 and to the device's usable values.
// With at least eleven usable values every step has a value of its own, which reads back as
// that step. With fewer, some steps have none; such a step goes to the nearest value beyond it,
// seen from the level current (the device's value now) reads as, so that a press is never
// undone by the next read. Without current: the value nearest the level.
std::int64_t PercentToRaw(std::int32_t level, const BacklightScale& scale,
                          std::optional<std::int64_t> current = std::nullopt);

}  // namespace lumeno::linux_backend
