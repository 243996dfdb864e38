#pragma once

// Our icon on the bus while a StatusNotifierItem host shows it: the item and its menu under a
// bus name of their own, registered with the watcher. Destroying it takes the name off the
// bus, and the host drops the icon.

#include <QDBusConnection>
#include <QIcon>
#include <QString>

#include "ui/sni/DBusMenuExporter.h"
#include "ui/sni/StatusNotifierItem.h"
#include "ui/sni/StatusNotifierWatcherTracker.h"

namespace lumeno::linux_ui {

class StatusNotifierIcon {
  public:
    StatusNotifierIcon(const QIcon& icon, StatusNotifierWatcherTracker& tracker);
    ~StatusNotifierIcon();
    StatusNotifierIcon(const StatusNotifierIcon&) = delete;
    StatusNotifierIcon& operator=(const StatusNotifierIcon&) = delete;

    // Whether the name and the objects are on the bus.
    bool OnBus() const { return onBus_; }
    // Asks the watcher (again) to show the item.
    void Register();

    StatusNotifierItem item;
    DBusMenuExporter menu;

  private:
    StatusNotifierWatcherTracker& tracker_;
    QDBusConnection bus_;
    QString service_;
    bool onBus_ = false;
};

}  // namespace lumeno::linux_ui
