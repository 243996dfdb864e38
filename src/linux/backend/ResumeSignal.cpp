/*
 * Subscribes to logind's sleep signal for the lifetime of the object and passes on the wake-ups.
 * The constructor notes whether the subscription succeeded, and the destructor undoes just that.
 */
#include "backend/ResumeSignal.h"

#include <QDBusConnection>
#include <QString>

namespace lumeno::linux_backend {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");
// Qt looks the slot up by this text at run time, so it must match the slot's name and argument
// type.
const char* const kSlot = SLOT(PrepareForSleep(bool));

}  // namespace

ResumeSignal::ResumeSignal(std::function<void()> onResume) : onResume_(std::move(onResume)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    subscribed_ =
        bus.isConnected() && bus.connect(kService, kPath, kInterface, kSignal, this, kSlot);
}

ResumeSignal::~ResumeSignal() {
    if (subscribed_) {
        QDBusConnection::systemBus().disconnect(kService, kPath, kInterface, kSignal, this, kSlot);
    }
}

void ResumeSignal::PrepareForSleep(bool sleeping) {
    if (!sleeping && onResume_) {
        onResume_();
    }
}

}  // namespace lumeno::linux_backend
