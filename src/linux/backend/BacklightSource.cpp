#include "backend/BacklightSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "app/Errors.h"
#include "backend/Backlight.h"
#include "backend/BacklightScale.h"
#include "backend/UniqueFd.h"

namespace lumeno::linux_backend {

namespace {

std::string Quoted(const std::string& name) {
    return "'" + name + "'";
}

// The report adds its own full stop; a reason from elsewhere comes without one.
std::string WithoutTrailingStops(std::string text) {
    while (!text.empty() &&
           (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

std::filesystem::path DeviceFolder(const std::filesystem::path& root, const std::string& device) {
    std::error_code error;
    if (!IsPlainDeviceName(device) || !std::filesystem::is_directory(root / device, error)) {
        throw Exception("Backlight device " + Quoted(device) + " not found");
    }
    return root / device;
}

// The kernel keeps the maximum in an int.
constexpr std::int64_t kLargestMax = std::numeric_limits<std::int32_t>::max();

enum class Use { kReading, kWriting };

BacklightScale ScaleOf(const std::filesystem::path& folder, const std::string& device, Use use) {
    const std::optional<std::string> text = ReadAttribute(folder / "max_brightness");
    if (!text) {
        throw Exception("Cannot read the maximum brightness of backlight device " + Quoted(device));
    }
    const std::optional<std::int64_t> max = ParseRaw(*text);
    if (!max || *max <= 0 || *max > kLargestMax) {
        throw Exception("Backlight device " + Quoted(device) +
                        " reports no valid maximum brightness (" + Quoted(*text) + ")");
    }
    BacklightScale scale;
    scale.max = *max;
    // A refresh runs on every pointer movement over the icon: the type is read for it only where
    // it changes what a value reads as.
    if (use == Use::kWriting || scale.max < kTypeReadsAlikeFrom) {
        scale.raw = ReadAttribute(folder / "type") == "raw";
    }
    return scale;
}

}  // namespace

std::int32_t ReadDeviceLevel(const std::filesystem::path& root, const std::string& device) {
    const std::filesystem::path folder = DeviceFolder(root, device);
    // brightness, not actual_brightness: it is what was last written, and what a 10 % step must
    // read back as.
    const std::optional<std::string> text = ReadAttribute(folder / "brightness");
    if (!text) {
        throw Exception("Cannot read the brightness of backlight device " + Quoted(device));
    }
    const std::optional<std::int64_t> raw = ParseRaw(*text);
    if (!raw) {
        return StrToInt(*text);
    }
    return RawToPercent(*raw, ScaleOf(folder, device, Use::kReading));
}

void WriteDeviceLevel(const std::filesystem::path& root, const std::string& device,
                      std::int32_t level, SessionBrightness& session) {
    const std::filesystem::path folder = DeviceFolder(root, device);
    const std::filesystem::path file = folder / "brightness";
    const BacklightScale scale = ScaleOf(folder, device, Use::kWriting);
    // On a device with fewer values than steps, the value now decides where a step goes.
    std::optional<std::int64_t> current;
    if (!EveryStepHasAValue(scale)) {
        const std::optional<std::string> text = ReadAttribute(file);
        current = text ? ParseRaw(*text) : std::nullopt;
    }
    const std::int64_t raw = PercentToRaw(level, scale, current);
    // Truncated as a shell redirection does: sysfs ignores it, a plain file needs it.
    const UniqueFd fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) {
        const int openError = errno;
        if (openError != EACCES && openError != EPERM && openError != EROFS) {
            throw Exception("Cannot open the brightness of backlight device " + Quoted(device) +
                            ": " + std::strerror(openError));
        }
        // Not ours to write: the session manager may do it on the user's behalf.
        const std::optional<std::string> refused =
            session.SetBrightness(device, static_cast<std::uint32_t>(raw));
        if (refused) {
            throw Exception(WithoutTrailingStops(
                "Permission denied writing the brightness of backlight device " + Quoted(device) +
                ", and systemd-logind did not set it: " + *refused));
        }
        return;
    }
    const std::string text = std::to_string(raw) + "\n";
    const ssize_t written = ::write(fd.Get(), text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        throw Exception("Cannot write the brightness of backlight device " + Quoted(device) + ": " +
                        std::strerror(written < 0 ? errno : EIO));
    }
}

std::string BacklightSource::PreferredDevice() const {
    const std::vector<BacklightDevice> devices = ListBacklights(root_);
    if (devices.empty()) {
        throw ENoBrightnessInstance();
    }
    return devices.back().name;
}

std::int32_t BacklightSource::ReadLevel() {
    return ReadDeviceLevel(root_, PreferredDevice());
}

void BacklightSource::WriteLevel(std::int32_t level) {
    WriteDeviceLevel(root_, PreferredDevice(), level, session_);
}

}  // namespace lumeno::linux_backend
