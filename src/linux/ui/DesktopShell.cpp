/*
 * Turns Windows-style shell requests into detached Linux processes. An "open" of the screen-saver
 * control panel starts the first settings program found on the path, and the file of another
 * "open" goes to xdg-open. Other verbs are ignored.
 */
#include "ui/DesktopShell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace lumeno::linux_ui {

namespace {

struct Command {
    const char* program;
    QStringList arguments;
};

// The screen-saver settings of the desktops Debian ships, first found wins.
const Command kScreenSaverSettings[] = {
    {"gnome-control-center", {QStringLiteral("screen")}},
    {"kcmshell5", {QStringLiteral("kcm_screenlocker")}},
    {"mate-screensaver-preferences", {}},
    {"xscreensaver-settings", {}},
};

bool IsScreenSaverSettings(const std::string& file, const std::optional<std::string>& parameters) {
    // Both words may stand anywhere in the parameters, but case counts; a request without
    // parameters is never a match.
    return file == "control.exe" && parameters &&
           parameters->find("desk.cpl") != std::string::npos &&
           parameters->find("screensaver") != std::string::npos;
}

}  // namespace

// The owner, directory and show command go unused.
void DesktopShell::ShellExecute(WindowHandle, const std::string& verb, const std::string& file,
                                const std::optional<std::string>& parameters,
                                const std::optional<std::string>&, int) {
    if (verb != "open") {
        return;
    }
    if (IsScreenSaverSettings(file, parameters)) {
        for (const Command& command : kScreenSaverSettings) {
            const QString program =
                QStandardPaths::findExecutable(QString::fromLatin1(command.program));
            if (!program.isEmpty()) {
                QProcess::startDetached(program, command.arguments);
                return;
            }
        }
        // Returning here keeps "control.exe" from reaching xdg-open.
        return;  // none installed: nothing to report
    }
    // The file travels as one argument, so spaces or an ampersand in an address do not split it.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(file)});
}

}  // namespace lumeno::linux_ui
