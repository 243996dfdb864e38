#include "ui/DisplayCommands.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace lumeno::linux_ui {

void DisplayCommands::SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
    // Only the application window has a default handling of system commands.
    if (window != applicationWindow_ || message != kWM_SYSCOMMAND || !x11_) {
        return;
    }
    switch (wParam & 0xFFF0u) {
        case kSC_MONITORPOWER:
            MonitorPower(lParam);
            break;
        case kSC_SCREENSAVE:
            ScreenSaver();
            break;
        default:
            break;
    }
}

void DisplayCommands::MonitorPower(std::intptr_t state) {
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    int eventBase = 0;
    int errorBase = 0;
    // Without DPMS (as on a virtual display) there is nothing to power down.
    if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) {
        return;
    }
    CARD16 level = 0;
    BOOL enabled = False;
    if (DPMSInfo(display, &level, &enabled) && !enabled) {
        DPMSEnable(display);  // forcing a level needs DPMS switched on
    }
    if (state == kMonitorLowPower) {
        DPMSForceLevel(display, DPMSModeStandby);
    } else if (state == kMonitorPowerOff) {
        DPMSForceLevel(display, DPMSModeOff);
    }
    XFlush(display);
}

void DisplayCommands::ScreenSaver() {
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    XActivateScreenSaver(display);
    XFlush(display);
}

}  // namespace lumeno::linux_ui
