#include "backend/BacklightAutomation.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "display/Brightness.h"
#include "display/LateBinding.h"

namespace lumeno::linux_backend {
namespace {

// Records each request as "device=value". An empty refusal means the request succeeded; a set one
// is the reason that ends up in the error message.
class FakeSession final : public SessionBrightness {
  public:
    std::optional<std::string> SetBrightness(const std::string& device,
                                             std::uint32_t value) override {
        calls.push_back(device + "=" + std::to_string(value));
        return refusal;
    }
    std::vector<std::string> calls;
    std::optional<std::string> refusal;
};

// com_ is built from root_ and session_, so it has to stay declared after them. Devices are added
// once com_ exists, so the tests rely on the tree being read at call time.
class BacklightAutomationTest : public ::testing::Test {
  public:
    void AddDevice(const std::string& name, const std::string& type, const std::string& max,
                   const std::string& brightness) {
        WriteFile(root_.Path() / name / "type", type + "\n");
        WriteFile(root_.Path() / name / "max_brightness", max + "\n");
        WriteFile(root_.Path() / name / "brightness", brightness + "\n");
        WriteFile(root_.Path() / name / "actual_brightness", brightness + "\n");
    }
    std::string Raw(const std::string& name) {
        return ReadFile(root_.Path() / name / "brightness");
    }
    // Catches only Error and what derives from it; another exception passes through and fails the
    // test. When nothing is thrown, the failure is recorded and the empty string returned will not
    // match an expected message either.
    template <class Error>
    std::string MessageOf(const std::function<void()>& call) {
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
    BacklightComRuntime com_{root_.Path(), session_};
};

// The firmware device wins over the raw and the platform one. Its maximum of 100 makes percent and
// raw value the same, and the other two files have to stay untouched.
TEST_F(BacklightAutomationTest, ReadsAndWritesThePreferredDeviceOnly) {
    AddDevice("acpi_video0", "firmware", "100", "70");
    AddDevice("intel_backlight", "raw", "937", "300");
    AddDevice("thinkpad_screen", "platform", "15", "15");

    EXPECT_EQ(GetBrightness(com_), 70);
    EXPECT_EQ(GetMonitorInstanceName(com_), "acpi_video0");

    SetBrightness(com_, 40);
    EXPECT_EQ(Raw("acpi_video0"), "40\n");
    EXPECT_EQ(Raw("intel_backlight"), "300\n");
    EXPECT_EQ(Raw("thinkpad_screen"), "15\n");
    EXPECT_TRUE(session_.calls.empty());
}

// On a maximum of 937 most steps are no whole raw value, so both directions have to round. Level
// 70 is 655.9, written as 656, which reads back as 70.01 and so 70; level 10 is 93.7, written as
// 94, and reads back as 10.03.
TEST_F(BacklightAutomationTest, StepsReadBackAsWrittenOnAnOddMaximum) {
    AddDevice("intel_backlight", "raw", "937", "0");
    for (std::int32_t level = 0; level <= 100; level += 10) {
        SetBrightness(com_, level);
        EXPECT_EQ(GetBrightness(com_), level);
    }
    SetBrightness(com_, 70);
    EXPECT_EQ(Raw("intel_backlight"), "656\n");
}

// The two files differ on purpose: 100 of 200 is 50 percent, while the actual value of 20 would
// give 10.
TEST_F(BacklightAutomationTest, ReadsBrightnessNotActualBrightness) {
    AddDevice("intel_backlight", "raw", "200", "100");
    WriteFile(root_.Path() / "intel_backlight" / "actual_brightness", "20\n");
    EXPECT_EQ(GetBrightness(com_), 50);
}

TEST_F(BacklightAutomationTest, LevelsOutsideTheRangeAreClampedToTheDevice) {
    AddDevice("intel_backlight", "raw", "255", "10");
    SetBrightness(com_, 250);
    EXPECT_EQ(Raw("intel_backlight"), "255\n");
    SetBrightness(com_, -30);
    EXPECT_EQ(Raw("intel_backlight"), "0\n");
}

// The file holds "garbage" and a newline, yet the message quotes the word alone, so the newline
// has to be gone before the conversion.
TEST_F(BacklightAutomationTest, GarbageInTheBrightnessFileIsReportedAsNotAnInteger) {
    AddDevice("intel_backlight", "raw", "255", "garbage");
    EXPECT_EQ(MessageOf<EConvertError>([&] { GetBrightness(com_); }),
              "'garbage' is not a valid integer value");
}

TEST_F(BacklightAutomationTest, FailuresReachTheCallerWithADescription) {
    // Each case arranges its own tree, makes one call and names the exact message expected; what
    // only labels a failure.
    const struct {
        const char* what;
        std::function<void(BacklightAutomationTest&)> arrange;
        std::function<void(ComRuntime&)> call;
        std::string message;
    } cases[] = {
        {"no device at all", [](BacklightAutomationTest&) {},
         [](ComRuntime& com) { SetBrightness(com, 50); }, "Backlight device '' not found"},
        {"device removed before the write",
         [](BacklightAutomationTest& t) { t.AddDevice("gone", "raw", "10", "5"); },
         [](ComRuntime& com) {
             // Goes straight to an object path, skipping the search for a device, so the name can
             // be one that is not in the tree.
             SetBrightnessForPath(com, MethodsObjectPath("intel_backlight"), 50);
         },
         "Backlight device 'intel_backlight' not found"},
        {"unusable maximum",
         [](BacklightAutomationTest& t) { t.AddDevice("intel_backlight", "raw", "0", "5"); },
         [](ComRuntime& com) { GetBrightness(com); },
         "Backlight device 'intel_backlight' reports no valid maximum brightness ('0')"},
        {"path of another class",
         [](BacklightAutomationTest& t) { t.AddDevice("intel_backlight", "raw", "10", "5"); },
         [](ComRuntime& com) { SetBrightnessForPath(com, "Win32_Foo.Name=\"x\"", 50); },
         "Invalid object path: Win32_Foo.Name=\"x\""},
    };
    for (const auto& c : cases) {
        // The tree is emptied before each case, or a device from the case before would still be
        // found.
        std::filesystem::remove_all(root_.Path());
        std::filesystem::create_directories(root_.Path());
        c.arrange(*this);
        EXPECT_EQ(MessageOf<EOleException>([&] { c.call(com_); }), c.message) << c.what;
    }
}

// An empty folder and a missing one have to give the same exception.
TEST_F(BacklightAutomationTest, NoInstanceMeansNoLevel) {
    EXPECT_THROW(GetBrightness(com_), ENoBrightnessInstance);
    std::filesystem::remove_all(root_.Path());
    EXPECT_THROW(GetBrightness(com_), ENoBrightnessInstance);
}

TEST_F(BacklightAutomationTest, UnknownMembersAndClassesAreRefusedAsAutomationDoes) {
    AddDevice("intel_backlight", "raw", "10", "5");
    std::unique_ptr<Dispatch> locator = CreateOleObject(com_, "wbemscripting.swbemlocator");
    std::int32_t id = 0;
    // The raw lookup returns a status code, while GetProperty below turns the same unknown name
    // into an exception.
    EXPECT_EQ(locator->GetIDsOfNames("Frobnicate", id), kDISP_E_UNKNOWNNAME);
    EXPECT_EQ(MessageOf<EOleError>([&] { GetProperty(com_, *locator, "Frobnicate"); }),
              "Method 'Frobnicate' not supported by automation object");
    EXPECT_EQ(MessageOf<EOleSysError>([&] { CreateOleObject(com_, "Some.Other"); }),
              "Invalid class string");
    std::vector<Variant> args;
    args.push_back(Variant::Str("localhost"));
    args.push_back(Variant::Str("root\\cimv2"));
    EXPECT_EQ(MessageOf<EOleException>(
                  [&] { CallMethod(com_, *locator, "ConnectServer", std::move(args)); }),
              "Invalid namespace root\\cimv2");
}

// Runs body in a child process that cannot write the fake tree (as root: as user nobody);
// returns the child's exit code.
int RunUnprivileged(const std::filesystem::path& root, const std::function<int()>& body) {
    // Others may enter and list the root folder but not write to it; without the execute bit the
    // child, as another user, could not reach the device files.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    // The child works on a copy of the process's memory: what it records in session_, and any test
    // failure it notes, stays unknown to the parent. The body therefore has to check everything
    // itself and return 0 for success.
    const pid_t child = ::fork();
    if (child == 0) {
        // Root ignores file modes, so the rights have to be dropped for 0444 to refuse a write.
        // The group goes first, because after setuid the process may no longer change it. Leaving
        // through _exit keeps the child from running the parent's exit handlers and from returning
        // into the test runner.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 99 stands for a child that did not exit normally, such as one ended by a signal, and 90
    // above for rights that could not be dropped.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(BacklightAutomationTest, UnwritableFileGoesThroughTheSession) {
    AddDevice("intel_backlight", "raw", "255", "10");
    ::chmod((root_.Path() / "intel_backlight" / "brightness").c_str(), 0444);
    const int code = RunUnprivileged(root_.Path(), [&] {
        SetBrightness(com_, 50);
        // Half of 255 is 127.5, which rounds up to 128: the session gets the device's raw value,
        // not the percentage.
        return session_.calls == std::vector<std::string>{"intel_backlight=128"} ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    // The file keeps its old value, since the fake session only records the request.
    EXPECT_EQ(Raw("intel_backlight"), "10\n");
}

TEST_F(BacklightAutomationTest, UnwritableFileWithoutASessionManagerIsAnError) {
    AddDevice("intel_backlight", "raw", "255", "10");
    ::chmod((root_.Path() / "intel_backlight" / "brightness").c_str(), 0444);
    // Set before the fork, so the child's copy of the session has it. The final error has to carry
    // both the denied write and this reason.
    session_.refusal = "no system bus";
    const int code = RunUnprivileged(root_.Path(), [&] {
        const std::string message = MessageOf<EOleException>([&] { SetBrightness(com_, 50); });
        return message ==
                       "Permission denied writing the brightness of backlight device "
                       "'intel_backlight', and systemd-logind did not set it: no system bus"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace lumeno::linux_backend
