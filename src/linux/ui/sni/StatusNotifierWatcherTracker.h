#pragma once

// Follows org.kde.StatusNotifierWatcher on the session bus: whether a watcher with a host is
// there, and when it appears, restarts, goes, or its hosts come and go. Registers our item
// with it on request.

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>

namespace lumeno::linux_ui {

class StatusNotifierWatcherTracker final : public QObject {
    Q_OBJECT

  public:
    StatusNotifierWatcherTracker();

    // A watcher is on the bus and says a host is registered with it.
    bool HostPresent() const { return hostPresent_; }
    // Whether the watcher started or restarted since the last call: items must register anew.
    bool TakeRestarted();
    // Something changed: the watcher came, went or restarted, or its hosts changed.
    std::function<void()> onChanged;

    // Asks the watcher to show the item of that bus name; the answer is not waited for.
    void Register(const QString& service);

  private Q_SLOTS:
    void OwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void HostsChanged();

  private:
    bool AskHostPresent();

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool hostPresent_ = false;
    bool restarted_ = false;
};

}  // namespace lumeno::linux_ui
