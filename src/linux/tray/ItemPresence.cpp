/*
 * A state machine without timers or D-Bus calls of its own: events set flags and times, and the
 * queries work out from them what is due. The caller passes the time in, from one clock
 * throughout, reports its own registrations through Registered, and asks again at NextDeadline.
 */
#include "tray/ItemPresence.h"

namespace lumeno::linux_tray {

// Starting from a fresh object also clears the count, so a restarted watcher gets all five
// registrations again.
void ItemPresence::WatcherAppeared() {
    *this = ItemPresence();
    watcher_ = true;
}

void ItemPresence::WatcherGone() {
    *this = ItemPresence();
}

// read_ stays as it is, because a host may have read the item before this call.
void ItemPresence::Registered(Time now) {
    registered_ = true;
    listed_ = false;
    dropped_ = false;
    registeredAt_ = now;
    ++registrations_;
}

void ItemPresence::PropertiesRead() {
    read_ = true;
}

void ItemPresence::HostsGone() {
    read_ = false;
}

void ItemPresence::WatcherLists(bool listsItem, Time now) {
    if (!registered_) {
        return;
    }
    if (listsItem) {
        listed_ = true;
        return;
    }
    // Not listed yet is not dropped: the watcher may still be taking the registration in.
    if (!listed_) {
        return;
    }
    registered_ = false;
    listed_ = false;
    read_ = false;
    dropped_ = true;
    droppedAt_ = now;
}

// Registered at 1000, the item waits up to 3999; at 4000, the deadline NextDeadline gave, the wait
// is over.
bool ItemPresence::Waiting(Time now) const {
    return registered_ && !read_ && now - registeredAt_ < kHostReadTime;
}

bool ItemPresence::RegistrationDue(Time now) const {
    if (!watcher_ || registered_) {
        return false;
    }
    if (registrations_ == 0) {
        return true;
    }
    const std::optional<Time> again = RegisterAgainAt();
    return again && *again <= now;
}

std::optional<ItemPresence::Time> ItemPresence::RegisterAgainAt() const {
    // With five registrations used up, a drop is final until the watcher comes anew.
    if (!watcher_ || !dropped_ || registrations_ >= kRegistrationsPerWatcher) {
        return std::nullopt;
    }
    return droppedAt_ + kRegisterAgainPause;
}

std::optional<ItemPresence::Time> ItemPresence::NextDeadline(Time now) const {
    if (Waiting(now)) {
        return registeredAt_ + kHostReadTime;
    }
    // May lie in the past; RegistrationDue is then true.
    return RegisterAgainAt();
}

bool ListsItem(const std::vector<std::string>& entries, std::string_view service,
               std::string_view uniqueName) {
    // The character after the name must end it: ":1.5" matches ":1.5/Item" but not ":1.52". An
    // empty name would otherwise be a prefix of every entry.
    const auto names = [](std::string_view entry, std::string_view name) {
        if (name.empty() || entry.substr(0, name.size()) != name) {
            return false;
        }
        return entry.size() == name.size() || entry[name.size()] == '/' ||
               entry[name.size()] == '@';
    };
    for (const std::string& entry : entries) {
        if (names(entry, service) || names(entry, uniqueName)) {
            return true;
        }
    }
    return false;
}

}  // namespace lumeno::linux_tray
