#pragma once

// The wheel over the icon as brightness steps: one step per notch, up brightening. Hosts
// disagree on the units and the sign of a StatusNotifierItem's Scroll: Qt hosts (Plasma, LXQt)
// pass a wheel's angle in eighths of a degree, 120 a notch, positive away from the user, and
// partial notches from high-resolution wheels; GTK hosts (xfce4-panel, swaybar, waybar) pass
// whole notches, positive towards the user; GNOME Shell's AppIndicator extension passes
// floor() of each smooth-scroll delta, so a wheel gives ±1 a notch and a touchpad a stream of
// -1 (any movement up) or 0 (a small movement down), one per event.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumeno::linux_tray {

inline constexpr std::int32_t kEighthsPerNotch = 120;
// Reports counted in notches take one step at most this often: about the time between notches
// of a wheel turned briskly, longer than between the events of a touchpad's stream.
inline constexpr std::chrono::milliseconds kNotchTime{100};

enum class ScrollHost {
    Qt,       // eighths of a degree, away from the user positive
    Gtk,      // notches, towards the user positive (GTK hosts and GNOME Shell)
    Unknown,  // a notch is 120 or, if less, the report itself; the sign is taken as given
};

// The kind of host behind a process of that name (as /proc/PID/comm gives it); the name is
// empty when the caller is not known.
ScrollHost HostOfProcess(std::string_view processName);

class ScrollSteps {
  public:
    // The steps a report asks for at that moment, positive brightening; a horizontal report
    // asks for none.
    std::int32_t Add(std::int32_t delta, ScrollHost host, bool vertical,
                     std::chrono::milliseconds now);

  private:
    std::int32_t AddEighths(std::int64_t eighths);
    std::int32_t AddNotch(std::int32_t direction, std::chrono::milliseconds now);

    std::int32_t partial_ = 0;  // eighths of a degree not yet a whole notch
    std::optional<std::chrono::milliseconds> lastNotch_;
    std::int32_t lastDirection_ = 0;
};

}  // namespace lumeno::linux_tray
