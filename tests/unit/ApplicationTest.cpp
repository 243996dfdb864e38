/*
 * Tests the program's frame around its panel: the wording and showing of errors, the order of
 * start, run and shutdown, and the helpers for module names and integers. Fakes record what
 * happens. FakeBoxes keeps the text of each box shown, and FakeApplication keeps a journal of its
 * steps. FakeMainForm writes into that same journal, so one comparison covers the panel's lifetime
 * and the application's steps in order.
 */
#include "app/Application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FakePlatform.h"
#include "app/ErrorReport.h"
#include "app/Errors.h"

namespace lumeno {
namespace {

using testing::FakeApplication;
using testing::FakeBoxes;

TEST(ErrorReport, FullStopRule) {
    // The last character decides: a full stop is added when its code lies above that of '.', 0x2E.
    // '5' (0x35) and '/' (0x2F, the very next code) gain one, '!' (0x21) and ')' (0x29) do not,
    // and an empty message stays empty.
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"", ""},
        {"Access is denied", "Access is denied."},
        {"Done.", "Done."},
        {"Why?", "Why?."},  // "?" sorts after "."
        {"Hello!", "Hello!"},
        {"(50%)", "(50%)"},  // '!' and ')' sort before '.'
        {"code 5", "code 5."},
        {"x/", "x/."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReportText(c.message), c.text) << c.message;
    }
}

TEST(ErrorReport, ShowsOneBoxAtATimeAndKeepsGoing) {
    FakeBoxes boxes;
    ErrorReport report(boxes, "Lumeno Tray");
    int nested = 0;
    boxes.whileShowing = [&] {
        // Refreshes keep failing inside the box's own loop: no second box.
        report.Guard([&] {
            ++nested;
            throw EConvertError("'x' is not a valid integer value");
        });
    };
    report.Guard([] { throw ENoBrightnessInstance(); });
    // The inner handler did run while the box was up; only its error was dropped, as the single
    // text in shown proves.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"Lumeno Tray: No display reports its brightness level."});
    EXPECT_FALSE(report.Showing());
    // With the hook gone, the next two errors must each get a box: having shown one does not
    // silence the report for good.
    boxes.whileShowing = nullptr;
    report.Guard([] { throw std::runtime_error("later"); });
    // Not a std::exception, so it has no what() to show; Guard must still catch it and show a box.
    report.Guard([] { throw 42; });
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[1], "Lumeno Tray: later.");
}

TEST(StartupFailure, TextNamesKindModuleAddressAndMessage) {
    // The address is hexadecimal, padded to at least eight digits: 0x4A2F10 becomes 004A2F10, and
    // null becomes 00000000. The message follows the full stop rule tested above.
    EXPECT_EQ(StartupFailureText("EOneInstanceError", "LumenoTray.exe",
                                 reinterpret_cast<const void*>(0x4A2F10),
                                 "Failed to initialize ElOneInstance object"),
              "Exception EOneInstanceError in module LumenoTray.exe at 004A2F10.\r\n"
              "Failed to initialize ElOneInstance object.\r\n");
    // A 64-bit program's code lies above 4 GB: every digit of the address is shown.
    EXPECT_EQ(StartupFailureText("E", "LumenoTray.exe", reinterpret_cast<const void*>(0x140001A2F),
                                 "Boom"),
              "Exception E in module LumenoTray.exe at 140001A2F.\r\nBoom.\r\n");
    EXPECT_EQ(StartupFailureText("E", "m", nullptr, "Ends."),
              "Exception E in module m at 00000000.\r\nEnds.\r\n");
    // An empty message gains no full stop but keeps its line end, so the text closes with two line
    // breaks.
    EXPECT_EQ(StartupFailureText("E", "m", nullptr, ""),
              "Exception E in module m at 00000000.\r\n\r\n");
    const ENoBrightnessInstance error;
    // This overload takes the kind and the address from the exception itself. The address differs
    // between builds, so only the text before it is compared.
    const std::string text = StartupFailureText(error, "lumeno-tray");
    EXPECT_EQ(text.rfind("Exception ENoBrightnessInstance in module lumeno-tray at ", 0), 0u);
    EXPECT_NE(error.Address(), nullptr);
}

// Marks the panel's creation and release in a journal it only refers to, which must therefore
// outlive it.
class FakeMainForm : public MainForm {
  public:
    explicit FakeMainForm(std::vector<std::string>& journal) : journal_(journal) {
        journal_.push_back("panel created");
    }
    ~FakeMainForm() override { journal_.push_back("panel released"); }

  private:
    std::vector<std::string>& journal_;
};

TEST(Application, StartsRunsAndShutsDownInOrder) {
    FakeApplication app;
    // The form is made only after the title is set, and must be destroyed before uninitialize: its
    // release stands between the loop and that last step.
    const int code =
        RunApplication(app, [&] { return std::make_unique<FakeMainForm>(app.journal); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.journal, (std::vector<std::string>{"initialize", "hide main", "title Lumeno Tray",
                                                     "panel created", "loop", "panel released",
                                                     "uninitialize"}));
}

TEST(Application, FailedInitialisationIsNotReportedAndNotUndone) {
    FakeApplication app;
    // The form is still created and released, and the exit code is still 0. "panel released" as
    // the last entry shows that no uninitialize followed.
    app.initializes = false;
    EXPECT_EQ(RunApplication(app, [&] { return std::make_unique<FakeMainForm>(app.journal); }), 0);
    EXPECT_EQ(app.journal.back(), "panel released");
}

TEST(Application, FailedStartUpIsReportedAndEndsWithOne) {
    // Also from a path Auto Start refuses (characters outside the code page): the report still
    // names the module, and the process ends with 1, not with a second error.
    const struct {
        const char* executable;
        std::optional<std::string> refusal;
    } cases[] = {
        {"C:\\Program Files\\Lumeno\\LumenoTray.exe", std::nullopt},
        {"C:\\Users\\Zo\xC3\xAB\\LumenoTray.exe",
         "Auto Start cannot record the path of this program"},
    };
    for (const auto& c : cases) {
        FakeApplication app;
        app.executable = c.executable;
        app.executableRefusal = c.refusal;
        // The factory throws in place of making a form, so the journal has no panel or loop
        // entries: three start-up steps, the failure at index 3, then uninitialize.
        const int code = RunApplication(
            app, []() -> std::unique_ptr<MainForm> { throw ENoBrightnessInstance(); });
        EXPECT_EQ(code, 1) << c.executable;
        // Ends the test on a wrong size, because the checks below index entries 3 and 4.
        ASSERT_EQ(app.journal.size(), 5u) << c.executable;
        EXPECT_EQ(app.journal[3].rfind(
                      "failure Exception ENoBrightnessInstance in module LumenoTray.exe at ", 0),
                  0u)
            << c.executable;
        EXPECT_NE(app.journal[3].find(".\r\nNo display reports its brightness level.\r\n"),
                  std::string::npos)
            << c.executable;
        EXPECT_EQ(app.journal[4], "uninitialize") << c.executable;
    }
}

TEST(Application, ModuleNameIsTheFileName) {
    EXPECT_EQ(ModuleName("C:\\a b\\LumenoTray.exe"), "LumenoTray.exe");
    EXPECT_EQ(ModuleName("/usr/bin/lumeno-tray"), "lumeno-tray");
    EXPECT_EQ(ModuleName("plain"), "plain");
}

TEST(StrToInt, AcceptsDecimalIntegersOnly) {
    EXPECT_EQ(StrToInt("70"), 70);
    EXPECT_EQ(StrToInt("-5"), -5);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, and the minus sign
    // would be applied only afterwards.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    // 2147483648 is one past the largest int, and must throw instead of wrapping round; a trailing
    // space is refused too.
    for (const char* bad : {"", "-", "abc", "7.5", "12 ", "2147483648", "99999999999"}) {
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    }
    try {
        StrToInt("n/a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'n/a' is not a valid integer value");
    }
}

}  // namespace
}  // namespace lumeno
