/*
 * Checks how a level in percent travels to and from device files, using a fake device tree in a
 * temporary folder in place of the system's. Each test writes device folders, calls source_ or the
 * per-device functions beneath it, then compares the level read, the raw text left in the
 * brightness file or the message of the error raised. A recording session stands in for the route
 * taken when that file refuses writing. The tests of that route run the write in a child process
 * without write permission, so the child has to judge the recorded calls itself.
 */
#include "backend/BacklightSource.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/Errors.h"

namespace lumeno::linux_backend {
namespace {

// Records each request as "device=value" and answers with refusal. An empty optional means the
// brightness was set, a text is the reason it was not.
class FakeSession final : public SessionBrightness {
  public:
    std::optional<std::string> SetBrightness(const std::string& device,
                                             std::uint32_t value) override {
        calls.push_back(device + "=" + std::to_string(value));
        return refusal;
    }
    std::vector<std::string> calls;
    // Set it before RunUnprivileged: the child works on a copy of the fixture made at the fork.
    std::optional<std::string> refusal;
};

// The members are public because the lambdas of the failure table reach them through a
// BacklightSourceTest reference, which protected access from the test's derived class would not
// allow.
class BacklightSourceTest : public ::testing::Test {
  public:
    // Both brightness files get the same value, so a test that must tell them apart overwrites one
    // afterwards. Calling this again with the same name replaces the device's values, which the
    // loops over device types rely on.
    void AddDevice(const std::string& name, const std::string& type, const std::string& max,
                   const std::string& brightness) {
        WriteFile(root_.Path() / name / "type", type + "\n");
        WriteFile(root_.Path() / name / "max_brightness", max + "\n");
        WriteFile(root_.Path() / name / "brightness", brightness + "\n");
        WriteFile(root_.Path() / name / "actual_brightness", brightness + "\n");
    }
    // The text comes back with its line end, hence the "\n" in the expected values.
    std::string Raw(const std::string& name) {
        return ReadFile(root_.Path() / name / "brightness");
    }
    // An exception of another type than Error is not caught here. When nothing is raised, the
    // empty text also makes the caller's comparison fail, which matters in a child process, whose
    // recorded failures do not reach the parent.
    template <class Error>
    static std::string MessageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& error) {
            return error.what();
        }
        ADD_FAILURE() << "no error raised";
        return "";
    }

    TempFolder root_;
    FakeSession session_;
    // Declared last, since it is initialised from root_ and session_.
    BacklightSource source_{root_.Path(), session_};
};

// Firmware wins over platform and raw, although the other two are present and readable. With a
// maximum of 100 the percentage and the raw value are equal, so 40 is written as 40.
TEST_F(BacklightSourceTest, ReadsAndWritesThePreferredDeviceOnly) {
    AddDevice("acpi_video0", "firmware", "100", "70");
    AddDevice("intel_backlight", "raw", "937", "300");
    AddDevice("thinkpad_screen", "platform", "15", "15");

    EXPECT_EQ(source_.ReadLevel(), 70);

    source_.WriteLevel(40);
    EXPECT_EQ(Raw("acpi_video0"), "40\n");
    EXPECT_EQ(Raw("intel_backlight"), "300\n");
    EXPECT_EQ(Raw("thinkpad_screen"), "15\n");
    EXPECT_TRUE(session_.calls.empty());
}

// Covers the bottom step as well: a raw device gets 1 for 0 %, and that 1 must read as 0 again.
TEST_F(BacklightSourceTest, StepsReadBackAsWrittenOnAnOddMaximum) {
    AddDevice("intel_backlight", "raw", "937", "0");
    for (std::int32_t level = 0; level <= 100; level += 10) {
        source_.WriteLevel(level);
        EXPECT_EQ(source_.ReadLevel(), level);
    }
    // 70 % of 937 is 655.9, written as 656.
    source_.WriteLevel(70);
    EXPECT_EQ(Raw("intel_backlight"), "656\n");
}

// The two files disagree here: 100 of 200 is 50 %, while the 20 in actual_brightness would read as
// 10 %.
TEST_F(BacklightSourceTest, ReadsBrightnessNotActualBrightness) {
    AddDevice("intel_backlight", "raw", "200", "100");
    WriteFile(root_.Path() / "intel_backlight" / "actual_brightness", "20\n");
    EXPECT_EQ(source_.ReadLevel(), 50);
}

TEST_F(BacklightSourceTest, LevelsOutsideTheRangeAreClampedToTheDevice) {
    // A lone device's type is read too: a raw one's lowest value is 1, not the dark 0.
    const struct {
        const char* type;
        const char* lowest;
    } cases[] = {{"raw", "1\n"}, {"firmware", "0\n"}, {"platform", "0\n"}};
    // One folder serves all three types in turn, so the type has to be read again for each case
    // and not kept from the one before.
    for (const auto& c : cases) {
        AddDevice("panel", c.type, "255", "10");
        source_.WriteLevel(250);
        EXPECT_EQ(Raw("panel"), "255\n") << c.type;
        source_.WriteLevel(-30);
        EXPECT_EQ(Raw("panel"), c.lowest) << c.type;
        source_.WriteLevel(0);
        EXPECT_EQ(Raw("panel"), c.lowest) << c.type;
        // The lowest value reads as 0 % for each type, also where it is the raw device's 1.
        EXPECT_EQ(source_.ReadLevel(), 0) << c.type;
    }
}

TEST_F(BacklightSourceTest, ALevelSetElsewhereReadsAsItsNearestStep) {
    AddDevice("acpi_video0", "firmware", "255", "13");  // 5.1 %
    EXPECT_EQ(source_.ReadLevel(), 10);
    // The file changes behind the source's back, so a level remembered from the read above would
    // fail here.
    WriteFile(root_.Path() / "acpi_video0" / "brightness", "115\n");  // 45.1 %
    EXPECT_EQ(source_.ReadLevel(), 50);
}

TEST_F(BacklightSourceTest, ReadingASmallDeviceHeedsItsType) {
    // 1 of 12 is 8.3 %: the step 10 % on a firmware device, 0 % on a raw one, where it is the
    // lowest lit value.
    const struct {
        const char* type;
        std::int32_t level;
    } cases[] = {{"raw", 0}, {"firmware", 10}};
    for (const auto& c : cases) {
        AddDevice("panel", c.type, "12", "1");
        EXPECT_EQ(source_.ReadLevel(), c.level) << c.type;
    }
}

TEST_F(BacklightSourceTest, OnACoarseDeviceAStepIsNotUndoneByTheNextRead) {
    // Seven values for eleven steps: from 10 %, brighten once wrote the same value again, and
    // the next read put the slider back at 10 %.
    AddDevice("acpi_video0", "firmware", "7", "1");
    EXPECT_EQ(source_.ReadLevel(), 10);
    // 20 % of 7 is 1.4, which rounds to the 1 already there. The write has to move on to 2, which
    // is 28.6 % and so reads as 30.
    source_.WriteLevel(20);
    EXPECT_EQ(Raw("acpi_video0"), "2\n");
    EXPECT_EQ(source_.ReadLevel(), 30);
    // The same request now comes from 2, and the plain rounding to 1 already goes down. The value
    // written for a level thus depends on the current one.
    source_.WriteLevel(20);  // and dimming from there goes down
    EXPECT_EQ(Raw("acpi_video0"), "1\n");
    EXPECT_EQ(source_.ReadLevel(), 10);
}

// The file holds "garbage" and a line end, but the message quotes the word alone.
TEST_F(BacklightSourceTest, GarbageInTheBrightnessFileIsReportedAsNotAnInteger) {
    AddDevice("intel_backlight", "raw", "255", "garbage");
    EXPECT_EQ(MessageOf<EConvertError>([&] { source_.ReadLevel(); }),
              "'garbage' is not a valid integer value");
}

TEST_F(BacklightSourceTest, NoDeviceMeansNoLevel) {
    EXPECT_THROW(source_.ReadLevel(), ENoBrightnessInstance);
    // A write with nothing to write to says the same, and creates nothing.
    EXPECT_THROW(source_.WriteLevel(50), ENoBrightnessInstance);
    EXPECT_TRUE(std::filesystem::is_empty(root_.Path()));
    // Before this the folder was there but empty; now the folder itself is gone, and the error
    // must stay the same.
    std::filesystem::remove_all(root_.Path());
    EXPECT_THROW(source_.ReadLevel(), ENoBrightnessInstance);
}

// Each case arranges a tree, makes one call and compares the whole message, so a change of wording
// in the backend has to be made here too.
TEST_F(BacklightSourceTest, FailuresReachTheCallerWithADescription) {
    using Arrange = std::function<void(BacklightSourceTest&)>;
    using Call = std::function<void(BacklightSourceTest&)>;
    // Some other device is present, so the error concerns the missing name and not an empty tree.
    const Arrange anyDevice = [](BacklightSourceTest& t) { t.AddDevice("gone", "raw", "10", "5"); };
    // Names the device directly instead of letting source_ choose one, which reproduces a device
    // that vanishes between the choice and the write.
    const Call writeIntel = [](BacklightSourceTest& t) {
        WriteDeviceLevel(t.root_.Path(), "intel_backlight", 50, t.session_);
    };
    // In the case of the name "..", the path gone/.. leads back to the root, an existing folder.
    // It must still be reported as not found, so checking that the folder exists is not enough.
    const struct {
        const char* what;
        Arrange arrange;
        Call call;
        std::string message;
    } cases[] = {
        {"device removed before the write", anyDevice, writeIntel,
         "Backlight device 'intel_backlight' not found"},
        {"device removed before the read", anyDevice,
         [](BacklightSourceTest& t) { ReadDeviceLevel(t.root_.Path(), "intel_backlight"); },
         "Backlight device 'intel_backlight' not found"},
        {"a name that leaves the folder", anyDevice,
         [](BacklightSourceTest& t) { ReadDeviceLevel(t.root_.Path() / "gone", ".."); },
         "Backlight device '..' not found"},
        {"unusable maximum",
         [](BacklightSourceTest& t) { t.AddDevice("intel_backlight", "raw", "0", "5"); },
         [](BacklightSourceTest& t) { t.source_.ReadLevel(); },
         "Backlight device 'intel_backlight' reports no valid maximum brightness ('0')"},
        {"a maximum beyond what the kernel holds",
         [](BacklightSourceTest& t) {
             // Eighteen nines still fit a signed 64-bit integer, so parsing alone does not reject
             // this maximum; it takes a limit on the range.
             t.AddDevice("intel_backlight", "raw", "999999999999999999", "5");
         },
         writeIntel,
         "Backlight device 'intel_backlight' reports no valid maximum brightness "
         "('999999999999999999')"},
        {"unusable maximum on a write",
         [](BacklightSourceTest& t) { t.AddDevice("intel_backlight", "raw", "ten", "5"); },
         writeIntel,
         "Backlight device 'intel_backlight' reports no valid maximum brightness ('ten')"},
        {"no maximum",
         [](BacklightSourceTest& t) {
             t.AddDevice("intel_backlight", "raw", "10", "5");
             std::filesystem::remove(t.root_.Path() / "intel_backlight" / "max_brightness");
         },
         [](BacklightSourceTest& t) { t.source_.ReadLevel(); },
         "Cannot read the maximum brightness of backlight device 'intel_backlight'"},
        {"no brightness",
         [](BacklightSourceTest& t) {
             t.AddDevice("intel_backlight", "raw", "10", "5");
             std::filesystem::remove(t.root_.Path() / "intel_backlight" / "brightness");
         },
         [](BacklightSourceTest& t) { t.source_.ReadLevel(); },
         "Cannot read the brightness of backlight device 'intel_backlight'"},
        {"brightness that cannot be opened for writing",
         [](BacklightSourceTest& t) {
             t.AddDevice("intel_backlight", "raw", "10", "5");
             const auto file = t.root_.Path() / "intel_backlight" / "brightness";
             std::filesystem::remove(file);
             // A directory in the file's place makes opening for writing fail for root too, which
             // a read-only mode would not.
             std::filesystem::create_directory(file);
         },
         writeIntel,
         "Cannot open the brightness of backlight device 'intel_backlight': Is a directory"},
    };
    for (const auto& c : cases) {
        // Starts each case from an empty tree, so that devices left by the case before cannot be
        // chosen.
        std::filesystem::remove_all(root_.Path());
        std::filesystem::create_directories(root_.Path());
        c.arrange(*this);
        EXPECT_EQ(MessageOf<Exception>([&] { c.call(*this); }), c.message) << c.what;
    }
    // None of these failures is passed to the session, not even the brightness that cannot be
    // opened: that route is for denied permission.
    EXPECT_TRUE(session_.calls.empty());
}

// Runs body in a child process that cannot write the fake tree (as root: as user nobody);
// returns the child's exit code.
int RunUnprivileged(const std::filesystem::path& root, const std::function<int()>& body) {
    // Lets the other user enter and list the root but not write to it, whatever mode the folder
    // was created with.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    // The child has its own copy of memory, so what body changes in the fixture is lost to the
    // parent. Only the exit code and changes to files come back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Code 90 marks a failed switch, so body is not run with root's rights, under which
        // the write would succeed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 99 stands for a child that did not exit normally, such as one ended by a signal, so a crash
    // cannot pass for the 0 of success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Mode 0444 denies the owner as well, which covers a run as an ordinary user; root ignores the
// mode, hence the change of user in the child.
TEST_F(BacklightSourceTest, UnwritableFileGoesThroughTheSession) {
    AddDevice("intel_backlight", "raw", "255", "10");
    ::chmod((root_.Path() / "intel_backlight" / "brightness").c_str(), 0444);
    const int code = RunUnprivileged(root_.Path(), [&] {
        source_.WriteLevel(50);
        // Half of 255 is 127.5, rounded up to 128: the session receives the raw value, not the
        // percentage. The calls are compared here because the parent's session_ stays empty.
        return session_.calls == std::vector<std::string>{"intel_backlight=128"} ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Raw("intel_backlight"), "10\n");
}

TEST_F(BacklightSourceTest, UnwritableFileWithoutASessionManagerIsAnError) {
    AddDevice("intel_backlight", "raw", "255", "10");
    ::chmod((root_.Path() / "intel_backlight" / "brightness").c_str(), 0444);
    const std::string prefix =
        "Permission denied writing the brightness of backlight device 'intel_backlight', and "
        "systemd-logind did not set it: ";
    // The report adds its own full stop, so the session's reason comes without one.
    const struct {
        const char* refusal;
        const char* reason;
    } cases[] = {{"no system bus", "no system bus"},
                 {"Access denied.\n", "Access denied"},
                 {"Not allowed. ", "Not allowed"}};
    for (const auto& c : cases) {
        // Set in the parent, so that the child forked next inherits it.
        session_.refusal = c.refusal;
        const int code = RunUnprivileged(root_.Path(), [&] {
            const std::string message = MessageOf<Exception>([&] { source_.WriteLevel(50); });
            return message == prefix + c.reason ? 0 : 1;
        });
        EXPECT_EQ(code, 0) << c.refusal;
    }
    // Read in the parent after every refusal: the file still holds its first value.
    EXPECT_EQ(Raw("intel_backlight"), "10\n");
}

}  // namespace
}  // namespace lumeno::linux_backend
