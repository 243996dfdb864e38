#pragma once

// The display commands on X: monitor power through DPMS, the screen saver through the core
// protocol, and the screen-saver settings of whichever desktop is installed.

#include "display/DisplayCommands.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class X11DisplayCommands final : public DisplayCommands {
  public:
    explicit X11DisplayCommands(X11Connection& x11) : x11_(x11) {}

    // Standby, then off; nothing where the server has no DPMS.
    void TurnOffMonitor() override;
    void StartScreenSaver() override;
    // The first found of the settings programs of the desktops Debian ships; nothing when none
    // is installed.
    void OpenScreenSaverSettings() override;

  private:
    X11Connection& x11_;
};

}  // namespace lumeno::linux_ui
