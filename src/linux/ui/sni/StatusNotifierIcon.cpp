/*
 * Exports the tray item and its menu as two objects on the session bus connection for as long as
 * the icon lives. The exports are made in the constructor, so a later Register names a path that
 * already answers; without both of them it sends nothing.
 */
#include "ui/sni/StatusNotifierIcon.h"

namespace lumeno::linux_ui {

StatusNotifierIcon::StatusNotifierIcon(const QIcon& icon, StatusNotifierWatcherTracker& tracker)
    : item(icon), tracker_(tracker), bus_(QDBusConnection::sessionBus()) {
    RegisterSniTypes();
    if (!bus_.isConnected()) {
        return;
    }
    onBus_ =
        bus_.registerObject(QString::fromLatin1(kItemPath), &item,
                            QDBusConnection::ExportAdaptors) &&
        bus_.registerObject(QString::fromLatin1(kMenuPath), &menu, QDBusConnection::ExportAdaptors);
    // The && stops at the first failure, which can leave the item exported without its menu.
    if (!onBus_) {
        bus_.unregisterObject(QString::fromLatin1(kItemPath));
        bus_.unregisterObject(QString::fromLatin1(kMenuPath));
    }
}

StatusNotifierIcon::~StatusNotifierIcon() {
    if (onBus_) {
        bus_.unregisterObject(QString::fromLatin1(kMenuPath));
        bus_.unregisterObject(QString::fromLatin1(kItemPath));
    }
}

void StatusNotifierIcon::Register() {
    if (onBus_) {
        tracker_.Register(QString::fromLatin1(kItemPath));
    }
}

QString StatusNotifierIcon::Service() const {
    return bus_.baseService();
}

}  // namespace lumeno::linux_ui
