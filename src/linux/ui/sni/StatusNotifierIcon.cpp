#include "ui/sni/StatusNotifierIcon.h"

#include <QCoreApplication>

namespace lumeno::linux_ui {

namespace {

// Each icon gets a name never used before in this process, so that a watcher still dropping
// the last one cannot mistake the new one for it.
QString NextServiceName() {
    static int serial = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++serial);
}

}  // namespace

StatusNotifierIcon::StatusNotifierIcon(const QIcon& icon, StatusNotifierWatcherTracker& tracker)
    : item(icon),
      tracker_(tracker),
      bus_(QDBusConnection::sessionBus()),
      service_(NextServiceName()) {
    RegisterSniTypes();
    if (!bus_.isConnected()) {
        return;
    }
    const bool objects =
        bus_.registerObject(QString::fromLatin1(kItemPath), &item,
                            QDBusConnection::ExportAdaptors) &&
        bus_.registerObject(QString::fromLatin1(kMenuPath), &menu, QDBusConnection::ExportAdaptors);
    onBus_ = objects && bus_.registerService(service_);
    if (!onBus_) {
        bus_.unregisterObject(QString::fromLatin1(kItemPath));
        bus_.unregisterObject(QString::fromLatin1(kMenuPath));
    }
}

StatusNotifierIcon::~StatusNotifierIcon() {
    if (onBus_) {
        bus_.unregisterService(service_);
        bus_.unregisterObject(QString::fromLatin1(kMenuPath));
        bus_.unregisterObject(QString::fromLatin1(kItemPath));
    }
}

void StatusNotifierIcon::Register() {
    if (onBus_) {
        tracker_.Register(service_);
    }
}

}  // namespace lumeno::linux_ui
