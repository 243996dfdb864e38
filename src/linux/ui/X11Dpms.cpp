/*
 * Reads and sets monitor power for the sleep logic, asking the server anew on each call. Every
 * group of requests has its own error trap, and failures turn into plain answers. Without a
 * connection DPMS counts as neither capable nor enabled, and the monitor as on.
 */
#include "ui/X11Dpms.h"

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace lumeno::linux_ui {

namespace {

struct Info {
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
};

// A failed query gives the defaults (level on, DPMS disabled) rather than half-filled values, so
// MonitorOn() then answers true and Enabled() false.
Info Query(Display* display) {
    Info info;
    X11ErrorTrap trap(display);
    if (!DPMSInfo(display, &info.level, &info.enabled) || trap.Failed()) {
        return {};
    }
    return info;
}

}  // namespace

bool X11Dpms::Capable() {
    if (!x11_) {
        return false;
    }
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    int eventBase = 0;
    int errorBase = 0;
    // Xvfb, Xwayland and Xorg's dummy driver have none.
    return DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display) &&
           !trap.Failed();
}

bool X11Dpms::Enabled() {
    return x11_ && Query(x11_.Get()).enabled;
}

bool X11Dpms::MonitorOn() {
    return !x11_ || Query(x11_.Get()).level == DPMSModeOn;
}

void X11Dpms::SetEnabled(bool enabled) {
    if (!x11_) {
        return;
    }
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    if (enabled) {
        DPMSEnable(display);
    } else {
        DPMSDisable(display);
    }
}

// Does not switch DPMS on itself: the server refuses a level while DPMS is disabled, and the trap
// swallows that error, so it must be enabled beforehand.
void X11Dpms::ForceOff() {
    if (!x11_) {
        return;
    }
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    DPMSForceLevel(display, DPMSModeStandby);
    DPMSForceLevel(display, DPMSModeOff);
}

bool ActivateX11ScreenSaver(X11Connection& x11) {
    if (!x11) {
        return false;
    }
    Display* display = x11.Get();
    X11ErrorTrap trap(display);
    XActivateScreenSaver(display);
    // Failed() waits for the server, so true means that the request was accepted, not that a saver
    // is seen to run.
    return !trap.Failed();
}

}  // namespace lumeno::linux_ui
