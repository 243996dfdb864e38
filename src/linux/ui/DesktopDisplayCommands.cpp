/*
 * Carries out display commands by trying the desktop's bus services first and the X server second.
 * Turning the monitor off through the X server also starts a timer, which polls until the monitor
 * is awake and then stops itself. The settings command is chosen from the environment and the
 * installed programs, then started detached.
 */
#include "ui/DesktopDisplayCommands.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

#include "app/Errors.h"
#include "backend/DesktopDisplayBus.h"
#include "backend/ScreenSaverSettings.h"

namespace lumeno::linux_ui {

namespace {

constexpr int kWakeCheckMs = 500;

// An unset variable reads as empty, since a std::string must not be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

DesktopDisplayCommands::DesktopDisplayCommands(X11Connection& x11)
    : x11_(x11), dpms_(x11), sleep_(dpms_) {
    wakeCheck_.setInterval(kWakeCheckMs);
    // Capturing this is sound because the timer is a member: its connection ends with the object.
    QObject::connect(&wakeCheck_, &QTimer::timeout, [this] {
        if (sleep_.CheckAwake()) {
            wakeCheck_.stop();
        }
    });
}

void DesktopDisplayCommands::TurnOffMonitor() {
    if (linux_backend::TurnOffMonitorOnBus()) {
        return;
    }
    // Polling starts only when this way worked; after the bus call there is nothing to watch.
    if (sleep_.TurnOff()) {
        wakeCheck_.start();
        return;
    }
    throw Exception(
        "The monitor cannot be turned off here: neither the desktop nor the X server offers a "
        "way that moving the mouse undoes");
}

void DesktopDisplayCommands::StartScreenSaver() {
    if (!linux_backend::ActivateScreenSaverOnBus()) {
        ActivateX11ScreenSaver(x11_);
    }
}

void DesktopDisplayCommands::OpenScreenSaverSettings() {
    const std::optional<linux_backend::SettingsCommand> command =
        linux_backend::ChooseScreenSaverSettings(
            Environment("XDG_CURRENT_DESKTOP"), Environment("KDE_SESSION_VERSION"),
            [](const std::string& program) {
                // Tells the chooser which programs are installed, so it need not search the path
                // itself.
                return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
            });
    if (!command) {
        return;
    }
    QStringList arguments;
    for (const std::string& argument : command->arguments) {
        arguments << QString::fromStdString(argument);
    }
    QProcess::startDetached(
        QStandardPaths::findExecutable(QString::fromStdString(command->program)), arguments);
}

}  // namespace lumeno::linux_ui
