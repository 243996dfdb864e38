#pragma once

// Our icon on the bus while a StatusNotifierWatcher is there: the item and its menu under a bus
// name of their own, exported before they are registered with the watcher (a host may look
// for them itself). Destroying it takes the name off the bus, and a host drops the icon.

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
    // The bus name the item has.
    const QString& Service() const { return service_; }

    StatusNotifierItem item;
    DBusMenuExporter menu;

  private:
    StatusNotifierWatcherTracker& tracker_;
    QDBusConnection bus_;
    QString service_;
    bool onBus_ = false;
};

}  // namespace lumeno::linux_ui
