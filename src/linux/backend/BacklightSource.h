#pragma once

// The panel's brightness through the kernel's backlight class: the preferred device (see
// ListBacklights), chosen, read and written afresh on every call, so that a device that appears
// or goes away later is noticed. A write the user may not make goes to the session manager.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "backend/BacklightChanges.h"
#include "display/BrightnessSource.h"

namespace lumeno::linux_backend {

// Writing through the session manager, for a brightness file the user may not write.
class SessionBrightness {
  public:
    virtual ~SessionBrightness() = default;
    // Session.SetBrightness("backlight", device, value). nullopt when it was done, otherwise why
    // it was not.
    virtual std::optional<std::string> SetBrightness(const std::string& device,
                                                     std::uint32_t value) = 0;
};

// The level in percent of the device under root, always a step (see RawToPercent). A brightness
// file that holds no plain number is handed to the integer conversion as it is: its
// EConvertError names the text. Other failures raise an Exception whose message says which
// device and why.
std::int32_t ReadDeviceLevel(const std::filesystem::path& root, const std::string& device);

// Sets the device under root to level percent, as the raw value PercentToRaw chooses: the
// brightness file directly, otherwise (not ours to write) through session. Raises as
// ReadDeviceLevel does.
void WriteDeviceLevel(const std::filesystem::path& root, const std::string& device,
                      std::int32_t level, SessionBrightness& session);

class BacklightSource final : public BrightnessSource {
  public:
    // changes: what tells of changes made elsewhere; none, and nothing is watched.
    BacklightSource(std::filesystem::path root, SessionBrightness& session,
                    BacklightChanges* changes = nullptr)
        : root_(std::move(root)), session_(session), changes_(changes) {}

    // Both raise ENoBrightnessInstance when there is no device at all.
    std::int32_t ReadLevel() override;
    void WriteLevel(std::int32_t level) override;

    // Each change reports the level read afresh from the preferred device; one that cannot be
    // read is left out (BacklightSourceWatching.cpp).
    void StartWatching(std::function<void(std::int32_t level)> onChanged) override;
    void StopWatching() override;
    bool WatchesAtNoCost() const override;

  private:
    std::string PreferredDevice() const;

    std::filesystem::path root_;
    SessionBrightness& session_;
    BacklightChanges* changes_;
};

}  // namespace lumeno::linux_backend
