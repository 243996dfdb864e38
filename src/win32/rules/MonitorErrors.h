#pragma once

// What the user reads when a monitor does not do what DDC/CI asked: the reason in the
// program's words, with the system's code to look up.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>

namespace lumeno::win32 {

// "no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu (error
// 0xC0262582)"
std::string MonitorErrorText(std::uint32_t code);

}  // namespace lumeno::win32
