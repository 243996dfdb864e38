/*
 * Checks the state that decides whether the tray item counts as shown and when it should register.
 * The tests feed in events by hand, such as a watcher appearing, a registration, a change of the
 * watcher's list or a host reading the properties, and pass the time as an argument, so nothing
 * really waits. A read makes the item shown; being dropped from the list makes a new registration
 * due after a pause, up to a limit for each watcher.
 */
#include "tray/ItemPresence.h"

#include <gtest/gtest.h>

namespace lumeno::linux_tray {
namespace {

using Time = ItemPresence::Time;
constexpr Time kStart{50'000};

TEST(ItemPresence, ShownOnceAHostReadsTheItemWhenever) {
    ItemPresence presence;
    EXPECT_FALSE(presence.RegistrationDue(kStart)) << "no watcher";
    presence.WatcherAppeared();
    EXPECT_TRUE(presence.RegistrationDue(kStart));
    presence.Registered(kStart);
    EXPECT_FALSE(presence.RegistrationDue(kStart));
    EXPECT_FALSE(presence.Shown());
    // The wait for a host covers the span from the registration up to, but not including,
    // kHostReadTime later: one tick before the end it still holds, at the end it is over and no
    // deadline is left.
    EXPECT_TRUE(presence.Waiting(kStart + kHostReadTime - Time(1)));
    EXPECT_EQ(kStart + kHostReadTime, presence.NextDeadline(kStart));
    // kded5 before plasmashell: nobody reads it in time, and the icon goes elsewhere ...
    EXPECT_FALSE(presence.Waiting(kStart + kHostReadTime));
    EXPECT_EQ(std::nullopt, presence.NextDeadline(kStart + kHostReadTime));
    // ... until plasmashell reads it, without any signal from the watcher.
    presence.PropertiesRead();
    EXPECT_TRUE(presence.Shown());
    // kStart lies within the wait, yet an item already shown has nothing to wait for.
    EXPECT_FALSE(presence.Waiting(kStart));
}

TEST(ItemPresence, AReadBeforeTheRegistrationCounts) {
    // GNOME's extension finds exported items itself when it starts.
    ItemPresence presence;
    presence.WatcherAppeared();
    presence.PropertiesRead();
    // Registering must not wipe out the read that came before it.
    presence.Registered(kStart);
    EXPECT_TRUE(presence.Shown());
}

TEST(ItemPresence, NotShownOnceTheHostsGoUntilAnotherReadsIt) {
    ItemPresence presence;
    presence.WatcherAppeared();
    presence.Registered(kStart);
    presence.PropertiesRead();
    presence.HostsGone();
    EXPECT_FALSE(presence.Shown());
    // Losing the hosts leaves the registration standing, so a later read is enough to show the
    // item and no retry is planned.
    EXPECT_TRUE(presence.Registered());
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt());
    presence.PropertiesRead();
    EXPECT_TRUE(presence.Shown());
}

TEST(ItemPresence, ADroppedItemRegistersAgainAfterAPauseAFewTimes) {
    ItemPresence presence;
    presence.WatcherAppeared();
    Time now = kStart;
    // Runs one round fewer than the limit, and the registration after the loop uses up the last
    // try. With a limit of 3, for example, the drops in rounds 1 and 2 each plan a retry and the
    // third drop plans none.
    for (int i = 1; i < kRegistrationsPerWatcher; ++i) {
        presence.Registered(now);
        // The item has to be seen in the list first; its absence counts as a drop only after that.
        presence.WatcherLists(true, now);
        presence.PropertiesRead();  // GNOME reads it, then drops it
        now += Time(200);
        presence.WatcherLists(false, now);
        EXPECT_FALSE(presence.Shown()) << i;
        EXPECT_FALSE(presence.Waiting(now)) << i;
        EXPECT_EQ(now + kRegisterAgainPause, presence.RegisterAgainAt()) << i;
        // After a drop the next deadline is the retry, not the end of the wait for a host.
        EXPECT_EQ(now + kRegisterAgainPause, presence.NextDeadline(now)) << i;
        EXPECT_FALSE(presence.RegistrationDue(now + kRegisterAgainPause - Time(1))) << i;
        now += kRegisterAgainPause;
        EXPECT_TRUE(presence.RegistrationDue(now)) << i;
    }
    presence.Registered(now);
    presence.WatcherLists(true, now);
    presence.WatcherLists(false, now + Time(200));
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt()) << "no end of tries";
    EXPECT_EQ(std::nullopt, presence.NextDeadline(now + Time(200)));
    EXPECT_FALSE(presence.RegistrationDue(now + Time(60'000)));
    // A new watcher starts the count again.
    presence.WatcherAppeared();
    // The clock was not moved on after the last drop, so this one again falls at now + 200 and the
    // retry one pause later.
    presence.Registered(now);
    presence.WatcherLists(true, now);
    presence.WatcherLists(false, now + Time(200));
    EXPECT_EQ(now + Time(200) + kRegisterAgainPause, presence.RegisterAgainAt());
}

TEST(ItemPresence, NotYetListedIsNotDropped) {
    // The watcher's list changes for other items while it still takes ours in.
    ItemPresence presence;
    presence.WatcherAppeared();
    presence.Registered(kStart);
    presence.WatcherLists(false, kStart);
    EXPECT_TRUE(presence.Registered());
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt());
    presence.WatcherLists(true, kStart);
    presence.WatcherLists(true, kStart);
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt());
    EXPECT_FALSE(presence.RegistrationDue(kStart + Time(60'000)));
}

TEST(ItemPresence, NothingWithoutAWatcher) {
    ItemPresence presence;
    presence.WatcherAppeared();
    presence.Registered(kStart);
    presence.WatcherLists(true, kStart);
    presence.WatcherLists(false, kStart);
    // The drop just above has planned a retry, which must go together with the watcher.
    presence.WatcherGone();
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt());
    // Without a watcher a read does not make the item shown, unlike a read that comes after the
    // watcher but before the registration.
    presence.PropertiesRead();
    EXPECT_FALSE(presence.Shown());
    EXPECT_FALSE(presence.Registered());
    presence.WatcherLists(false, kStart);  // not registered: no retry either
    EXPECT_EQ(std::nullopt, presence.RegisterAgainAt());
}

// The item may be listed by its service name, alone or with a path, or by its connection name with
// a path, with or without "@" between. ":1.70" and the service ending in "-42-10" begin with the
// names sought but go on with another digit, so comparing prefixes alone would match them wrongly.
TEST(ItemPresence, TheWatchersListNamesTheItemByServiceOrConnection) {
    const std::string service = "org.kde.StatusNotifierItem-42-1";
    const std::string unique = ":1.7";
    const struct {
        std::vector<std::string> entries;
        bool listed;
    } cases[] = {
        {{}, false},
        {{"org.kde.StatusNotifierItem-42-1"}, true},                     // GNOME
        {{"org.kde.StatusNotifierItem-42-1/StatusNotifierItem"}, true},  // kded5
        {{":1.7/StatusNotifierItem"}, true},
        {{":1.7@/StatusNotifierItem"}, true},
        {{":1.70/StatusNotifierItem", "org.kde.StatusNotifierItem-42-10"}, false},
        {{"org.kde.StatusNotifierItem-42-2", ":1.8@/StatusNotifierItem"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.listed, ListsItem(c.entries, service, unique))
            << (c.entries.empty() ? "" : c.entries.front());
    }
    // An empty entry equals the empty names, but must not pass for the item.
    EXPECT_FALSE(ListsItem({""}, "", ""));
}

}  // namespace
}  // namespace lumeno::linux_tray
