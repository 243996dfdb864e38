#pragma once

// The display commands as the system's own: monitor power and the screen saver are system
// commands sent to the application window, the screen-saver settings are a Control Panel page;
// web addresses go to the shell.

#include "rules/WindowsOnly.h"

#include <functional>
#include <string>

#include "display/DisplayCommands.h"
#include "rules/WindowMessages.h"
#include "ui/AddressOpener.h"

namespace lumeno::win32 {

inline constexpr const char* kControlPanel = "control.exe";
inline constexpr const char* kScreenSaverPage = "desk.cpl,screensaver,@screensaver";

// Low power, then power off, both to the window.
void TurnOffMonitor(WindowMessages& messages, WindowHandle window);

class SystemCommands final : public DisplayCommands {
  public:
    SystemCommands(WindowMessages& messages, Shell& shell, WindowHandle applicationWindow)
        : messages_(messages), shell_(shell), applicationWindow_(applicationWindow) {}

    void TurnOffMonitor() override;
    void StartScreenSaver() override;
    void OpenScreenSaverSettings() override;

  private:
    WindowMessages& messages_;
    Shell& shell_;
    WindowHandle applicationWindow_;
};

// Opens addresses with the shell's "open" verb, on behalf of the window owner() names.
class ShellAddressOpener final : public AddressOpener {
  public:
    ShellAddressOpener(Shell& shell, std::function<WindowHandle()> owner)
        : shell_(shell), owner_(std::move(owner)) {}
    void OpenAddress(const std::string& address) override;

  private:
    Shell& shell_;
    std::function<WindowHandle()> owner_;
};

}  // namespace lumeno::win32
