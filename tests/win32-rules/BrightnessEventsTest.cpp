#include "rules/BrightnessEvents.h"

#include <gtest/gtest.h>

#include "FakeWmi.h"
#include "rules/WmiBrightness.h"

namespace lumeno::win32 {
namespace {

using testing::FakeWmi;
using testing::InjectedFailure;
using testing::NullValue;

const std::vector<std::string> kSubscribeCalls = {
    "CreateSink(5)",
    "Advise(ISWbemSinkEvents)",
    "Create(5)",
    "ConnectServer(localhost,root\\WMI,,)",
    "ExecNotificationQueryAsync(<sink>,SELECT * FROM WmiMonitorBrightnessEvent,WQL)",
};

// A source over a fake WMI with one panel, and the levels it reported.
struct Watching : ::testing::Test {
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
    EXPECT_TRUE(wmi.connected);
    EXPECT_TRUE(wmi.queryRunning);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Watching, EachEventReportsItsBrightnessReadingNothingElse) {
    Start();
    const std::size_t before = wmi.calls.size();
    wmi.RaiseBrightnessEvent(70);
    wmi.RaiseBrightnessEvent(std::string("45"));
    EXPECT_EQ(reported, (std::vector<std::int32_t>{70, 45}));
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"OnObjectReady(70)", "Brightness",
                                                            "OnObjectReady(45)", "Brightness"}));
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
    EXPECT_TRUE(wmi.queryRunning) << "and the subscription goes on";
}

TEST_F(Watching, StoppingCancelsTheQueryEndsTheConnectionAndReleasesEverything) {
    Start();
    const std::size_t before = wmi.calls.size();
    source.StopWatching();
    // WMI reports the cancelled query to the sink before the connection ends.
    EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"Cancel", "SinkEvent(2)", "Unadvise"}));
    EXPECT_FALSE(wmi.queryRunning);
    EXPECT_FALSE(wmi.connected);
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
    EXPECT_FALSE(wmi.connected);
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
        EXPECT_FALSE(wmi.connected) << c.name;
        EXPECT_EQ(wmi.liveObjects, 0) << c.name;
        wmi.queryRunning = true;  // even an event that came would find no one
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
    EXPECT_FALSE(wmi.connected);
    EXPECT_EQ(wmi.liveObjects, 0);
}

}  // namespace
}  // namespace lumeno::win32
