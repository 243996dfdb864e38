/*
 * Checks the sort order of connector names and the text by which monitors are shown. Both
 * functions work on their arguments alone, so the tests compare whole result lists, order
 * included.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "display/MonitorNames.h"

namespace lumeno {
namespace {

TEST(MonitorNames, ConnectorsInTheOrderAPersonExpects) {
    std::vector<std::string> connectors = {"HDMI-A-1", "DP-10",   "DP-2",   "DP-1",
                                           "eDP-1",    "DVI-D-1", "DP-1-1", ""};
    std::sort(connectors.begin(), connectors.end(), ConnectorBefore);
    // Digit runs count as numbers, so DP-2 comes before DP-10. Capitals sort before small letters,
    // which puts eDP-1 last, and the empty name comes first.
    EXPECT_EQ(connectors, (std::vector<std::string>{"", "DP-1", "DP-1-1", "DP-2", "DP-10",
                                                    "DVI-D-1", "HDMI-A-1", "eDP-1"}));
    EXPECT_FALSE(ConnectorBefore("DP-1", "DP-1"));
    // Equal as numbers, still a strict order.
    EXPECT_NE(ConnectorBefore("DP-01", "DP-1"), ConnectorBefore("DP-1", "DP-01"));
}

TEST(MonitorNames, TheModelAndTheConnectorOnlyWhereTwoShareTheModel) {
    const std::vector<FoundMonitor> monitors = {
        {"a", "U2720Q", "DP-1", {}},
        {"b", "U2720Q", "DP-2", {}},
        {"c", "VG27A", "HDMI-A-1", {}},
        {"d", "", "DVI-D-1", {}},
    };
    EXPECT_EQ(MonitorNames(monitors),
              (std::vector<std::string>{"U2720Q (DP-1)", "U2720Q (DP-2)", "VG27A", "DVI-D-1"}));
    // The suffix depends on the whole list: the same U2720Q loses its connector once it stands
    // alone.
    EXPECT_EQ(MonitorNames({monitors[0]}), std::vector<std::string>{"U2720Q"});
    EXPECT_TRUE(MonitorNames({}).empty());
}

}  // namespace
}  // namespace lumeno
