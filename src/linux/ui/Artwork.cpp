/*
 * Builds icons from embedded resource paths, afresh on each call. Single pictures go through one
 * loader, while the tray sun and the logo put two files of stated sizes into one QIcon, from which
 * Qt picks by the size asked for.
 */
#include "ui/Artwork.h"

namespace lumeno::linux_ui::artwork {

namespace {

// The name needs its extension; QIcon reports no error for a misspelt one.
QIcon Load(const char* name) {
    return QIcon(QStringLiteral(":/artwork/") + QString::fromLatin1(name));
}

}  // namespace

QIcon TraySun() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/artwork/tray-sun-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/artwork/tray-sun-32.png"), QSize(32, 32));
    return icon;
}

QIcon DimSun(bool pressed) {
    return Load(pressed ? "dim-sun-blue.png" : "dim-sun-grey.png");
}

QIcon BrightSun(bool pressed) {
    return Load(pressed ? "bright-sun-blue.png" : "bright-sun-grey.png");
}

QIcon MonitorOff() {
    return Load("monitor-off.png");
}

QIcon PanelPicture() {
    return Load("panel-picture.png");
}

QIcon Logo() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/artwork/logo-96.png"), QSize(96, 96));
    icon.addFile(QStringLiteral(":/artwork/logo-192.png"), QSize(192, 192));
    return icon;
}

QIcon ApplicationIcon() {
    return Load("lumeno-tray.png");
}

}  // namespace lumeno::linux_ui::artwork
