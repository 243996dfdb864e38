#pragma once

// DPMS and the core screen saver on our X connection.

#include "backend/DpmsSleep.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class X11Dpms final : public linux_backend::DpmsControl {
  public:
    explicit X11Dpms(X11Connection& x11) : x11_(x11) {}

    bool Capable() override;
    bool Enabled() override;
    bool MonitorOn() override;
    void SetEnabled(bool enabled) override;
    void ForceOff() override;

  private:
    X11Connection& x11_;
};

// The X server's screen saver, or the screen-saver program listening to it; false without X.
bool ActivateX11ScreenSaver(X11Connection& x11);

}  // namespace lumeno::linux_ui
