// lumeno-tray: sets the built-in panel's brightness from the notification area.

#include <QApplication>

#include "app/Application.h"
#include "ui/Artwork.h"
#include "ui/LinuxMainForm.h"
#include "ui/QtApplicationShell.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Arguments are ignored; windows closing never ends the program, only "Exit" does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("lumeno-tray"));
    QApplication::setWindowIcon(lumeno::linux_ui::artwork::ApplicationIcon());

    lumeno::linux_ui::QtApplicationShell shell;
    return lumeno::RunApplication(
        shell, [&shell] { return std::make_unique<lumeno::linux_ui::LinuxMainForm>(shell); });
}
