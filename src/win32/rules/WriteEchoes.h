#pragma once

// The program's own writes as WMI's brightness events tell them back. Every change of the
// level raises an event, the program's own WmiSetBrightness too, and during fast input (a held
// key, the wheel) those events come back after later writes: taken for changes made elsewhere
// they would pull the slider back to an older level. Events tell the levels in the order the
// display took them, so an event on the step of a write not yet told back echoes that write
// and tells back every earlier one; an event on no such step was a change made elsewhere, and
// the writes before it are waited for no longer (their events, if they come, tell the levels
// the display took after that change).

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <vector>

namespace lumeno::win32 {

class WriteEchoes {
  public:
    // A write of level is about to be made (its event may come before the write returns).
    void Writing(std::int32_t level);
    // That write failed: no event will tell it back.
    void WriteFailed(std::int32_t level);
    // An event told level: true when it echoes a write of the program, whose level the slider
    // shows already or has gone past.
    bool Echoes(std::int32_t level);
    void Clear() { pending_.clear(); }

  private:
    // Levels written and not yet told back, oldest first.
    std::vector<std::int32_t> pending_;
};

}  // namespace lumeno::win32
