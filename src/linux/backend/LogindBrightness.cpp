/*
 * Sets a backlight's brightness through logind, for which the caller needs no write access to the
 * device's files. Each request makes two blocking calls on the system bus: one to find the session
 * object of this process, one to set the value on it. Success is nullopt; a string is the reason
 * for a failure.
 */
#include "backend/LogindBrightness.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QString>

namespace lumeno::linux_backend {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kAutoSession = QStringLiteral("/org/freedesktop/login1/session/auto");

// The message may be empty; the error's name then still says what went wrong.
std::string ErrorText(const QDBusMessage& reply) {
    const QString text = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return text.toStdString();
}

// The caller's session object; logind's "auto" session when it cannot name ours.
QString SessionPath(QDBusConnection& bus) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    // D-Bus matches argument types exactly, and Qt picks the wire type from the C++ type: the pid
    // must go out as an unsigned 32-bit integer, not as pid_t's signed one.
    call << static_cast<uint>(::getpid());
    const QDBusMessage reply = bus.call(call);
    // A failed lookup is not reported: the auto session is tried instead, and an error from
    // SetBrightness itself is what the caller sees.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const QString path = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        if (!path.isEmpty()) {
            return path;
        }
    }
    return kAutoSession;
}

}  // namespace

std::optional<std::string> LogindBrightness::SetBrightness(const std::string& device,
                                                           std::uint32_t value) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        const std::string why = bus.lastError().message().toStdString();
        return "no system bus" + (why.empty() ? std::string() : ": " + why);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, SessionPath(bus), kSessionInterface, QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << QString::fromStdString(device)
         << static_cast<uint>(value);
    // Waits for the reply; a call that times out also comes back as an ErrorMessage.
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return ErrorText(reply);
    }
    return std::nullopt;
}

}  // namespace lumeno::linux_backend
