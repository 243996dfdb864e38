#include <gtest/gtest.h>

#include "FakeMonitors.h"
#include "display/ExternalMonitors.h"

namespace lumeno {
namespace {

class ExternalMonitorsTest : public ::testing::Test, protected testing::MonitorFakes {
  protected:
    ExternalMonitorsTest() {
        monitors.onChanged = [this] { ++changes; };
    }

    void FindAndSettle() {
        monitors.FindNow();
        Settle();
    }
    ExternalMonitor& At(std::size_t index) { return *monitors.Monitors().at(index); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& monitor : monitors.Monitors()) {
            names.push_back(monitor->Name());
        }
        return names;
    }

    int changes = 0;
};

TEST_F(ExternalMonitorsTest, TheSearchRunsOnTheWorkerAndItsOutcomeArrivesOnTheGuiThread) {
    backend.Plug("bus7", "U2720Q", "DP-2", 30);
    backend.Plug("bus6", "U2720Q", "DP-10", 40);
    backend.Plug("bus9", "VG27A", "HDMI-A-1", 128, 255);
    monitors.FindNow();
    EXPECT_TRUE(backend.calls.empty());  // nothing on the calling thread
    ASSERT_TRUE(work.RunNext());
    EXPECT_EQ(backend.calls, std::vector<std::string>{"find"});
    EXPECT_TRUE(monitors.Monitors().empty());  // nothing until the GUI thread takes it
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(gui.RunNext());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"U2720Q (DP-2)", "U2720Q (DP-10)", "VG27A"}));
    EXPECT_EQ(At(0).ReadLevel(), 30);
    EXPECT_EQ(At(2).ReadLevel(), 50);  // 128 of 255
    EXPECT_TRUE(At(0).Answering());
}

TEST_F(ExternalMonitorsTest, ASearchAskedForWhileOneRunsFollowsIt) {
    monitors.FindNow();
    monitors.FindNow();
    monitors.FindNow();
    EXPECT_EQ(work.jobs.size(), 1u);
    backend.Plug("bus7", "U2720Q", "DP-1");
    Settle();
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"find", "find"}));
    EXPECT_EQ(monitors.Monitors().size(), 1u);
}

TEST_F(ExternalMonitorsTest, APlugLooksAgainOnceAfterTheMonitorHadTimeToWake) {
    monitors.FindSoon();
    monitors.FindSoon();
    EXPECT_TRUE(settleTimer.running);
    EXPECT_EQ(settleTimer.interval, kMonitorSettleMs);
    EXPECT_TRUE(work.jobs.empty());
    backend.Plug("bus7", "U2720Q", "DP-1");
    settleTimer.Elapse();
    EXPECT_FALSE(settleTimer.running);
    Settle();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"find"});
    EXPECT_EQ(monitors.Monitors().size(), 1u);
}

TEST_F(ExternalMonitorsTest, AMonitorKeepsItsStateAcrossSearchesAndLeavesWhenUnplugged) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    FindAndSettle();
    ExternalMonitor* first = &At(0);
    backend.Plug("bus8", "U2720Q", "DP-2");
    FindAndSettle();
    EXPECT_EQ(&At(0), first);
    EXPECT_EQ(Names(), (std::vector<std::string>{"U2720Q (DP-1)", "U2720Q (DP-2)"}));
    backend.monitors.erase("bus7");
    FindAndSettle();
    EXPECT_EQ(Names(), std::vector<std::string>{"U2720Q"});
    EXPECT_EQ(At(0).Id(), "bus8");
}

TEST_F(ExternalMonitorsTest, HeldInputWritesOnlyTheNewestLevelOneWriteInFlightAndTheLastLands) {
    backend.Plug("bus7", "U2720Q", "DP-1", 0, 255);
    FindAndSettle();
    ExternalMonitor& monitor = At(0);
    // A held key: ten steps while the monitor takes its time over the first write.
    for (std::int32_t level = 10; level <= 100; level += 10) {
        monitor.WriteLevel(level);
        EXPECT_LE(work.jobs.size(), 1u) << level;
        EXPECT_EQ(monitor.ReadLevel(), level);
    }
    Settle();
    EXPECT_EQ(backend.Writes(), (std::vector<std::string>{"write bus7 26", "write bus7 255"}));
    EXPECT_EQ(backend.monitors["bus7"].current, 255);
    // Nothing is left over once the last level landed.
    monitor.WriteLevel(50);
    Settle();
    EXPECT_EQ(backend.Writes().back(), "write bus7 128");
    EXPECT_EQ(backend.Writes().size(), 3u);
}

TEST_F(ExternalMonitorsTest, TwoMonitorsEachHaveTheirOwnWriteInFlight) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    backend.Plug("bus8", "U2720Q", "DP-2");
    FindAndSettle();
    At(0).WriteLevel(70);
    At(1).WriteLevel(20);
    At(0).WriteLevel(80);
    EXPECT_EQ(work.jobs.size(), 2u);
    Settle();
    EXPECT_EQ(backend.Writes(),
              (std::vector<std::string>{"write bus7 70", "write bus8 20", "write bus7 80"}));
}

TEST_F(ExternalMonitorsTest, AMonitorNotAnsweringIsReportedOnceAndComesBackByItself) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    backend.Plug("bus8", "VG27A", "DP-2");
    FindAndSettle();
    changes = 0;
    backend.monitors["bus7"].fault = "no answer (asleep)";
    At(0).WriteLevel(60);
    Settle();
    EXPECT_FALSE(At(0).Answering());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"Lumeno Tray: U2720Q is not answering: no answer (asleep)"});
    // Again and again: the band and the tooltip say it, the box does not come back.
    At(0).WriteLevel(70);
    At(0).StartWatching([](std::int32_t) {});
    Settle();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(changes, 1);
    // The other monitor is not held back.
    At(1).WriteLevel(20);
    Settle();
    EXPECT_EQ(backend.monitors["bus8"].current, 20);
    EXPECT_TRUE(At(1).Answering());
    // Woken: the next read while watched brings it back, with the level it holds.
    backend.monitors["bus7"].fault.reset();
    backend.monitors["bus7"].current = 90;
    readTimer.Elapse();
    Settle();
    EXPECT_TRUE(At(0).Answering());
    EXPECT_EQ(At(0).ReadLevel(), 90);
    EXPECT_EQ(changes, 2);
    // A later failure of the same monitor stays quiet too.
    backend.monitors["bus7"].fault = "NAK";
    readTimer.Elapse();
    Settle();
    EXPECT_FALSE(At(0).Answering());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ExternalMonitorsTest, AMonitorUnpluggedWhileWatchedIsNoFaultAndTheSearchFollowsAtOnce) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    backend.Plug("bus8", "VG27A", "DP-2");
    FindAndSettle();
    At(0).StartWatching([](std::int32_t) {});
    At(1).StartWatching([](std::int32_t) {});
    Settle();
    backend.calls.clear();
    // Unplugged between two reads of the shown panel: the read says it is gone, and the
    // monitors are looked for at once, not after a plug's settling time.
    backend.monitors.erase("bus7");
    readTimer.Elapse();
    Settle();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"read bus7", "read bus8", "find"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"VG27A"});
    // A write to a monitor gone the same way.
    backend.monitors.erase("bus8");
    At(0).WriteLevel(20);
    At(0).WriteLevel(30);
    Settle();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(monitors.Monitors().empty());
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus8 20"});
}

TEST_F(ExternalMonitorsTest, TheLastLevelLandsAfterAFailedWrite) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    FindAndSettle();
    backend.monitors["bus7"].fault = "bad checksum";
    At(0).WriteLevel(30);
    At(0).WriteLevel(40);
    ASSERT_TRUE(work.RunNext());  // the first write fails
    backend.monitors["bus7"].fault.reset();
    Settle();
    EXPECT_EQ(backend.monitors["bus7"].current, 40);
    EXPECT_TRUE(At(0).Answering());
}

TEST_F(ExternalMonitorsTest, WatchedMonitorsAreReadAtOnceAndEveryFewSecondsUntilStopped) {
    backend.Plug("bus7", "U2720Q", "DP-1", 40);
    FindAndSettle();
    EXPECT_FALSE(readTimer.running);
    std::vector<std::int32_t> seen;
    At(0).StartWatching([&seen](std::int32_t level) { seen.push_back(level); });
    EXPECT_TRUE(readTimer.running);
    EXPECT_EQ(readTimer.interval, kMonitorReadIntervalMs);
    backend.monitors["bus7"].current = 70;  // changed with the monitor's own buttons
    Settle();
    EXPECT_EQ(backend.Reads(), 1u);
    EXPECT_EQ(seen, std::vector<std::int32_t>{70});
    readTimer.Elapse();
    Settle();
    EXPECT_EQ(backend.Reads(), 2u);
    EXPECT_EQ(seen, std::vector<std::int32_t>{70});  // the same level is not told again
    At(0).StopWatching();
    EXPECT_FALSE(readTimer.running);
    EXPECT_EQ(backend.Reads(), 2u);
}

TEST_F(ExternalMonitorsTest, AReadBegunBeforeTheNewestLevelDoesNotPullItBack) {
    backend.Plug("bus7", "U2720Q", "DP-1", 40);
    FindAndSettle();
    std::vector<std::int32_t> seen;
    At(0).StartWatching([&seen](std::int32_t level) { seen.push_back(level); });
    ASSERT_TRUE(work.RunNext());  // the read took 40 ...
    At(0).WriteLevel(80);         // ... while the user asked for 80
    Settle();
    EXPECT_EQ(At(0).ReadLevel(), 80);
    EXPECT_TRUE(seen.empty());
    // Nor does a read that arrives while a newer level still waits to be written.
    At(0).WriteLevel(90);
    At(0).WriteLevel(100);
    readTimer.Elapse();
    ASSERT_EQ(work.jobs.size(), 2u);
    ASSERT_TRUE(work.RunNext());  // the monitor takes 90 ...
    ASSERT_TRUE(work.RunNext());  // ... and the read finds it, while 100 waits its turn
    ASSERT_TRUE(gui.RunNext());   // 100 goes out
    ASSERT_TRUE(gui.RunNext());   // the read's 90 arrives
    EXPECT_EQ(At(0).ReadLevel(), 100);
    Settle();
    EXPECT_EQ(backend.monitors["bus7"].current, 100);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ExternalMonitorsTest, OutcomesForAMonitorThatLeftOrForMonitorsGoneAreDropped) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    FindAndSettle();
    backend.monitors.clear();
    monitors.FindNow();
    At(0).WriteLevel(60);
    Settle();  // the write fails after the search found the monitor gone
    EXPECT_TRUE(monitors.Monitors().empty());
    EXPECT_TRUE(boxes.shown.empty());

    auto shortLived =
        std::make_unique<ExternalMonitors>(backend, work, gui, readTimer, settleTimer);
    int told = 0;
    shortLived->onChanged = [&told] { ++told; };
    shortLived->FindNow();
    ASSERT_TRUE(work.RunNext());
    shortLived.reset();
    Settle();
    EXPECT_EQ(told, 0);
}

TEST_F(ExternalMonitorsTest, AMonitorSeenSilentIsLookedForAgainWhenThePanelIsShown) {
    monitors.PanelShown();
    EXPECT_TRUE(work.jobs.empty());
    backend.Plug("bus7", "U2720Q", "DP-1");
    backend.monitors["bus7"].fault = "asleep";
    FindAndSettle();
    EXPECT_TRUE(monitors.Monitors().empty());
    backend.monitors["bus7"].fault.reset();  // woken with its own button
    monitors.PanelShown();
    Settle();
    EXPECT_EQ(monitors.Monitors().size(), 1u);
    monitors.PanelShown();  // nothing silent any more
    EXPECT_TRUE(work.jobs.empty());
}

TEST_F(ExternalMonitorsTest, AHoverReadsEveryMonitorInTheBackgroundAtMostOnceEveryFewSeconds) {
    monitors.PointerOverIcon();  // none known, none seen: nothing to do, no timer either
    EXPECT_TRUE(work.jobs.empty());
    EXPECT_FALSE(readTimer.running);
    backend.Plug("bus7", "U2720Q", "DP-1", 40);
    backend.Plug("bus8", "VG27A", "DP-2", 128, 255);
    FindAndSettle();
    std::vector<std::string> told;
    monitors.onLevelRead = [&told](const std::string& id, std::int32_t level) {
        told.push_back(id + " " + std::to_string(level));
    };
    backend.monitors["bus7"].current = 80;  // changed with the monitor's own buttons
    monitors.PointerOverIcon();
    EXPECT_EQ(backend.Reads(), 0u);  // never on the calling thread
    EXPECT_EQ(At(0).ReadLevel(), 40);
    Settle();
    EXPECT_EQ(backend.Reads(), 2u);
    EXPECT_EQ(At(0).ReadLevel(), 80);
    EXPECT_EQ(told, std::vector<std::string>{"bus7 80"});  // only what differs
    EXPECT_EQ(changes, 1);                                 // the search's only
    // The pointer resting on the icon: no more reads until the interval has passed, and then
    // the timer stops, so that nothing runs while nobody hovers.
    EXPECT_TRUE(readTimer.running);
    EXPECT_EQ(readTimer.interval, kMonitorHoverReadIntervalMs);
    for (int movement = 0; movement < 5; ++movement) {
        monitors.PointerOverIcon();
    }
    EXPECT_TRUE(work.jobs.empty());
    readTimer.Elapse();
    EXPECT_FALSE(readTimer.running);
    Settle();
    EXPECT_EQ(backend.Reads(), 2u);
    monitors.PointerOverIcon();
    Settle();
    EXPECT_EQ(backend.Reads(), 4u);
}

TEST_F(ExternalMonitorsTest, AHoverWhileThePanelReadsEveryFewSecondsAddsNoRead) {
    backend.Plug("bus7", "U2720Q", "DP-1", 40);
    FindAndSettle();
    At(0).StartWatching([](std::int32_t) {});
    Settle();
    EXPECT_EQ(backend.Reads(), 1u);
    monitors.PointerOverIcon();
    EXPECT_TRUE(work.jobs.empty());
    EXPECT_EQ(readTimer.interval, kMonitorReadIntervalMs);  // still the panel's pace
    // Hidden again: the next hover reads.
    At(0).StopWatching();
    EXPECT_FALSE(readTimer.running);
    monitors.PointerOverIcon();
    Settle();
    EXPECT_EQ(backend.Reads(), 2u);
    // Shown during the hover's pause: the panel's reads take over the timer.
    At(0).StartWatching([](std::int32_t) {});
    EXPECT_TRUE(readTimer.running);
    EXPECT_EQ(readTimer.interval, kMonitorReadIntervalMs);
    Settle();
    readTimer.Elapse();
    Settle();
    EXPECT_EQ(backend.Reads(), 4u);
}

TEST_F(ExternalMonitorsTest, AHoverLooksAgainForAMonitorSeenSilentAndItJoins) {
    backend.Plug("bus7", "U2720Q", "DP-1", 40);
    backend.Plug("bus8", "VG27A", "DP-2", 60);
    backend.monitors["bus8"].fault = "asleep";
    FindAndSettle();
    EXPECT_EQ(Names(), std::vector<std::string>{"U2720Q"});
    backend.monitors["bus8"].fault.reset();  // woken with its own button
    backend.monitors["bus7"].current = 70;
    monitors.PointerOverIcon();
    Settle();
    // The search reads every level as well: no read besides it.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"find", "find"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"U2720Q", "VG27A"}));
    EXPECT_EQ(At(0).ReadLevel(), 70);
    EXPECT_EQ(At(1).ReadLevel(), 60);
    EXPECT_EQ(changes, 2);
    // Nothing silent any more: the next hover reads.
    readTimer.Elapse();
    monitors.PointerOverIcon();
    Settle();
    EXPECT_EQ(backend.Reads(), 2u);
}

TEST_F(ExternalMonitorsTest, AFailedSearchKeepsTheListAndIsReportedOnce) {
    backend.Plug("bus7", "U2720Q", "DP-1");
    FindAndSettle();
    backend.searchFailure = "library gone";
    FindAndSettle();
    FindAndSettle();
    EXPECT_EQ(monitors.Monitors().size(), 1u);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{
                               "Lumeno Tray: External monitors could not be looked for: library "
                               "gone."});
}

}  // namespace
}  // namespace lumeno
