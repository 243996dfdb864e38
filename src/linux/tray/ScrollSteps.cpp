#include "tray/ScrollSteps.h"

#include <algorithm>
#include <array>
#include <limits>

namespace lumeno::linux_tray {

ScrollUnits UnitsOfHost(std::string_view processName) {
    // "wrapper-2.0" runs xfce4-panel's plugins out of process; "gnome-shell" is the
    // AppIndicator extension, which passes Clutter's smooth delta.
    constexpr std::array<std::string_view, 5> kNotchHosts = {"xfce4-panel", "wrapper-2.0",
                                                             "swaybar", "waybar", "gnome-shell"};
    for (const std::string_view host : kNotchHosts) {
        if (processName == host) {
            return ScrollUnits::Notches;
        }
    }
    return ScrollUnits::EighthsOfDegree;
}

std::int32_t ScrollSteps::Add(std::int32_t delta, ScrollUnits units, bool vertical) {
    if (!vertical || delta == 0) {
        return 0;
    }
    // In eighths, away from the user positive; a huge report is clamped, not overflowed.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() / 2;
    std::int64_t eighths = units == ScrollUnits::Notches
                               ? -static_cast<std::int64_t>(delta) * kEighthsPerNotch
                               : static_cast<std::int64_t>(delta);
    eighths = std::max(-kLimit, std::min(kLimit, eighths));
    // Turning the other way drops what was left of the last direction.
    if ((eighths > 0 && partial_ < 0) || (eighths < 0 && partial_ > 0)) {
        partial_ = 0;
    }
    const std::int64_t total = partial_ + eighths;
    const auto steps = static_cast<std::int32_t>(total / kEighthsPerNotch);
    partial_ = static_cast<std::int32_t>(total % kEighthsPerNotch);
    return steps;
}

}  // namespace lumeno::linux_tray
