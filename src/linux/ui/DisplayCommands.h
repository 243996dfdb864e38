#pragma once

// The display commands sent to the application window, carried out on X: monitor power through
// DPMS, the screen saver through the core protocol.

#include "display/WindowCommands.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class DisplayCommands final : public WindowMessages {
  public:
    DisplayCommands(X11Connection& x11, WindowHandle applicationWindow)
        : x11_(x11), applicationWindow_(applicationWindow) {}

    void SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;

  private:
    void MonitorPower(std::intptr_t state);
    void ScreenSaver();

    X11Connection& x11_;
    WindowHandle applicationWindow_;
};

}  // namespace lumeno::linux_ui
