// lumeno-tray: sets the built-in panel's brightness from the notification area.

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "app/Application.h"
#include "tray/QtPlatformChoice.h"
#include "ui/Artwork.h"
#include "ui/LinuxMainForm.h"
#include "ui/QtApplicationShell.h"
#include "ui/sni/DesktopNotification.h"

namespace {

// A Wayland session without an X server: said on stderr and, where the desktop has a
// notification service, on screen; then the program ends instead of failing blank.
int ReportNoXServer(int argc, char** argv) {
    const QCoreApplication core(argc, argv);
    std::fprintf(stderr, "lumeno-tray: %s\n", lumeno::linux_tray::kNoXServerMessage);
    lumeno::linux_ui::NotifyDesktop(QStringLiteral("Lumeno Tray cannot start"),
                                    QString::fromUtf8(lumeno::linux_tray::kNoXServerMessage),
                                    lumeno::linux_ui::NotificationWait::Reply);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    switch (lumeno::linux_tray::ChooseQtPlatform(lumeno::linux_tray::CurrentSessionEnvironment())) {
        case lumeno::linux_tray::PlatformAction::UseXcb:
            qputenv("QT_QPA_PLATFORM", "xcb");
            break;
        case lumeno::linux_tray::PlatformAction::NoXServer:
            return ReportNoXServer(argc, argv);
        case lumeno::linux_tray::PlatformAction::Keep:
            break;
    }
    QApplication app(argc, argv);
    // Arguments are ignored; windows closing never ends the program, only "Exit" does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("lumeno-tray"));
    QApplication::setWindowIcon(lumeno::linux_ui::artwork::ApplicationIcon());

    lumeno::linux_ui::QtApplicationShell shell;
    return lumeno::RunApplication(
        shell, [&shell] { return std::make_unique<lumeno::linux_ui::LinuxMainForm>(shell); });
}
