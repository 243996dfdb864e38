/*
 * Checks that DpmsSleep enables a disabled DPMS before it turns the monitor off, and disables it
 * again once the monitor is seen on. The fake logs the calls in order and keeps the resulting
 * state; a test plays the waking user by setting `on`, then polls CheckAwake. A setting that was
 * enabled beforehand gets no call but the forced off.
 */
#include "backend/DpmsSleep.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

// A server's DPMS: what was asked of it, in order.
class FakeDpms final : public DpmsControl {
  public:
    bool capable = true;
    bool enabled = false;
    bool on = true;
    std::vector<std::string> calls;

    bool Capable() override { return capable; }
    bool Enabled() override { return enabled; }
    bool MonitorOn() override { return on; }
    void SetEnabled(bool value) override {
        calls.push_back(value ? "enable" : "disable");
        enabled = value;
    }
    void ForceOff() override {
        calls.push_back("off");
        on = false;
    }
};

TEST(DpmsSleep, ADisabledSettingIsPutBackOnceTheMonitorIsOnAgain) {
    FakeDpms dpms;
    DpmsSleep sleep(dpms);
    ASSERT_TRUE(sleep.TurnOff());
    EXPECT_EQ(dpms.calls, (std::vector<std::string>{"enable", "off"}));
    EXPECT_FALSE(sleep.CheckAwake());
    EXPECT_FALSE(sleep.CheckAwake());
    dpms.on = true;  // the mouse moved
    EXPECT_TRUE(sleep.CheckAwake());
    EXPECT_EQ(dpms.calls, (std::vector<std::string>{"enable", "off", "disable"}));
    // The restore happens once: polling again still reports awake but adds no fourth call.
    EXPECT_TRUE(sleep.CheckAwake());
    EXPECT_EQ(dpms.calls.size(), 3u);
}

TEST(DpmsSleep, AnEnabledSettingIsLeftAsItWas) {
    FakeDpms dpms;
    dpms.enabled = true;
    DpmsSleep sleep(dpms);
    ASSERT_TRUE(sleep.TurnOff());
    dpms.on = true;
    EXPECT_TRUE(sleep.CheckAwake());
    EXPECT_EQ(dpms.calls, (std::vector<std::string>{"off"}));
    EXPECT_TRUE(dpms.enabled);
}

TEST(DpmsSleep, TurnedOffAgainBeforeItWokeTheFirstSettingIsPutBack) {
    FakeDpms dpms;
    DpmsSleep sleep(dpms);
    ASSERT_TRUE(sleep.TurnOff());
    dpms.on = true;  // woken, but not yet seen
    // DPMS is still enabled from the first TurnOff, so reading the setting afresh here would
    // remember "enabled" and leave it that way after waking.
    ASSERT_TRUE(sleep.TurnOff());
    EXPECT_FALSE(sleep.CheckAwake());
    dpms.on = true;
    EXPECT_TRUE(sleep.CheckAwake());
    EXPECT_FALSE(dpms.enabled) << "the program's own enabling was taken for the user's";
}

TEST(DpmsSleep, WithoutDpmsNothingIsAskedOfTheServer) {
    FakeDpms dpms;
    dpms.capable = false;
    DpmsSleep sleep(dpms);
    EXPECT_FALSE(sleep.TurnOff());
    // Nothing was turned off, so there is no waking to wait for.
    EXPECT_TRUE(sleep.CheckAwake());
    EXPECT_TRUE(dpms.calls.empty());
}

}  // namespace
}  // namespace lumeno::linux_backend
