#pragma once

// The registry's Run key over XDG autostart: the key is the autostart folder, a value is a
// desktop entry file in it.

#include <filesystem>
#include <string>

#include "startup/Registry.h"

namespace lumeno::linux_backend {

inline constexpr std::int32_t kERROR_FILE_NOT_FOUND = 2;
inline constexpr std::int32_t kERROR_ACCESS_DENIED = 5;
inline constexpr std::int32_t kERROR_WRITE_FAULT = 29;

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart; empty when neither can be formed.
std::filesystem::path AutostartFolder();

// "Lumeno Tray" -> "lumeno-tray.desktop".
std::string DesktopFileName(const std::string& valueName);

class XdgAutostart final : public Registry {
  public:
    explicit XdgAutostart(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::int32_t CreateKey(const std::string& path, std::uint32_t access,
                           std::unique_ptr<RegistryKey>& key) override;
    std::int32_t OpenKey(const std::string& path, std::uint32_t access,
                         std::unique_ptr<RegistryKey>& key) override;

  private:
    std::filesystem::path folder_;
};

}  // namespace lumeno::linux_backend
