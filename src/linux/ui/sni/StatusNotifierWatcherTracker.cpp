#include "ui/sni/StatusNotifierWatcherTracker.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace lumeno::linux_ui {

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that does not answer soon is taken as none: the icon must not wait on it.
constexpr int kAskTimeoutMs = 1000;

}  // namespace

StatusNotifierWatcherTracker::StatusNotifierWatcherTracker() : bus_(QDBusConnection::sessionBus()) {
    if (!bus_.isConnected()) {
        return;
    }
    watcher_.setConnection(bus_);
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher_.addWatchedService(kWatcher);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierWatcherTracker::OwnerChanged);
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus_.connect(kWatcher, kWatcherPath, kWatcher, QString::fromLatin1(signal), this,
                     SLOT(HostsChanged()));
    }
    hostPresent_ = AskHostPresent();
}

bool StatusNotifierWatcherTracker::AskHostPresent() {
    if (!bus_.isConnected() || bus_.interface() == nullptr ||
        !bus_.interface()->isServiceRegistered(kWatcher).value()) {
        return false;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus_.call(ask, QDBus::Block, kAskTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

bool StatusNotifierWatcherTracker::TakeRestarted() {
    const bool restarted = restarted_;
    restarted_ = false;
    return restarted;
}

void StatusNotifierWatcherTracker::OwnerChanged(const QString&, const QString&,
                                                const QString& newOwner) {
    restarted_ = !newOwner.isEmpty();
    hostPresent_ = restarted_ && AskHostPresent();
    if (onChanged) {
        onChanged();
    }
}

void StatusNotifierWatcherTracker::HostsChanged() {
    const bool present = AskHostPresent();
    if (present == hostPresent_) {
        return;
    }
    hostPresent_ = present;
    if (onChanged) {
        onChanged();
    }
}

void StatusNotifierWatcherTracker::Register(const QString& service) {
    if (!bus_.isConnected()) {
        return;
    }
    QDBusMessage registration = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, kWatcher, QStringLiteral("RegisterStatusNotifierItem"));
    registration << service;
    bus_.send(registration);
}

}  // namespace lumeno::linux_ui
