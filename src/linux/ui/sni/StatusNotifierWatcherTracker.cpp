/*
 * Keeps a picture of the tray watcher and its hosts, read once at the start and then renewed by
 * bus signals. Each signal leads to a fresh question to the watcher or to a callback, as the
 * signals' own arguments are not used except for the new owner. Questions block for a bounded
 * time; registration does not wait at all.
 */
#include "ui/sni/StatusNotifierWatcherTracker.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace lumeno::linux_ui {

namespace {

// Serves as bus name, as interface name and as the interface argument of the property calls.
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
    // Covers a handover from one owner to another as well as coming and going, so a restart
    // without a gap is seen.
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    watcher_.addWatchedService(kWatcher);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierWatcherTracker::OwnerChanged);
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus_.connect(kWatcher, kWatcherPath, kWatcher, QString::fromLatin1(signal), this,
                     SLOT(HostsChanged()));
    }
    for (const char* signal : {"StatusNotifierItemRegistered", "StatusNotifierItemUnregistered"}) {
        bus_.connect(kWatcher, kWatcherPath, kWatcher, QString::fromLatin1(signal), this,
                     SLOT(ItemsChanged()));
    }
    // Asked after the subscriptions are made, so a change in between still arrives as a signal. It
    // must also come before AskHostPresent, which gets no answer while watcherPresent_ is false.
    watcherPresent_ =
        bus_.interface() != nullptr && bus_.interface()->isServiceRegistered(kWatcher).value();
    hostPresent_ = AskHostPresent();
}

// An absent watcher, an error or a timeout gives an invalid QVariant, which the callers turn into
// false or an empty list.
QVariant StatusNotifierWatcherTracker::AskProperty(const QString& name) {
    if (!watcherPresent_) {
        return {};
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask << kWatcher << name;
    const QDBusMessage reply = bus_.call(ask, QDBus::Block, kAskTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // Properties.Get wraps its result in a D-Bus variant, so it is unwrapped once here.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

bool StatusNotifierWatcherTracker::AskHostPresent() {
    return AskProperty(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
}

std::vector<std::string> StatusNotifierWatcherTracker::Items() {
    std::vector<std::string> items;
    for (const QString& item :
         AskProperty(QStringLiteral("RegisteredStatusNotifierItems")).toStringList()) {
        items.push_back(item.toStdString());
    }
    return items;
}

bool StatusNotifierWatcherTracker::TakeRestarted() {
    const bool restarted = restarted_;
    restarted_ = false;
    return restarted;
}

void StatusNotifierWatcherTracker::OwnerChanged(const QString&, const QString&,
                                                const QString& newOwner) {
    watcherPresent_ = !newOwner.isEmpty();
    // A new owner sets the flag; an empty one clears it, so a restart nobody has taken yet is
    // forgotten when the watcher goes.
    restarted_ = watcherPresent_;
    hostPresent_ = AskHostPresent();
    if (onChanged) {
        onChanged();
    }
}

void StatusNotifierWatcherTracker::HostsChanged() {
    const bool present = AskHostPresent();
    // With two hosts and one leaving, the answer stays true and onChanged is not called.
    if (present == hostPresent_) {
        return;
    }
    hostPresent_ = present;
    if (onChanged) {
        onChanged();
    }
}

void StatusNotifierWatcherTracker::ItemsChanged() {
    if (onItemsChanged) {
        onItemsChanged();
    }
}

void StatusNotifierWatcherTracker::Register(const QString& pathOrService) {
    if (!bus_.isConnected()) {
        return;
    }
    QDBusMessage registration = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, kWatcher, QStringLiteral("RegisterStatusNotifierItem"));
    registration << pathOrService;
    // Queued without a reply, so a refusal by the watcher does not show here.
    bus_.send(registration);
}

}  // namespace lumeno::linux_ui
