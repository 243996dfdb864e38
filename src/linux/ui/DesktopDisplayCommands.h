#pragma once

// The display commands, through whatever the running desktop offers: its services on the
// session bus first (they also work in Wayland sessions), then the X server's DPMS and screen
// saver; the screen-saver settings of the desktop XDG_CURRENT_DESKTOP names.

#include <QTimer>

#include "backend/DpmsSleep.h"
#include "display/DisplayCommands.h"
#include "ui/X11Connection.h"
#include "ui/X11Dpms.h"

namespace lumeno::linux_ui {

class DesktopDisplayCommands final : public DisplayCommands {
  public:
    explicit DesktopDisplayCommands(X11Connection& x11);

    // GNOME's or Plasma's own way, else DPMS (the user's DPMS setting put back once the monitor
    // is on again). Where none exists, raises an Exception rather than leave a screen dark that
    // moving the mouse would not bring back.
    void TurnOffMonitor() override;
    // org.freedesktop.ScreenSaver or GNOME's, else the X server's screen saver.
    void StartScreenSaver() override;
    // The running desktop's settings page; nothing when no settings program is installed.
    void OpenScreenSaverSettings() override;

  private:
    X11Connection& x11_;
    X11Dpms dpms_;
    linux_backend::DpmsSleep sleep_;
    // Runs only while DPMS holds the monitor off, to see it woken: the X server tells no one.
    QTimer wakeCheck_;
};

}  // namespace lumeno::linux_ui
