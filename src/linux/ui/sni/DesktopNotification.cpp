/*
 * Builds one Notify call for the session bus and either queues it or blocks for the answer;
 * without a bus it returns false at once.
 */
#include "ui/sni/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace lumeno::linux_ui {

namespace {
// Limits how long a caller that waits can be blocked.
constexpr int kReplyTimeoutMs = 2000;
}  // namespace

bool NotifyDesktop(const QString& summary, const QString& body, NotificationWait wait) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, expiry (-1: the server's)
    notify << QStringLiteral("Lumeno Tray") << 0U << QStringLiteral("lumeno-tray") << summary
           << body << QStringList() << QVariantMap() << -1;
    // True here means that the message was queued, not that it was shown.
    if (wait == NotificationWait::No) {
        return bus.send(notify);
    }
    // An error reply and a timeout both give false.
    return bus.call(notify, QDBus::Block, kReplyTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace lumeno::linux_ui
