#include "tray/ScrollSteps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace lumeno::linux_tray {

ScrollHost HostOfProcess(std::string_view processName) {
    constexpr std::array<std::string_view, 2> kQtHosts = {"plasmashell", "lxqt-panel"};
    // "wrapper-2.0" runs xfce4-panel's plugins out of process; "gnome-shell" is the
    // AppIndicator extension.
    constexpr std::array<std::string_view, 5> kGtkHosts = {"xfce4-panel", "wrapper-2.0", "swaybar",
                                                           "waybar", "gnome-shell"};
    if (std::find(kQtHosts.begin(), kQtHosts.end(), processName) != kQtHosts.end()) {
        return ScrollHost::Qt;
    }
    if (std::find(kGtkHosts.begin(), kGtkHosts.end(), processName) != kGtkHosts.end()) {
        return ScrollHost::Gtk;
    }
    return ScrollHost::Unknown;
}

std::int32_t ScrollSteps::Add(std::int32_t delta, ScrollHost host, bool vertical,
                              std::chrono::milliseconds now) {
    if (!vertical || delta == 0) {
        return 0;
    }
    const auto magnitude = std::abs(static_cast<std::int64_t>(delta));
    const std::int32_t sign = delta > 0 ? 1 : -1;
    switch (host) {
        case ScrollHost::Qt:
            return AddEighths(delta);
        case ScrollHost::Gtk:
            return AddNotch(-sign, now);
        case ScrollHost::Unknown:
            return magnitude >= kEighthsPerNotch ? AddEighths(delta) : AddNotch(sign, now);
    }
    return 0;
}

std::int32_t ScrollSteps::AddEighths(std::int64_t eighths) {
    // A huge report is clamped, not overflowed.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() / 2;
    eighths = std::max(-kLimit, std::min(kLimit, eighths));
    // Turning the other way drops what was left of the last direction.
    if ((eighths > 0 && partial_ < 0) || (eighths < 0 && partial_ > 0)) {
        partial_ = 0;
    }
    const std::int64_t total = partial_ + eighths;
    partial_ = static_cast<std::int32_t>(total % kEighthsPerNotch);
    return static_cast<std::int32_t>(total / kEighthsPerNotch);
}

std::int32_t ScrollSteps::AddNotch(std::int32_t direction, std::chrono::milliseconds now) {
    // However large, a report counted in notches is one notch: a fast turn or a touchpad's
    // stream comes as many reports, which step once per notch time, not once each.
    if (lastNotch_ && direction == lastDirection_ && now - *lastNotch_ < kNotchTime) {
        return 0;
    }
    lastNotch_ = now;
    lastDirection_ = direction;
    partial_ = 0;
    return direction;
}

}  // namespace lumeno::linux_tray
