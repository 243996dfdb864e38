/*
 * Looks through a device folder for i2c bus nodes and sums up whether the user may open one, then
 * words the result for the user. The check goes by names and access rights and opens no bus
 * itself.
 */
#include "backend/I2cBuses.h"

#include <unistd.h>

#include <system_error>

namespace lumeno::linux_backend {
namespace {

// At least one digit must follow the prefix, and nothing else: "i2c-12" passes, "i2c-" and
// "i2c-dev" do not.
bool IsBusNode(const std::string& name) {
    constexpr std::string_view prefix = "i2c-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

bool MayReadAndWrite(const std::filesystem::path& node) {
    return ::access(node.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

I2cAccess CheckI2cBuses(const std::filesystem::path& dev,
                        const std::function<bool(const std::filesystem::path&)>& mayOpen) {
    bool anyBus = false;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and so counts as NoBuses.
    for (const auto& entry : std::filesystem::directory_iterator(dev, error)) {
        if (!IsBusNode(entry.path().filename().string())) {
            continue;
        }
        anyBus = true;
        // One usable bus settles the answer; NoPermission needs the whole folder to have been
        // looked through.
        if (mayOpen ? mayOpen(entry.path()) : MayReadAndWrite(entry.path())) {
            return I2cAccess::Usable;
        }
    }
    return anyBus ? I2cAccess::NoPermission : I2cAccess::NoBuses;
}

std::string I2cUnreachableLine(I2cAccess access) {
    switch (access) {
        case I2cAccess::NoBuses:
            return "external monitors are not reachable: no i2c buses (/dev/i2c-*); "
                   "load the i2c-dev module to set them";
        case I2cAccess::NoPermission:
            return "external monitors are not reachable: no permission to open /dev/i2c-*; "
                   "install ddcutil, whose access rule lets the user at the seat open them";
        case I2cAccess::Usable:
            break;
    }
    return {};
}

}  // namespace lumeno::linux_backend
