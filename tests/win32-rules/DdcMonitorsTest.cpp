/*
 * Drives DdcMonitorBackend against FakeMonitorConfiguration and checks how it finds, names, reads
 * and writes monitors over DDC/CI. A test fills the fake's displays, EDIDs and device
 * descriptions, lets FindMonitors take handles and build ids, then looks at the result and at what
 * the fake recorded: its call log and its set of live handles. Read and Write name a monitor by
 * the id a search gave it, so FindMonitors has to come first. The fake numbers its handles from
 * 1001 in the order it lists them, which is where the handle numbers in the expectations come
 * from.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeMonitorConfiguration.h"
#include "app/Errors.h"
#include "rules/DdcMonitors.h"
#include "rules/MonitorErrors.h"
#include "rules/MonitorIdentity.h"

namespace lumeno::win32 {
namespace {

using testing::EdidNamed;
using testing::FakeMonitorConfiguration;
using Monitor = FakeMonitorConfiguration::Monitor;

constexpr const char* kDellInterface =
    "\\\\?\\DISPLAY#DEL40F6#5&2a1b3c&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
constexpr const char* kDellInstance = "DISPLAY\\DEL40F6\\5&2a1b3c&0&UID4353";
constexpr const char* kLgInterface =
    "\\\\?\\DISPLAY#GSM5B7F#5&2a1b3c&0&UID4354#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
constexpr const char* kPanelInterface =
    "\\\\?\\DISPLAY#BOE0747#4&1a2b3c4d&0&UID265988#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";

// One line per monitor lets a single comparison cover id, model, connector and raw brightness. An
// empty model leaves two spaces between its bars, as in "Display 4 |  | Display 4 | 7/10".
std::string Described(const FoundMonitor& monitor) {
    return monitor.id + " | " + monitor.model + " | " + monitor.connector + " | " +
           std::to_string(monitor.brightness.current) + "/" +
           std::to_string(monitor.brightness.maximum);
}

// Keeps the order of the search, so the expectations also fix the order in which monitors are
// reported.
std::vector<std::string> Described(const MonitorSearch& search) {
    std::vector<std::string> lines;
    for (const FoundMonitor& monitor : search.monitors) {
        lines.push_back(Described(monitor));
    }
    return lines;
}

class DdcMonitorsTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so handles start at 1001 again. Tests that
    // loop over cases make their own fake inside the loop for the same reason.
    FakeMonitorConfiguration system;
};

TEST_F(DdcMonitorsTest, ListsTheMonitorsThatAnswerNamedFromTheirEdidOrDescription) {
    // A laptop: its own panel answers no DDC/CI; a Dell with its EDID in the registry; an LG
    // whose driver names it; a monitor the system knows nothing of.
    Monitor panel{"Generic PnP Monitor", kPanelInterface, 0, 0,
                  kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA};
    // The values are description, interface name, current, maximum and error, in the order the
    // fake's Monitor declares them.
    Monitor dell{"Generic PnP Monitor", kDellInterface, 30, 100, 0};
    Monitor lg{"LG ULTRAFINE", kLgInterface, 204, 255, 0};
    Monitor unknown{"Generic Non-PnP Monitor", "", 7, 10, 0};
    // One monitor per display gives the handles 1001 to 1004 in this order; the third value, 0,
    // lets the listing succeed.
    system.displays = {{"\\\\.\\DISPLAY1", {panel}, 0},
                       {"\\\\.\\DISPLAY2", {dell}, 0},
                       {"\\\\.\\DISPLAY3", {lg}, 0},
                       {"\\\\.\\DISPLAY4", {unknown}, 0}};
    // Only the Dell gets an EDID, so its model comes from there although its description is
    // generic. The LG has to fall back to its description, and the last monitor, with neither a
    // name nor an interface, gets its connector as its id.
    system.edids[EdidKeyPath(kDellInstance)] = EdidNamed("DELL U2720Q");
    DdcMonitorBackend backend(system);

    const MonitorSearch search = backend.FindMonitors();

    EXPECT_EQ(Described(search),
              (std::vector<std::string>{
                  std::string(kDellInstance) + " | DELL U2720Q | Display 2 | 30/100",
                  "DISPLAY\\GSM5B7F\\5&2a1b3c&0&UID4354 | LG ULTRAFINE | Display 3 | 204/255",
                  "Display 4 |  | Display 4 | 7/10"}));
    // The panel did not answer: worth looking again when the panel opens.
    EXPECT_TRUE(search.silentMonitorSeen);
    // The log prints the feature code in decimal. One read per handle shows that the search does
    // not try the silent panel a second time.
    EXPECT_EQ(system.Calls("get"), (std::vector<std::string>{"get 1001 16", "get 1002 16",
                                                             "get 1003 16", "get 1004 16"}));
    // The silent panel's handle is given back at once; the others are held for reading.
    EXPECT_EQ(system.live, (std::set<std::uintptr_t>{1002, 1003, 1004}));
}

TEST_F(DdcMonitorsTest, WhatAMonitorThatDoesNotAnswerTheSearchLeadsTo) {
    struct Case {
        std::uint32_t error;
        std::uint32_t maximum;
        bool silentMonitorSeen;
    };
    // Asleep, switched off, garbled, timing out: it may answer later. No brightness at all: it
    // never will.
    const Case cases[] = {{kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA, 100, true},
                          {kERROR_GRAPHICS_I2C_ERROR_RECEIVING_DATA, 100, true},
                          {kERROR_GRAPHICS_DDCCI_INVALID_MESSAGE_CHECKSUM, 100, true},
                          {kERROR_TIMEOUT, 100, true},
                          {kERROR_GRAPHICS_DDCCI_VCP_NOT_SUPPORTED, 100, false}};
    // All these errors keep the monitor out of the result; what differs is only whether the search
    // reports that a silent one was seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        FakeMonitorConfiguration fresh;
        fresh.displays = {
            {"\\\\.\\DISPLAY1", {{"Generic PnP Monitor", "", 50, c.maximum, c.error}}, 0}};
        DdcMonitorBackend backend(fresh);
        const MonitorSearch search = backend.FindMonitors();
        EXPECT_TRUE(search.monitors.empty());
        EXPECT_EQ(search.silentMonitorSeen, c.silentMonitorSeen);
        // The backend is still alive here, so the handle must have been given back by the search
        // itself and not by the destructor.
        EXPECT_TRUE(fresh.live.empty());
    }
}

// With an interface, the device description decides: the German text is dropped when the registry
// ties it to monitor.inf, while the LG's comes from oem12.inf and is kept. Without an interface
// that evidence is missing, so the same German text stays as the model and only the English
// generic name is still recognised.
TEST_F(DdcMonitorsTest, TheGenericDriverNamesNoModelInAnyLanguage) {
    // Monitors whose EDID has no name, described by the system in German and Japanese; the
    // device's own description tells the generic driver from a monitor's own.
    const std::string german = "Generischer PnP-Monitor";
    const std::string japanese = "\x94\xc4\x97\x70 PnP \x83\x82\x83\x6a\x83\x5e\x81\x5b";
    const struct {
        std::string description;
        std::string interfaceName;
        std::string deviceDescription;
        std::string model;
    } cases[] = {
        {german, kDellInterface, "@monitor.inf,%pnpmonitor.devicedesc%;" + german, ""},
        {japanese, kDellInterface, "@monitor.inf,%pnpmonitor.devicedesc%;" + japanese, ""},
        {"Generischer Nicht-PnP-Monitor",
         "\\\\?\\DISPLAY#Default_Monitor#1&8713bca&0&UID0#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}",
         "", ""},
        // A driver of the monitor's own, or a device the system did not list: its description.
        {"LG ULTRAFINE", kLgInterface, "@oem12.inf,%gsm5b7f%;LG ULTRAFINE", "LG ULTRAFINE"},
        {german, "", "", german},
        {"Generic PnP Monitor", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        FakeMonitorConfiguration fresh;
        fresh.displays = {{"\\\\.\\DISPLAY2", {{c.description, c.interfaceName, 30, 100, 0}}, 0}};
        // The registry key is derived from the interface name, so a case without one has no key to
        // fill. An empty device description is still stored, and the fake then returns just the
        // terminating zero byte.
        if (!c.interfaceName.empty()) {
            fresh.deviceDescriptions[DeviceKeyPath(DeviceInstance(c.interfaceName))] =
                c.deviceDescription;
        }
        DdcMonitorBackend backend(fresh);
        const MonitorSearch search = backend.FindMonitors();
        ASSERT_EQ(search.monitors.size(), 1u);
        // The monitor is found in all cases, whatever its description; only the model may be
        // empty.
        EXPECT_EQ(search.monitors[0].model, c.model);
        EXPECT_EQ(search.monitors[0].connector, "Display 2");
    }
}

TEST_F(DdcMonitorsTest, WhereTheApiIsNotImplementedItFindsNothingAndNeverAsksAgain) {
    // Wine's own dxva2 answers every call so; it may come at the listing or at the first read.
    for (const bool atListing : {true, false}) {
        SCOPED_TRACE(atListing);
        FakeMonitorConfiguration fresh;
        Monitor monitor{"Generic PnP Monitor", kDellInterface, 30, 100, 0};
        // When the listing works, the same error has to come from the first brightness read, after
        // a handle has been handed out. The empty live set below shows that this handle is given
        // back too.
        if (!atListing) {
            monitor.error = kERROR_CALL_NOT_IMPLEMENTED;
        }
        fresh.displays = {
            {"\\\\.\\DISPLAY1", {monitor}, atListing ? kERROR_CALL_NOT_IMPLEMENTED : 0},
            {"\\\\.\\DISPLAY2", {{"Generic PnP Monitor", kLgInterface, 40, 100, 0}}, 0}};
        DdcMonitorBackend backend(fresh);
        const MonitorSearch first = backend.FindMonitors();
        // The second display would answer with 40/100, so an empty result shows that one such
        // error ends the whole search.
        EXPECT_TRUE(first.monitors.empty());
        EXPECT_FALSE(first.silentMonitorSeen);
        EXPECT_TRUE(fresh.live.empty());
        // The fake logs the listing of displays as well, so an unchanged count means the second
        // search did not even start one.
        const std::size_t calls = fresh.calls.size();
        const MonitorSearch again = backend.FindMonitors();
        EXPECT_TRUE(again.monitors.empty());
        EXPECT_EQ(fresh.calls.size(), calls);
    }
}

TEST_F(DdcMonitorsTest, ADisplayWhoseMonitorsCannotBeListedHasNoneAndTheOthersAreFound) {
    system.displays = {
        {"\\\\.\\DISPLAY1", {{}}, 87},  // ERROR_INVALID_PARAMETER: a remote display
        {"\\\\.\\DISPLAY2", {{"Generic PnP Monitor", kDellInterface, 30, 100, 0}}, 0}};
    DdcMonitorBackend backend(system);
    const MonitorSearch search = backend.FindMonitors();
    ASSERT_EQ(search.monitors.size(), 1u);
    EXPECT_EQ(search.monitors[0].connector, "Display 2");
    // A display that cannot be listed does not count as a silent monitor, unlike one that was
    // listed and failed its read.
    EXPECT_FALSE(search.silentMonitorSeen);
}

// The connector gets a second number only when several monitors share a display: 1-1, 1-2 and 1-3
// here, but plain "Display 2" for a single one. The monitor without an interface stands last on
// purpose, because the fake leaves empty names out of its interface list; placed earlier, it would
// shift the later names against the monitors.
TEST_F(DdcMonitorsTest, MonitorsDuplicatingOneDisplayAreToldApartByTheirPlace) {
    // Two of one model showing one display: each has its own device instance, and its EDID.
    system.displays = {{"\\\\.\\DISPLAY1",
                        {{"Generic PnP Monitor", kDellInterface, 30, 100, 0},
                         {"Generic PnP Monitor", kLgInterface, 60, 100, 0},
                         {"Generic PnP Monitor", "", 90, 100, 0}},
                        0}};
    // Both EDIDs carry the same name, so only the ids and connectors can tell the first two
    // monitors apart.
    system.edids[EdidKeyPath(kDellInstance)] = EdidNamed("U2720Q");
    system.edids[EdidKeyPath("DISPLAY\\GSM5B7F\\5&2a1b3c&0&UID4354")] = EdidNamed("U2720Q");
    DdcMonitorBackend backend(system);
    EXPECT_EQ(Described(backend.FindMonitors()),
              (std::vector<std::string>{
                  std::string(kDellInstance) + " | U2720Q | Display 1-1 | 30/100",
                  "DISPLAY\\GSM5B7F\\5&2a1b3c&0&UID4354 | U2720Q | Display 1-2 | 60/100",
                  "Display 1-3 |  | Display 1-3 | 90/100"}));
}

TEST_F(DdcMonitorsTest, EachSearchGivesBackTheHandlesOfTheLastAndKeepsTheIds) {
    system.displays = {
        {"\\\\.\\DISPLAY1", {{"Generic PnP Monitor", kDellInterface, 30, 100, 0}}, 0}};
    {
        // The inner block ends the backend's life before the last check, which then sees whether
        // its destructor gave back handle 1002.
        DdcMonitorBackend backend(system);
        const MonitorSearch first = backend.FindMonitors();
        EXPECT_EQ(system.live, (std::set<std::uintptr_t>{1001}));
        const MonitorSearch second = backend.FindMonitors();
        // The set is compared as a whole: 1002 alone means the first search's 1001 was destroyed
        // and not merely replaced.
        EXPECT_EQ(system.live, (std::set<std::uintptr_t>{1002}));
        ASSERT_EQ(second.monitors.size(), 1u);
        // The handle changed from 1001 to 1002, but the id comes from the device instance, so
        // callers can keep it across searches.
        EXPECT_EQ(second.monitors[0].id, first.monitors[0].id);
        // Reads go to the handle of the newest search.
        EXPECT_EQ(backend.Read(kDellInstance).current, 30);
        EXPECT_EQ(system.calls.back(), "get 1002 16");
    }
    EXPECT_TRUE(system.live.empty());
}

TEST_F(DdcMonitorsTest, ReadsAndWritesTheBrightnessOfTheMonitorTheyName) {
    system.displays = {{"\\\\.\\DISPLAY1",
                        {{"Generic PnP Monitor", kDellInterface, 30, 100, 0},
                         {"LG ULTRAFINE", kLgInterface, 204, 255, 0}},
                        0}};
    DdcMonitorBackend backend(system);
    backend.FindMonitors();
    const std::string lg = "DISPLAY\\GSM5B7F\\5&2a1b3c&0&UID4354";
    backend.Write(lg, 128);
    const RawBrightness read = backend.Read(lg);
    // Values pass through raw, on the monitor's own scale: 128 of 255 is not turned into a
    // percentage.
    EXPECT_EQ(read.current, 128);
    EXPECT_EQ(read.maximum, 255);
    EXPECT_EQ(system.Calls("set"), std::vector<std::string>{"set 1002 16 128"});
    // The write went to handle 1002, the second monitor; the Dell on the same display must keep
    // its 30.
    EXPECT_EQ(system.displays[0].monitors[0].current, 30u);
}

TEST_F(DdcMonitorsTest, AFailingCallSaysWhyAndTheMonitorIsAskedAgainNextTime) {
    system.displays = {
        {"\\\\.\\DISPLAY1", {{"Generic PnP Monitor", kDellInterface, 30, 100, 0}}, 0}};
    DdcMonitorBackend backend(system);
    backend.FindMonitors();
    // The fake looks the monitor up at each call, so an error set after the search reaches the
    // handle the backend already holds.
    system.displays[0].monitors[0].error = kERROR_GRAPHICS_I2C_ERROR_TRANSMITTING_DATA;
    const std::string asleep =
        "no answer over DDC/CI; it may be asleep, or DDC/CI is switched off in its menu (error "
        "0xC0262582)";
    try {
        backend.Read(kDellInstance);
        // Reached only if the call returned without throwing; without it, a read that wrongly
        // succeeds would pass unnoticed.
        ADD_FAILURE() << "a read of a monitor asleep succeeded";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), asleep);
    }
    try {
        backend.Write(kDellInstance, 70);
        ADD_FAILURE() << "a write to a monitor asleep succeeded";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), asleep);
    }
    system.displays[0].monitors[0].error = 0;
    // No search comes between the failure and this write, so the failed calls must not have made
    // the backend drop the monitor or its handle.
    backend.Write(kDellInstance, 70);
    EXPECT_EQ(backend.Read(kDellInstance).current, 70);
}

TEST_F(DdcMonitorsTest, AMonitorUnpluggedOrNoLongerFoundIsGoneNotSilent) {
    system.displays = {
        {"\\\\.\\DISPLAY1", {{"Generic PnP Monitor", kDellInterface, 30, 100, 0}}, 0}};
    DdcMonitorBackend backend(system);
    backend.FindMonitors();
    // Handlers are tried in order, so EMonitorGone is caught first and another Exception counts as
    // a failure. That keeps a monitor that is gone distinct from one that is merely silent.
    const auto gone = [&](const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EMonitorGone& error) {
            EXPECT_EQ(std::string(error.what()), text);
        } catch (const Exception& error) {
            ADD_FAILURE() << "not gone but silent: " << error.what();
        }
    };
    for (const std::uint32_t code : {kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS,
                                     kERROR_GRAPHICS_INVALID_PHYSICAL_MONITOR_HANDLE}) {
        system.displays[0].monitors[0].error = code;
        const std::string text = MonitorErrorText(code);
        gone([&] { backend.Read(kDellInstance); }, text);
        gone([&] { backend.Write(kDellInstance, 40); }, text);
    }
    // Handle 1001 now points at a monitor the fake no longer has, and using it would throw
    // std::out_of_range. The new search gives it back without touching the monitor, and the id is
    // then unknown to the backend.
    system.displays[0].monitors.clear();
    backend.FindMonitors();
    // Counted after the search, so that only calls made by the Read below could change it.
    const std::size_t calls = system.calls.size();
    gone([&] { backend.Read(kDellInstance); }, "it is no longer connected (error 0xC026258D)");
    EXPECT_EQ(system.calls.size(), calls);  // nothing asked of a monitor not found
}

}  // namespace
}  // namespace lumeno::win32
