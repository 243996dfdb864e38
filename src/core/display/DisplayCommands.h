#pragma once

// The display commands of the menu and the panel.

namespace lumeno {

class DisplayCommands {
  public:
    virtual ~DisplayCommands() = default;
    // Powers the monitor down; moving the mouse or pressing a key wakes it.
    virtual void TurnOffMonitor() = 0;
    virtual void StartScreenSaver() = 0;
    // Opens the system's screen-saver settings; does nothing where there are none.
    virtual void OpenScreenSaverSettings() = 0;
};

}  // namespace lumeno
