#include "rules/MonitorIdentity.h"

#include <algorithm>
#include <array>

namespace lumeno::win32 {

namespace {

constexpr std::array<std::uint8_t, 8> kEdidHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::size_t kEdidBlockSize = 128;
// The four 18-byte descriptors of the base block; a display descriptor (not a timing) starts
// with three zero bytes and its tag.
constexpr std::size_t kFirstDescriptor = 54;
constexpr std::size_t kDescriptorSize = 18;
constexpr std::uint8_t kMonitorNameTag = 0xFC;
constexpr std::size_t kDescriptorTextOffset = 5;
constexpr std::size_t kDescriptorTextLength = 13;

constexpr const char* kInterfacePrefix = "\\\\?\\";
constexpr const char* kDevicePrefix = "\\\\.\\DISPLAY";

// The device of a monitor that gave no EDID, and the start of the descriptions of the system's
// own monitor INF (an indirect string: the INF, the string's name, the text).
constexpr const char* kNoEdidDevice = "DISPLAY\\Default_Monitor\\";
constexpr const char* kSystemMonitorInf = "@monitor.inf,";

// Whether text starts with prefix, ASCII letters alike in either case as Windows compares ids
// and file names.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || lower(text[i]) != lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EdidMonitorName(const std::vector<std::uint8_t>& edid) {
    if (edid.size() < kEdidBlockSize ||
        !std::equal(kEdidHeader.begin(), kEdidHeader.end(), edid.begin())) {
        return "";
    }
    for (std::size_t at = kFirstDescriptor; at + kDescriptorSize <= kEdidBlockSize - 2;
         at += kDescriptorSize) {
        if (edid[at] != 0 || edid[at + 1] != 0 || edid[at + 2] != 0 ||
            edid[at + 3] != kMonitorNameTag) {
            continue;
        }
        std::string name;
        for (std::size_t i = 0; i < kDescriptorTextLength; ++i) {
            const std::uint8_t c = edid[at + kDescriptorTextOffset + i];
            if (c == '\n') {
                break;
            }
            // Printable ASCII only: the name reaches ANSI window texts and the tooltip.
            if (c >= 0x20 && c < 0x7F) {
                name += static_cast<char>(c);
            }
        }
        return Trimmed(name);
    }
    return "";
}

std::string DeviceInstance(const std::string& interfaceName) {
    const std::string prefix = kInterfacePrefix;
    const std::size_t classStart = interfaceName.rfind("#{");
    if (interfaceName.compare(0, prefix.size(), prefix) != 0 || classStart == std::string::npos ||
        classStart <= prefix.size()) {
        return "";
    }
    std::string instance = interfaceName.substr(prefix.size(), classStart - prefix.size());
    for (char& c : instance) {
        if (c == '#') {
            c = '\\';
        }
    }
    return instance;
}

std::string EdidKeyPath(const std::string& deviceInstance) {
    return "SYSTEM\\CurrentControlSet\\Enum\\" + deviceInstance + "\\Device Parameters";
}

std::string DisplayConnector(const std::string& device, std::size_t index, std::size_t count) {
    const std::string prefix = kDevicePrefix;
    std::string connector = device;
    if (device.size() > prefix.size() && device.compare(0, prefix.size(), prefix) == 0) {
        connector = "Display " + device.substr(prefix.size());
    }
    if (count > 1) {
        connector += '-';
        connector += std::to_string(index + 1);
    }
    return connector;
}

std::string DeviceKeyPath(const std::string& deviceInstance) {
    return "SYSTEM\\CurrentControlSet\\Enum\\" + deviceInstance;
}

bool IsGenericMonitorDriver(const std::string& deviceInstance,
                            const std::string& deviceDescription) {
    return StartsWithIgnoringCase(deviceInstance, kNoEdidDevice) ||
           StartsWithIgnoringCase(deviceDescription, kSystemMonitorInf);
}

bool IsGenericDescription(const std::string& description) {
    return description.empty() || description.rfind("Generic ", 0) == 0;
}

}  // namespace lumeno::win32
