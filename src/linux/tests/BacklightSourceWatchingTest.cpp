/*
 * Checks that a watch turns each change signal into a report of the level read at that moment.
 * FiredChanges keeps the callback that source_ hands over in StartWatching, and a test triggers it
 * with Fire after altering the device files. The reports collect in reports_, so their number and
 * order can be compared as well as their values.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "backend/BacklightSource.h"

namespace lumeno::linux_backend {
namespace {

// Accepts every request, so a write made by mistake shows up as an entry in calls and not as an
// error.
class NoSession final : public SessionBrightness {
  public:
    std::optional<std::string> SetBrightness(const std::string& device,
                                             std::uint32_t value) override {
        calls.push_back(device + "=" + std::to_string(value));
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

// Changes fired by the test.
class FiredChanges final : public BacklightChanges {
  public:
    void Start(std::function<void()> onChange) override {
        ++starts;
        onChange_ = std::move(onChange);
    }
    // Dropping the callback makes a later Fire do nothing.
    void Stop() override {
        ++stops;
        onChange_ = nullptr;
    }
    // Calling an empty std::function would throw, so firing before Start or after Stop needs the
    // check.
    void Fire() {
        if (onChange_) {
            onChange_();
        }
    }
    int starts = 0;
    int stops = 0;

  private:
    std::function<void()> onChange_;
};

class BacklightSourceWatchingTest : public ::testing::Test {
  public:
    void SetDevice(const std::string& name, const std::string& type, const std::string& max,
                   const std::string& raw) {
        WriteFile(root_.Path() / name / "type", type + "\n");
        WriteFile(root_.Path() / name / "max_brightness", max + "\n");
        WriteFile(root_.Path() / name / "brightness", raw + "\n");
    }
    std::string Raw(const std::string& name) {
        return ReadFile(root_.Path() / name / "brightness");
    }

    TempFolder root_;
    NoSession session_;
    FiredChanges changes_;
    // The third argument is what enables watching; without it the source reports that it cannot
    // watch.
    BacklightSource source_{root_.Path(), session_, &changes_};
    std::vector<std::int32_t> reports_;
};

TEST_F(BacklightSourceWatchingTest, EachChangeReportsThePreferredDevicesLevelReadAfresh) {
    EXPECT_TRUE(source_.WatchesAtNoCost());
    SetDevice("intel_backlight", "raw", "937", "94");
    SetDevice("acpi_video0", "firmware", "100", "30");
    // Starting must not report by itself: the expected list holds one level per Fire, 30 and then
    // 70.
    source_.StartWatching([this](std::int32_t level) { reports_.push_back(level); });
    EXPECT_EQ(changes_.starts, 1);
    changes_.Fire();
    SetDevice("acpi_video0", "firmware", "100", "70");
    changes_.Fire();
    EXPECT_EQ(reports_, (std::vector<std::int32_t>{30, 70}));
    // Reading is all it does.
    EXPECT_EQ(Raw("acpi_video0"), "70\n");
    EXPECT_EQ(Raw("intel_backlight"), "94\n");
    EXPECT_TRUE(session_.calls.empty());

    source_.StopWatching();
    EXPECT_EQ(changes_.stops, 1);
    // The count stays at two, so nothing is reported once the watch has stopped.
    changes_.Fire();
    EXPECT_EQ(reports_.size(), 2u);
}

// A failed read must neither escape into the code that signals the change nor end the watch: after
// two failures the third change still reports 50.
TEST_F(BacklightSourceWatchingTest, AChangeThatCannotBeReadIsLeftOut) {
    source_.StartWatching([this](std::int32_t level) { reports_.push_back(level); });
    EXPECT_NO_THROW(changes_.Fire());  // no device at all
    SetDevice("acpi_video0", "firmware", "0", "30");
    EXPECT_NO_THROW(changes_.Fire());  // no valid maximum
    SetDevice("acpi_video0", "firmware", "100", "50");
    changes_.Fire();
    EXPECT_EQ(reports_, (std::vector<std::int32_t>{50}));
}

// Starting and stopping are accepted without a change signal and have no effect, so a caller may
// make both calls without asking WatchesAtNoCost first.
TEST(BacklightSourceWithoutChanges, WatchesNothing) {
    TempFolder root;
    NoSession session;
    BacklightSource source(root.Path(), session);
    EXPECT_FALSE(source.WatchesAtNoCost());
    source.StartWatching([](std::int32_t) { ADD_FAILURE() << "a report without a watch"; });
    source.StopWatching();
}

}  // namespace
}  // namespace lumeno::linux_backend
