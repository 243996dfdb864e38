#include "backend/DrmConnectors.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace lumeno::linux_backend {
namespace {

namespace fs = std::filesystem;

// A DRM class as kernels lay it out: an HDMI connector linking its DDC bus, a DisplayPort
// connector holding its AUX channel's bus (and, on some drivers, linking it too), a second card.
class DrmConnectorsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path devices = folder.Path() / "devices";
        fs::create_directories(devices / "i2c-3");
        fs::create_directories(devices / "card0-DP-1" / "i2c-6");
        fs::create_directories(devices / "card0-DP-2" / "i2c-7");
        fs::create_directories(devices / "card0-HDMI-A-1");
        fs::create_directories(devices / "card1-DP-3" / "i2c-12");
        fs::create_directories(devices / "card0");
        fs::create_symlink("../i2c-3", devices / "card0-HDMI-A-1" / "ddc");
        fs::create_symlink("i2c-7", devices / "card0-DP-2" / "ddc");
        // The card has buses of its own; it is no connector.
        fs::create_directories(devices / "card0" / "i2c-9");
        fs::create_directories(drm);
        for (const char* name :
             {"card0-DP-1", "card0-DP-2", "card0-HDMI-A-1", "card1-DP-3", "card0"}) {
            fs::create_symlink(devices / name, drm / name);
        }
        WriteFile(drm / "version", "drm 1.1.0 20060810\n");
    }

    TempFolder folder;
    fs::path drm = folder.Path() / "class" / "drm";
};

TEST_F(DrmConnectorsTest, EachBusBelongsToItsConnector) {
    const struct {
        int bus;
        const char* connector;
        const char* entry;
    } cases[] = {
        {3, "HDMI-A-1", "card0-HDMI-A-1"},  // by its ddc link
        {6, "DP-1", "card0-DP-1"},          // by the AUX channel's folder
        {7, "DP-2", "card0-DP-2"},          // both
        {12, "DP-3", "card1-DP-3"},         // on another card
        {9, "", ""},                        // the card's own bus
        {4, "", ""},                        // a bus no connector has
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectorOfBus(c.bus, drm), c.connector) << "bus " << c.bus;
        EXPECT_EQ(ConnectorEntryOfBus(c.bus, drm), c.entry) << "bus " << c.bus;
    }
}

TEST(DrmConnectors, NoDrmClassNoConnector) {
    const TempFolder folder;
    EXPECT_EQ(ConnectorOfBus(3, folder.Path() / "missing"), "");
}

}  // namespace
}  // namespace lumeno::linux_backend
