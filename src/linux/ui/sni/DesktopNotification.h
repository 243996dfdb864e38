#pragma once

// A message to the user through the desktop's notification service
// (org.freedesktop.Notifications), where the session has one.

#include <QString>

namespace lumeno::linux_ui {

enum class NotificationWait {
    No,     // sent; the answer is not waited for
    Reply,  // waits briefly for the service, for a program about to end
};

// True when the service took it (always true without waiting, when a bus is there).
bool NotifyDesktop(const QString& summary, const QString& body, NotificationWait wait);

}  // namespace lumeno::linux_ui
