/*
 * Passes the address, converted from UTF-8, to xdg-open as one whole argument.
 */
#include "ui/XdgOpener.h"

#include <QProcess>
#include <QString>

namespace lumeno::linux_ui {

void XdgOpener::OpenAddress(const std::string& address) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(address)});
}

}  // namespace lumeno::linux_ui
