/*
 * Finds the display connector that an i2c bus number belongs to by walking the entries of a DRM
 * class folder. ConnectorEntryOfBus does the search, with ConnectorName to pick out connectors,
 * and ConnectorOfBus takes the card off its answer. A folder that cannot be opened gives an empty
 * string.
 */
#include "backend/DrmConnectors.h"

#include <system_error>

namespace lumeno::linux_backend {

std::string ConnectorName(const std::string& entry) {
    if (entry.compare(0, 4, "card") != 0) {
        return {};
    }
    const std::size_t dash = entry.find('-');
    // Digits must fill the space between "card" and the first dash, and something must follow it:
    // card0-DP-1 passes, card-DP-1, cardX-DP-1 and card0- do not.
    if (dash == std::string::npos || dash == 4 ||
        entry.find_first_not_of("0123456789", 4) != dash || dash + 1 == entry.size()) {
        return {};
    }
    return entry.substr(dash + 1);
}

std::string ConnectorOfBus(int bus, const std::filesystem::path& drm) {
    return ConnectorName(ConnectorEntryOfBus(bus, drm));
}

std::string ConnectorEntryOfBus(int bus, const std::filesystem::path& drm) {
    const std::string adapter = "i2c-" + std::to_string(bus);
    std::string found;
    std::string foundEntry;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(drm, error)) {
        const std::string name = ConnectorName(entry.path().filename().string());
        if (name.empty()) {
            continue;
        }
        std::error_code ignored;
        // Without a ddc link this path stays empty, and the folder test below decides.
        const std::filesystem::path ddc =
            std::filesystem::read_symlink(entry.path() / "ddc", ignored);
        // Whole names are compared, so bus 1 does not match i2c-10.
        if ((!ddc.empty() && ddc.filename() == adapter) ||
            std::filesystem::is_directory(entry.path() / adapter, ignored)) {
            // The first by name, should a bus ever show under two connectors.
            if (found.empty() || name < found) {
                found = name;
                foundEntry = entry.path().filename().string();
            }
        }
    }
    return foundEntry;
}

}  // namespace lumeno::linux_backend
