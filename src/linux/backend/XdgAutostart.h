#pragma once

// Auto-start through XDG autostart: a desktop entry in the user's autostart folder, named after
// the program's title. An entry of that name counts as on whatever it starts, unless it is
// disabled the way a desktop's session settings untick it (see AutostartEnabled).

#include <filesystem>
#include <string>

#include "startup/AutoStartStore.h"

namespace lumeno::linux_backend {

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart; empty when neither can be formed.
std::filesystem::path AutostartFolder();

// "Lumeno Tray" -> "lumeno-tray.desktop".
std::string DesktopFileName(const std::string& name);

class XdgAutostart final : public AutoStartStore {
  public:
    // name: the program's title, which names the entry and its file.
    XdgAutostart(std::filesystem::path folder, std::string name)
        : folder_(std::move(folder)), name_(std::move(name)) {}

    bool IsOn() override;
    // Creates the folder when needed and replaces the entry whole, also a disabled one. Raises an
    // Exception naming the folder that stands where the entry belongs, or "Failed to set data
    // for '<name>'" when it cannot for another reason.
    void TurnOn(const std::string& programPath) override;
    // Quiet when there is no entry or it cannot be removed.
    void TurnOff() override;

  private:
    std::filesystem::path Entry() const { return folder_ / DesktopFileName(name_); }
    bool FolderReady() const;
    bool Replace(const std::string& text) const;

    std::filesystem::path folder_;
    std::string name_;
};

}  // namespace lumeno::linux_backend
