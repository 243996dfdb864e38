#include "backend/BacklightScale.h"

#include <algorithm>

#include "app/Rounding.h"

namespace lumeno::linux_backend {

namespace {

constexpr std::int32_t kSteps = 11;  // 0, 10, ..., 100 %

std::int64_t RoundHalfUp(std::int64_t numerator, std::int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

std::int64_t Lowest(const BacklightScale& scale) {
    return scale.raw ? std::min<std::int64_t>(1, scale.max) : 0;
}

// On a device with a value for every step: the value nearest the level, kept one above the
// previous step's at least, which only matters at the bottom of a raw device with few values.
std::int64_t OwnValue(std::int32_t level, const BacklightScale& scale) {
    return std::max(RoundHalfUp(level * scale.max, 100), Lowest(scale) + level / 10);
}

std::int32_t NearestStep(std::int64_t raw, const BacklightScale& scale) {
    return static_cast<std::int32_t>(10 * DivideRoundHalfEven(10 * raw, scale.max));
}

}  // namespace

bool EveryStepHasAValue(const BacklightScale& scale) {
    return scale.max - Lowest(scale) + 1 >= kSteps;
}

std::int32_t RawToPercent(std::int64_t raw, const BacklightScale& scale) {
    if (scale.max <= 0) {
        return 0;
    }
    // The maximum first: on an on/off backlight (a raw device of maximum 1) the one lit value
    // is full brightness.
    if (raw >= scale.max) {
        return 100;
    }
    if (raw <= Lowest(scale)) {
        return 0;
    }
    if (EveryStepHasAValue(scale)) {
        for (std::int32_t step = 0; step <= 100; step += 10) {
            if (OwnValue(step, scale) == raw) {
                return step;
            }
        }
    }
    return NearestStep(raw, scale);
}

std::int64_t PercentToRaw(std::int32_t level, const BacklightScale& scale,
                          std::optional<std::int64_t> current) {
    if (scale.max <= 0) {
        return 0;
    }
    level = std::clamp(level, 0, 100);
    const std::int64_t lowest = Lowest(scale);
    if (EveryStepHasAValue(scale)) {
        return std::min(OwnValue(level, scale), scale.max);
    }
    // Fewer than eleven values: each reads as a step of its own (they lie more than 10 % apart).
    for (std::int64_t raw = lowest; raw <= scale.max; ++raw) {
        if (RawToPercent(raw, scale) == level) {
            return raw;
        }
    }
    if (!current) {
        return std::clamp(RoundHalfUp(level * scale.max, 100), lowest, scale.max);
    }
    if (level > RawToPercent(*current, scale)) {
        std::int64_t raw = lowest;
        while (raw < scale.max && RawToPercent(raw, scale) < level) {
            ++raw;
        }
        return raw;
    }
    std::int64_t raw = scale.max;
    while (raw > lowest && RawToPercent(raw, scale) > level) {
        --raw;
    }
    return raw;
}

}  // namespace lumeno::linux_backend
