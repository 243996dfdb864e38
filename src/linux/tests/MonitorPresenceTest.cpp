/*
 * Checks MonitorLeft against small imitations of the device and connector folders, built in a
 * temporary folder. Each case decides whether the monitor's bus node exists and what its connector
 * says, then asks whether the monitor has left. Neighbouring buses and connectors are present too,
 * to show that they do not affect the answer.
 */
#include "backend/MonitorPresence.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

namespace fs = std::filesystem;

// A monitor found on bus 6 of connector card0-DP-1, then changed as each case says before the
// question is asked.
TEST(MonitorPresence, AMonitorHasLeftWhenItsBusOrConnectorSaysSo) {
    // Gone means there is no connector folder at all, NoStatus a folder without a status file; the
    // first counts as leaving, the second does not.
    enum class Connector { Connected, Disconnected, Unknown, Gone, NoStatus };
    // One clear sign is enough: a missing bus node, a status of disconnected, or a known connector
    // that has vanished. An unknown or missing status is no such sign.
    const struct {
        const char* what;
        bool busNode;
        Connector connector;
        bool connectorKnown;  // the search found the bus under a connector
        bool left;
    } cases[] = {
        {"still plugged in (asleep, or DDC/CI off)", true, Connector::Connected, true, false},
        {"unplugged", true, Connector::Disconnected, true, true},
        {"bus node gone, connector not yet updated", false, Connector::Connected, true, true},
        {"connector gone with its hub", true, Connector::Gone, true, true},
        {"a driver that cannot tell", true, Connector::Unknown, true, false},
        {"a connector without a status", true, Connector::NoStatus, true, false},
        {"no connector known, bus there", true, Connector::Gone, false, false},
        {"no connector known, bus gone", false, Connector::Gone, false, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file from the case before can decide the answer.
        const TempFolder folder;
        const fs::path dev = folder.Path() / "dev";
        const fs::path drm = folder.Path() / "class" / "drm";
        fs::create_directories(dev);
        fs::create_directories(drm);
        WriteFile(dev / "i2c-5", "");  // another monitor's bus
        if (c.busNode) {
            WriteFile(dev / "i2c-6", "");
        }
        const fs::path connector = drm / "card0-DP-1";
        switch (c.connector) {
            case Connector::Connected:
                WriteFile(connector / "status", "connected\n");
                break;
            case Connector::Disconnected:
                WriteFile(connector / "status", "disconnected\n");
                break;
            case Connector::Unknown:
                WriteFile(connector / "status", "unknown\n");
                break;
            case Connector::NoStatus:
                fs::create_directories(connector);
                break;
            case Connector::Gone:
                break;
        }
        // Another connector that stays connected; it must not stand in for card0-DP-1 when that
        // one is disconnected or gone.
        WriteFile(drm / "card0-DP-2" / "status", "connected\n");
        // An empty connector name leaves only the bus to judge by, so the missing folder does not
        // count in the last two cases.
        const MonitorPlace place{6, c.connectorKnown ? "card0-DP-1" : ""};
        EXPECT_EQ(MonitorLeft(place, dev, drm), c.left) << c.what;
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
