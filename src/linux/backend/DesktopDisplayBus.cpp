/*
 * Asks the running desktop over the session bus to start its screen saver or to switch the monitor
 * off. Each request goes through Call, which hands back a message even on failure, and Activated
 * or Done turns that message into a bool. The attempts are joined by ||, so the second service is
 * asked only once the first has failed, and two stuck services can hold the caller for about four
 * seconds.
 */
#include "backend/DesktopDisplayBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

namespace lumeno::linux_backend {

namespace {

// A stuck service must not freeze the program for D-Bus's default 25 s.
constexpr int kTimeoutMs = 2000;

// The call's reply; an error reply when the name has no owner.
QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    // With no session bus the caller still gets an error message, so Done needs no separate case
    // for it.
    if (!bus.isConnected()) {
        return call.createErrorReply(QDBusError::Disconnected, QString());
    }
    return bus.call(call, QDBus::Block, kTimeoutMs);
}

// An error reply, a timeout included, is not a ReplyMessage and so counts as a failure.
bool Done(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage;
}

// SetActive answers whether it did.
bool Activated(const QDBusMessage& reply) {
    // constFirst needs a non-empty list, so the isEmpty test has to come before it.
    return Done(reply) && !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
}

}  // namespace

bool ActivateScreenSaverOnBus() {
    const QVariantList on{true};
    return Activated(Call(QStringLiteral("org.freedesktop.ScreenSaver"),
                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                          QStringLiteral("org.freedesktop.ScreenSaver"),
                          QStringLiteral("SetActive"), on)) ||
           Activated(Call(
               QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
               QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("SetActive"), on));
}

bool TurnOffMonitorOnBus() {
    constexpr int kPowerSaveOff = 3;
    // Set returns no value, so true means the write was accepted. Its third argument must be a
    // D-Bus variant, hence the QDBusVariant around the number.
    return Done(Call(
               QStringLiteral("org.gnome.Mutter.DisplayConfig"),
               QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
               {QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("PowerSaveMode"),
                QVariant::fromValue(QDBusVariant(kPowerSaveOff))})) ||
           Done(Call(QStringLiteral("org.kde.kglobalaccel"),
                     QStringLiteral("/component/org_kde_powerdevil"),
                     QStringLiteral("org.kde.kglobalaccel.Component"),
                     QStringLiteral("invokeShortcut"), {QStringLiteral("Turn Off Screen")}));
}

}  // namespace lumeno::linux_backend
