#pragma once

// Follows org.kde.StatusNotifierWatcher on the session bus: whether a watcher is there and
// says it has a host, when it appears, restarts or goes, when its hosts come and go, and when
// its list of items changes. Registers our item with it on request.

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

namespace lumeno::linux_ui {

class StatusNotifierWatcherTracker final : public QObject {
    Q_OBJECT

  public:
    StatusNotifierWatcherTracker();

    bool WatcherPresent() const { return watcherPresent_; }
    // A watcher is on the bus and says a host is registered with it.
    bool HostPresent() const { return hostPresent_; }
    // Whether the watcher started or restarted since the last call: items must register anew.
    bool TakeRestarted();
    // Something changed: the watcher came, went or restarted, or its hosts changed.
    std::function<void()> onChanged;
    // An item came into the watcher's list or left it.
    std::function<void()> onItemsChanged;

    // Asks the watcher to show the item at that object path of our connection (or of that bus
    // name); the answer is not waited for.
    void Register(const QString& pathOrService);
    // The watcher's list of items as it gives them (bus names, paths or both); empty when it
    // does not answer.
    std::vector<std::string> Items();
    // Our connection's unique name, by which a watcher may list our item too.
    QString UniqueName() const { return bus_.baseService(); }

  private Q_SLOTS:
    void OwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void HostsChanged();
    void ItemsChanged();

  private:
    QVariant AskProperty(const QString& name);
    bool AskHostPresent();

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool watcherPresent_ = false;
    bool hostPresent_ = false;
    bool restarted_ = false;
};

}  // namespace lumeno::linux_ui
