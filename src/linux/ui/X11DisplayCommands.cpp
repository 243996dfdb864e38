/*
 * Carries out the display commands as single requests, keeping no state between them. The two that
 * talk to the server do nothing without a connection and hold an error trap, so a refused request
 * does not end the process. The settings command needs no X at all: it looks for an installed
 * program and starts it detached.
 */
#include "ui/X11DisplayCommands.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace lumeno::linux_ui {

namespace {

struct Command {
    const char* program;
    QStringList arguments;
};

// Tried from the top, so the order decides which one opens where several are installed.
const Command kScreenSaverSettings[] = {
    {"gnome-control-center", {QStringLiteral("screen")}},
    {"kcmshell5", {QStringLiteral("kcm_screenlocker")}},
    {"mate-screensaver-preferences", {}},
    {"xscreensaver-settings", {}},
};

}  // namespace

void X11DisplayCommands::TurnOffMonitor() {
    if (!x11_) {
        return;
    }
    Display* display = x11_.Get();
    // Set before the first DPMS request, so that it also covers the queries and each early return.
    X11ErrorTrap trap(display);
    int eventBase = 0;
    int errorBase = 0;
    // Without DPMS (as on a virtual display) there is nothing to power down.
    if (!DPMSQueryExtension(display, &eventBase, &errorBase) || !DPMSCapable(display)) {
        return;
    }
    CARD16 level = 0;
    BOOL enabled = False;
    // When the state cannot be read, DPMS is left as it is and the levels are still requested.
    if (DPMSInfo(display, &level, &enabled) && !enabled) {
        DPMSEnable(display);  // forcing a level needs DPMS switched on
    }
    DPMSForceLevel(display, DPMSModeStandby);
    DPMSForceLevel(display, DPMSModeOff);
    XFlush(display);
}

void X11DisplayCommands::StartScreenSaver() {
    if (!x11_) {
        return;
    }
    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    XActivateScreenSaver(display);
    XFlush(display);
}

void X11DisplayCommands::OpenScreenSaverSettings() {
    for (const Command& command : kScreenSaverSettings) {
        const QString program =
            QStandardPaths::findExecutable(QString::fromLatin1(command.program));
        if (!program.isEmpty()) {
            QProcess::startDetached(program, command.arguments);
            return;
        }
    }
}

}  // namespace lumeno::linux_ui
