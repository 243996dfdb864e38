#pragma once

// One display's slider in the shown panel, driven as a hand does while the program's GUI thread
// is pinged: a thumb drag to the left end, then the Right arrow key held from 0 % to 100 %.
// What reached the display is read from the file that holds its raw level (a fake monitor's
// value, the fake backlight's brightness). Figures go to stdout as "name value" lines:
//   drag_stall_ms      the slowest ping answer from the press to a second after the release
//   drag_write_ms      from the release until the display's level changed
//   hold_steps         steps of the held key: the first press and its repeats, at the server's
//                      own repeat delay and rate (repeat_delay_ms, repeat_interval_ms)
//   hold_final_ms      from the last of them until the display holds its maximum
//   drag_from_clock_ms, drag_release_clock_ms, hold_from_clock_ms, hold_to_clock_ms
//                      the press and release of the drag, the key's first press and the moment
//                      the display held its maximum, in milliseconds of CLOCK_MONOTONIC, to
//                      find the display's calls meanwhile in a log

#include <cstddef>
#include <string>

#include "GuiPing.h"
#include "XSession.h"

namespace bench {

struct SliderTarget {
    std::size_t displays = 1;  // bands in the panel
    std::size_t band = 0;      // the band driven, 0 the first
    std::string levelFile;
    long maxRaw = 0;  // the raw level of 100 %
    int timeoutMs = 20000;
};

// False, said on stderr, when the panel or the display did not follow.
bool MeasureSlider(const SliderTarget& target, XSession& x, GuiPing& ping, Window panel);

}  // namespace bench
