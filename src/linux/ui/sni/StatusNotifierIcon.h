#pragma once

// Our icon on the bus while a StatusNotifierWatcher is there: the item and its menu, exported
// before the item is registered with the watcher by its object path, as the connection's own.
// A well-known name would make GNOME's AppIndicator extension (46) watch that name, and the
// first news of its owner clears the properties the extension is still reading: it then drops
// the item or shows nothing. The watcher drops the item when the program's connection ends.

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
    // The bus name the item has: the connection's unique name.
    QString Service() const;

    StatusNotifierItem item;
    DBusMenuExporter menu;

  private:
    StatusNotifierWatcherTracker& tracker_;
    QDBusConnection bus_;
    bool onBus_ = false;
};

}  // namespace lumeno::linux_ui
