#pragma once

// The i2c buses external monitors are reached through: /dev/i2c-N, which exist only while the
// kernel's i2c-dev module is loaded, and which the user at the seat may open once an access
// rule grants it (Debian's ddcutil package ships one).

#include <filesystem>
#include <functional>
#include <string>

namespace lumeno::linux_backend {

enum class I2cAccess {
    Usable,        // at least one bus may be opened
    NoBuses,       // no /dev/i2c-N at all
    NoPermission,  // buses, none of which this user may open
};

// mayOpen says whether the user may read and write a node; by default access(2) says.
I2cAccess CheckI2cBuses(const std::filesystem::path& dev = "/dev",
                        const std::function<bool(const std::filesystem::path&)>& mayOpen = {});

// What the program says on stderr, once, when monitors cannot be reached; empty when they can.
std::string I2cUnreachableLine(I2cAccess access);

}  // namespace lumeno::linux_backend
