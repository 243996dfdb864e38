/*
 * Finds backlight devices below a directory and reads their attribute files as text or numbers.
 * ListBacklights reads each type through ReadAttribute only to sort the list, while ParseRaw turns
 * such text into a number for callers. Failures come back as an empty list or nullopt, not as an
 * error code.
 */
#include "backend/Backlight.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

namespace {

// A higher rank sorts later and so is preferred; an unknown or unreadable type gets 0 and comes
// first.
int TypeRank(const std::string& type) {
    if (type == "raw") {
        return 1;
    }
    if (type == "platform") {
        return 2;
    }
    if (type == "firmware") {
        return 3;
    }
    return 0;
}

}  // namespace

// The name gets appended to a root directory, so anything that could lead out of it or cut the
// path short is refused.
bool IsPlainDeviceName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::vector<BacklightDevice> ListBacklights(const std::filesystem::path& root) {
    std::vector<BacklightDevice> devices;
    std::error_code error;
    std::filesystem::directory_iterator it(root, error);
    if (error) {
        return devices;
    }
    for (const std::filesystem::directory_entry& entry : it) {
        // Entries are symbolic links to the devices; follow them.
        if (!entry.is_directory(error)) {
            // An entry that cannot be examined, such as a dangling link, is left out and the
            // listing goes on.
            continue;
        }
        BacklightDevice device;
        device.name = entry.path().filename().string();
        devices.push_back(std::move(device));
    }
    // The type only decides the order, so a lone device (the usual laptop) costs no read.
    if (devices.size() > 1) {
        for (BacklightDevice& device : devices) {
            device.type = ReadAttribute(root / device.name / "type").value_or("");
        }
    }
    std::sort(devices.begin(), devices.end(),
              [](const BacklightDevice& a, const BacklightDevice& b) {
                  const int rankA = TypeRank(a.type);
                  const int rankB = TypeRank(b.type);
                  return rankA != rankB ? rankA < rankB : a.name < b.name;
              });
    return devices;
}

std::optional<std::string> ReadAttribute(const std::filesystem::path& file) {
    // Plain open and read: sysfs attributes are small, and this runs on every pointer movement
    // over the icon.
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Text collected so far is discarded, so a caller does not mistake part of a value for the
        // whole.
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

std::optional<std::int64_t> ParseRaw(const std::string& text) {
    // Eighteen digits are at most 999999999999999999, which fits in 64 signed bits, so the loop
    // below cannot overflow. Leading zeros count toward the limit.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // For "120" the value goes 1, 12, 120.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace lumeno::linux_backend
