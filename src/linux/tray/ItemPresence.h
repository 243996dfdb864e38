#pragma once

// Whether a host shows our StatusNotifierItem, and when to register it again. Watchers and
// hosts do not say so reliably: kded5's watcher is up before any host (plasmashell), and
// plasmashell then raises no StatusNotifierHostRegistered; GNOME's AppIndicator extension may
// read the item and then drop it when both start together. So the item is registered
// whenever a watcher is there (a watcher without a host shows nothing), counts as shown once a
// host has read its properties, and is registered again, a few times and after a pause, when
// it leaves the watcher's list while the watcher stays.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumeno::linux_tray {

// How long a registered item waits for a host to read it before another tray shows the icon.
inline constexpr std::chrono::milliseconds kHostReadTime{3000};
// The pause before registering again an item the watcher dropped, and how often at most.
inline constexpr std::chrono::milliseconds kRegisterAgainPause{1000};
inline constexpr int kRegistrationsPerWatcher = 5;

class ItemPresence {
  public:
    using Time = std::chrono::milliseconds;

    // A watcher came or restarted: nothing registered with it yet.
    void WatcherAppeared();
    void WatcherGone();
    // We asked the watcher to show the item.
    void Registered(Time now);
    // A host read the item's properties (possibly before the registration reached it).
    void PropertiesRead();
    // The watcher says no host is registered with it any more.
    void HostsGone();
    // What the watcher's list says after it changed: a registered item it listed before and
    // lists no more was dropped, while the watcher stays.
    void WatcherLists(bool listsItem, Time now);

    bool Registered() const { return registered_; }
    // Whether to register the item now: first with a new watcher, then again after a drop.
    bool RegistrationDue(Time now) const;
    // A host read the item since the watcher came and still has it.
    bool Shown() const { return registered_ && read_; }
    // Registered a moment ago, not read yet: too early to show the icon elsewhere.
    bool Waiting(Time now) const;
    // When to register the dropped item again; none when it is not dropped or was registered
    // too often with this watcher.
    std::optional<Time> RegisterAgainAt() const;
    // The next moment at which the state changes with no event: the end of the wait, the time
    // to register again.
    std::optional<Time> NextDeadline(Time now) const;

  private:
    bool watcher_ = false;
    bool registered_ = false;
    bool read_ = false;
    bool listed_ = false;  // the watcher listed the item since its registration
    bool dropped_ = false;
    Time registeredAt_{0};
    Time droppedAt_{0};
    int registrations_ = 0;
};

// Whether one of the watcher's entries names our item: its bus name or the connection's unique
// name, alone or followed by the object path ("/…", or GNOME's "@/…").
bool ListsItem(const std::vector<std::string>& entries, std::string_view service,
               std::string_view uniqueName);

}  // namespace lumeno::linux_tray
