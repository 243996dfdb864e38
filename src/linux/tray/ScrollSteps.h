#pragma once

// The wheel over the icon as brightness steps: one step per notch, partial notches added up.
// Hosts disagree on the units and the sign of a StatusNotifierItem's Scroll: Qt hosts (Plasma,
// LXQt) pass a wheel's angle in eighths of a degree, 120 a notch, positive away from the user;
// GTK hosts (xfce4-panel, swaybar, waybar) and GNOME Shell's AppIndicator extension pass whole
// notches, positive towards the user.

#include <cstdint>
#include <string_view>

namespace lumeno::linux_tray {

inline constexpr std::int32_t kEighthsPerNotch = 120;

enum class ScrollUnits {
    EighthsOfDegree,  // 120 a notch, positive away from the user
    Notches,          // 1 a notch, positive towards the user
};

// The units of the host process of that name (as /proc/PID/comm gives it).
ScrollUnits UnitsOfHost(std::string_view processName);

class ScrollSteps {
  public:
    // The steps a report asks for, positive brightening; a horizontal report asks for none.
    std::int32_t Add(std::int32_t delta, ScrollUnits units, bool vertical);

  private:
    std::int32_t partial_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace lumeno::linux_tray
