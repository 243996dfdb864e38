#include "rules/BrightnessEvents.h"

#include <gtest/gtest.h>

#include "FakeWmi.h"
#include "rules/WmiBrightness.h"

namespace lumeno::win32 {
namespace {

using testing::FakeWmi;
using testing::InjectedFailure;
using testing::NullValue;

// The last of them learns which instance the reads and writes use, over the same connection.
const std::vector<std::string> kSubscribeCalls = {
    "CreateSink(5)",
    "Advise(ISWbemSinkEvents)",
    "Create(5)",
    "ConnectServer(localhost,root\\WMI,,)",
    "ExecNotificationQueryAsync(<sink>,SELECT * FROM WmiMonitorBrightnessEvent,WQL)",
    "ExecQuery(SELECT * FROM WmiMonitorBrightness,WQL,32)",
    "_NewEnum",
    "Next",
    "InstanceName",
    "Next",
};

// A source over a fake WMI with one panel, and the levels it reported.
struct Watching : ::testing::Test {
    Watching() { wmi.panels = {{"DISPLAY\\LEN\\1", 50}}; }

    FakeWmi wmi;
    WmiBrightnessSource source{wmi};
    std::vector<std::int32_t> reported;

    void Start() {
        source.StartWatching([this](std::int32_t level) { reported.push_back(level); });
    }
    std::vector<std::string> CallsSince(std::size_t from) const {
        return {wmi.calls.begin() + static_cast<std::ptrdiff_t>(from), wmi.calls.end()};
    }
};

TEST_F(Watching, SubscribesThroughTheScriptingSinkConnectedBeforeTheQuery) {
    Start();
    EXPECT_EQ(wmi.calls, kSubscribeCalls);
    EXPECT_TRUE(wmi.Connected());
    EXPECT_TRUE(wmi.QueryRunning());
    EXPECT_TRUE(reported.empty());
}

TEST_F(Watching, EachEventReportsItsBrightnessReadingNothingElse) {
    Start();
    const std::size_t before = wmi.calls.size();
    wmi.RaiseBrightnessEvent(70);
    wmi.RaiseBrightnessEvent(std::string("45"));
    EXPECT_EQ(reported, (std::vector<std::int32_t>{70, 45}));
    EXPECT_EQ(CallsSince(before),
              (std::vector<std::string>{"OnObjectReady(70)", "InstanceName", "Brightness",
                                        "OnObjectReady(45)", "InstanceName", "Brightness"}));
    EXPECT_TRUE(wmi.setLevels.empty()) << "nothing is written back";
}

TEST_F(Watching, EventsItCannotReadOrThatAreNoObjectsChangeNothing) {
    Start();
    wmi.RaiseBrightnessEvent(NullValue{});
    wmi.RaiseBrightnessEvent(std::string("bright"));
    wmi.RaiseSinkEvent(2);  // OnCompleted
    wmi.RaiseSinkEvent(3);  // OnProgress
    wmi.invokeFailures["Brightness"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "Gone.", "", 0}};
    wmi.RaiseBrightnessEvent(50);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(wmi.QueryRunning()) << "and the subscription goes on";
}

TEST_F(Watching, OnlyEventsOfTheInstanceReadsAndWritesUseAreReported) {
    // Hybrid graphics: two instances, one of them inactive; the last enumerated is the one used.
    wmi.panels = {{"DISPLAY\\INACTIVE\\0", 30}, {"DISPLAY\\LEN\\1", 70}};
    Start();
    const std::size_t before = wmi.calls.size();
    wmi.RaiseBrightnessEvent(30, "DISPLAY\\INACTIVE\\0");
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"OnObjectReady(30)", "InstanceName"}))
        << "the other instance's level is not even read";
    wmi.RaiseBrightnessEvent(40, "display\\len\\1");  // instance names ignore case
    wmi.RaiseBrightnessEvent(30, "DISPLAY\\INACTIVE\\0");
    wmi.RaiseBrightnessEvent(45, "DISPLAY\\LEN\\1");
    EXPECT_EQ(reported, (std::vector<std::int32_t>{40, 45}));
}

TEST_F(Watching, EchoesOfTheProgramsOwnWritesMoveNothing) {
    Start();
    // Fast input: three writes, their events coming back after the last of them.
    for (const std::int32_t level : {60, 70, 80}) {
        source.WriteLevel(level);
    }
    for (const std::int32_t level : {60, 70, 80}) {
        wmi.RaiseBrightnessEvent(level);
    }
    // A driver that sets the nearest level it supports tells back a level of the same step.
    source.WriteLevel(90);
    wmi.RaiseBrightnessEvent(88);
    // The event of a write may come while the write's own call still waits.
    wmi.duringCall = [&](const std::string& member) {
        if (member == "WmiSetBrightness") {
            wmi.RaiseBrightnessEvent(wmi.setLevels.back());
        }
    };
    source.WriteLevel(100);
    wmi.duringCall = nullptr;
    EXPECT_TRUE(reported.empty());

    // A change made elsewhere between two writes: the events tell the levels in the order they
    // were set, and the display ends at the later write.
    source.WriteLevel(60);
    source.WriteLevel(70);
    for (const std::int32_t level : {60, 30, 70}) {
        wmi.RaiseBrightnessEvent(level);
    }
    EXPECT_EQ(reported, (std::vector<std::int32_t>{30, 70}));

    // A write that failed has no echo: that level coming later was set elsewhere.
    reported.clear();
    wmi.invokeFailures["WmiSetBrightness"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "No.", "", 0}};
    EXPECT_THROW(source.WriteLevel(40), Exception);
    wmi.invokeFailures.clear();
    wmi.RaiseBrightnessEvent(40);
    // Nor has a write made while nothing was watched, for a later subscription.
    source.StopWatching();
    source.WriteLevel(20);
    Start();
    wmi.RaiseBrightnessEvent(20);
    EXPECT_EQ(reported, (std::vector<std::int32_t>{40, 20}));
}

TEST_F(Watching, ASubscriptionStoppedWhileItIsSetUpIsDroppedWhenSetUpReturns) {
    // Setting up calls out to WMI; the messages handled meanwhile may hide the panel.
    for (const char* during : {"ConnectServer", "ExecNotificationQueryAsync", "InstanceName"}) {
        FakeWmi hidden;
        hidden.panels = wmi.panels;
        WmiBrightnessSource subject(hidden);
        std::vector<std::int32_t> levels;
        hidden.duringCall = [&](const std::string& member) {
            if (member == during) {
                hidden.duringCall = nullptr;
                subject.StopWatching();
            }
        };
        subject.StartWatching([&](std::int32_t level) { levels.push_back(level); });
        EXPECT_FALSE(hidden.QueryRunning()) << during;
        EXPECT_FALSE(hidden.Connected()) << during;
        EXPECT_EQ(hidden.liveObjects, 0) << during;
        hidden.RaiseBrightnessEvent(70);
        EXPECT_TRUE(levels.empty()) << during;
    }
    // Hidden and shown again meanwhile: the newer subscription is the one kept.
    wmi.duringCall = [&](const std::string& member) {
        if (member == "ConnectServer") {
            wmi.duringCall = nullptr;
            source.StopWatching();
            Start();
        }
    };
    Start();
    EXPECT_EQ(wmi.CountCalls("ExecNotificationQueryAsync"), 2u);
    EXPECT_EQ(wmi.CountCalls("Cancel"), 1u);
    EXPECT_TRUE(wmi.QueryRunning());
    wmi.RaiseBrightnessEvent(70);
    EXPECT_EQ(reported, std::vector<std::int32_t>{70});
}

TEST(WatchingWithoutAnInstance, NoInstanceOrNoneToBeFoundEndsTheQueryAgainAndHoldsNothing) {
    struct Case {
        const char* name;
        void (*arrange)(FakeWmi&);
    };
    const Case cases[] = {
        {"no instance", [](FakeWmi&) {}},
        {"the instances cannot be listed",
         [](FakeWmi& w) {
             w.panels = {{"DISPLAY\\LEN\\1", 50}};
             w.invokeFailures["ExecQuery"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "No.", "", 0}};
         }},
    };
    for (const Case& c : cases) {
        FakeWmi wmi;
        c.arrange(wmi);
        WmiBrightnessSource source(wmi);
        EXPECT_NO_THROW(source.StartWatching([](std::int32_t) {})) << c.name;
        EXPECT_EQ(wmi.CountCalls("Cancel"), 1u) << c.name;
        EXPECT_FALSE(wmi.QueryRunning()) << c.name;
        EXPECT_FALSE(wmi.Connected()) << c.name;
        EXPECT_EQ(wmi.liveObjects, 0) << c.name;
    }
}

TEST_F(Watching, StoppingCancelsTheQueryEndsTheConnectionAndReleasesEverything) {
    Start();
    const std::size_t before = wmi.calls.size();
    source.StopWatching();
    // WMI reports the cancelled query to the sink before the connection ends.
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"Cancel", "SinkEvent(2)", "Unadvise"}));
    EXPECT_FALSE(wmi.QueryRunning());
    EXPECT_FALSE(wmi.Connected());
    EXPECT_EQ(wmi.liveObjects, 0);
    wmi.RaiseBrightnessEvent(30);
    EXPECT_TRUE(reported.empty());
    const std::size_t stopped = wmi.calls.size();
    source.StopWatching();  // what was not started: nothing
    EXPECT_EQ(wmi.calls.size(), stopped);
}

TEST_F(Watching, ARefusedCancelStillReleasesEverything) {
    Start();
    wmi.invokeFailures["Cancel"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "No.", "", 0}};
    source.StopWatching();
    EXPECT_FALSE(wmi.Connected());
    EXPECT_EQ(wmi.liveObjects, 0);
}

TEST_F(Watching, StartingAgainEndsTheSubscriptionBefore) {
    Start();
    Start();
    EXPECT_EQ(wmi.CountCalls("Cancel"), 1u);
    EXPECT_EQ(wmi.CountCalls("ExecNotificationQueryAsync"), 2u);
    wmi.RaiseBrightnessEvent(60);
    EXPECT_EQ(reported, std::vector<std::int32_t>{60}) << "one subscription, one report";
}

TEST_F(Watching, ReadsAndChangesKeepTheirSevenAndElevenCallsWhileWatching) {
    wmi.panels = {{"DISPLAY\\LEN\\1", 70}};
    Start();
    std::size_t before = wmi.calls.size();
    EXPECT_EQ(source.ReadLevel(), 70);
    EXPECT_EQ(wmi.calls.size() - before, 7u);
    before = wmi.calls.size();
    source.WriteLevel(40);
    EXPECT_EQ(wmi.calls.size() - before, 11u);
    EXPECT_EQ(wmi.CountCalls("Cancel"), 0u);
}

TEST(WatchingFailure, ASubscriptionThatFailsAnywhereReportsNothingAndHoldsNothing) {
    struct Case {
        const char* name;
        void (*arrange)(FakeWmi&);
        std::size_t reached;  // how many of the subscription's calls were made
    };
    const Case cases[] = {
        {"no sink registered (Wine)", [](FakeWmi& w) { w.sinkRegistered = false; }, 0},
        {"events refused", [](FakeWmi& w) { w.adviseStatus = static_cast<HResult>(0x80040202u); },
         2},
        {"no locator", [](FakeWmi& w) { w.createStatus = kREGDB_E_CLASSNOTREG; }, 3},
        {"connection refused",
         [](FakeWmi& w) {
             w.invokeFailures["ConnectServer"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "RPC.", "", 0}};
         },
         4},
        {"query refused (Wine's WMI)",
         [](FakeWmi& w) {
             w.invokeFailures["ExecNotificationQueryAsync"] = {kDISP_E_EXCEPTION,
                                                               {kE_FAIL, "", "", "", 0}};
         },
         5},
    };
    for (const Case& c : cases) {
        FakeWmi wmi;
        c.arrange(wmi);
        WmiBrightnessSource source(wmi);
        std::vector<std::int32_t> reported;
        EXPECT_NO_THROW(source.StartWatching([&](std::int32_t l) { reported.push_back(l); }))
            << c.name;
        std::vector<std::string> expected(
            kSubscribeCalls.begin(),
            kSubscribeCalls.begin() + static_cast<std::ptrdiff_t>(c.reached));
        if (c.reached > 2) {
            expected.push_back("Unadvise");  // the events were connected: the connection ends
        }
        EXPECT_EQ(wmi.calls, expected) << c.name;
        EXPECT_FALSE(wmi.Connected()) << c.name;
        EXPECT_EQ(wmi.liveObjects, 0) << c.name;
        for (auto& [number, sink] : wmi.sinks) {
            sink.queryRunning = true;  // even an event that came would find no one
        }
        wmi.RaiseBrightnessEvent(70);
        EXPECT_TRUE(reported.empty()) << c.name;
        source.StopWatching();
        EXPECT_EQ(wmi.CountCalls("Cancel"), 0u) << c.name;
    }
}

TEST_F(Watching, TheSourceGoingEndsTheSubscription) {
    {
        WmiBrightnessSource scoped(wmi);
        scoped.StartWatching([](std::int32_t) {});
    }
    EXPECT_EQ(wmi.CountCalls("Cancel"), 1u);
    EXPECT_FALSE(wmi.Connected());
    EXPECT_EQ(wmi.liveObjects, 0);
}

}  // namespace
}  // namespace lumeno::win32
