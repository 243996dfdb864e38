/*
 * Keeps what a tray host reads of the icon and puts off the work its calls cause. Later queues an
 * action on the event loop, so the D-Bus call that asked for it returns first. PropertyRead uses
 * it to turn many reads into one report.
 */
#include "ui/sni/StatusNotifierItem.h"

#include "ui/sni/StatusNotifierItemAdaptor.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QFile>

namespace lumeno::linux_ui {

StatusNotifierItem::StatusNotifierItem(const QIcon& icon)
    : adaptor_(new StatusNotifierItemAdaptor(this)), pixmaps_(ToSniPixmaps(icon)) {}

void StatusNotifierItem::SetToolTip(const QString& text) {
    if (text == tip_) {
        return;
    }
    tip_ = text;
    // Sent after tip_ is stored, since a host answers this signal by reading the property again.
    emit adaptor_->NewToolTip();
}

void StatusNotifierItem::Later(std::function<void()> action) {
    // With this as the context, Qt drops the queued action if the item is destroyed first.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

QString StatusNotifierItem::CallerProcess() {
    return calledFromDBus() ? ProcessOf(message().service()) : QString();
}

void StatusNotifierItem::PropertyRead() {
    if (readReported_) {
        return;
    }
    readReported_ = true;
    Later([this] {
        // Cleared before the callback, so a read arriving from then on queues a new report.
        readReported_ = false;
        if (onPropertiesRead) {
            onPropertiesRead();
        }
    });
}

QString StatusNotifierItem::ProcessOf(const QString& busName) {
    if (const auto known = processes_.constFind(busName); known != processes_.constEnd()) {
        return *known;
    }
    QString name;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.interface() != nullptr) {
        const QDBusReply<uint> pid = bus.interface()->servicePid(busName);
        if (pid.isValid()) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid.value()));
            if (comm.open(QIODevice::ReadOnly)) {
                name = QString::fromLocal8Bit(comm.readAll()).trimmed();
            }
        }
    }
    // A failed lookup is kept too, as an empty name, and is not tried again for that bus name.
    processes_.insert(busName, name);
    return name;
}

}  // namespace lumeno::linux_ui
