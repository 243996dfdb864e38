#pragma once

// The kernel's backlight class (/sys/class/backlight): which devices there are, which of them
// is the panel's, and reading their attributes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumeno::linux_backend {

inline constexpr const char* kBacklightRoot = "/sys/class/backlight";

struct BacklightDevice {
    std::string name;  // the directory name, e.g. "intel_backlight"
    std::string type;  // "firmware", "platform", "raw", or whatever the kernel says
};

// Every device under root, the preferred one last: raw, then platform, then firmware, devices of
// an unknown type before all of them; by name within one type. Empty when root is missing.
std::vector<BacklightDevice> ListBacklights(const std::filesystem::path& root);

// True when name is a plain directory entry name (no separators, not "." or "..").
bool IsPlainDeviceName(const std::string& name);

// A sysfs attribute's text without its trailing line break; nullopt when it cannot be read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file);

// A whole decimal number without sign, surrounding blanks or trailing garbage.
std::optional<std::int64_t> ParseRaw(const std::string& text);

}  // namespace lumeno::linux_backend
