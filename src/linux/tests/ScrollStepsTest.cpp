/*
 * Checks how scroll reports from different tray hosts become brightness steps, positive for up. Qt
 * reports add up in units of 120 to a notch, GTK reports count by direction and are limited to one
 * step per notch time, and an unknown host is judged by the size of each report. StepsOf replays a
 * list of reports through one ScrollSteps, so what is left over and the time of the last step
 * carry from one report to the next.
 */
#include "tray/ScrollSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumeno::linux_tray {
namespace {

using std::chrono::milliseconds;

struct Report {
    std::int32_t delta;
    ScrollHost host;
    bool vertical = true;
    milliseconds at{0};  // since the first report
};

// Gives one result per report, zeros included, so a case shows at which report a step was taken.
std::vector<std::int32_t> StepsOf(const std::vector<Report>& reports) {
    ScrollSteps steps;
    std::vector<std::int32_t> result;
    for (const Report& report : reports) {
        // Times start from a large base, so the first report does not come at time zero.
        result.push_back(steps.Add(report.delta, report.host, report.vertical,
                                   milliseconds(1'000'000) + report.at));
    }
    return result;
}

constexpr ScrollHost kQt = ScrollHost::Qt;
constexpr ScrollHost kGtk = ScrollHost::Gtk;
constexpr ScrollHost kUnknown = ScrollHost::Unknown;
constexpr milliseconds kApart = kNotchTime;        // a wheel turned briskly
constexpr milliseconds kStream = kNotchTime / 10;  // a touchpad's events

TEST(ScrollSteps, OneStepPerNotchWhateverTheHostsUnitsUpBrightening) {
    // Qt: 15 + 45 + 60 reaches 120 at the third report, and 100 + 100 gives a step with 80 left,
    // which the next 40 completes. After 90, a report of -60 drops the 90, so the second -60 makes
    // the step down. In the touchpad stream the notch time runs from the last step, so kApart
    // steps again and kApart + kStream does not. A sideways 120 leaves the vertical 60 waiting,
    // and the next 60 completes it.
    const struct {
        const char* what;
        std::vector<Report> reports;
        std::vector<std::int32_t> steps;
    } cases[] = {
        {"Qt host, up then down", {{120, kQt}, {-120, kQt}}, {1, -1}},
        {"Qt host, two notches at once", {{240, kQt}}, {2}},
        {"high-resolution wheel: eighths of a notch add up",
         {{15, kQt}, {45, kQt}, {60, kQt}, {30, kQt}},
         {0, 0, 1, 0}},
        {"what is left carries over to the next notch",
         {{100, kQt}, {100, kQt}, {40, kQt}},
         {0, 1, 1}},
        {"turning back drops the other direction's rest",
         {{90, kQt}, {-60, kQt}, {-60, kQt}},
         {0, 0, -1}},
        {"GTK host: up is negative", {{-1, kGtk}, {1, kGtk, true, kApart}}, {1, -1}},
        {"GTK host: notches a notch time apart each step",
         {{-1, kGtk}, {-1, kGtk, true, kApart}, {-1, kGtk, true, 2 * kApart}},
         {1, 1, 1}},
        {"GTK host: a report of several notches is one",
         {{-3, kGtk}, {3, kGtk, true, kApart}},
         {1, -1}},
        {"GNOME: a touchpad's stream up steps once per notch time",
         {{-1, kGtk},
          {-1, kGtk, true, kStream},
          {-1, kGtk, true, 2 * kStream},
          {-1, kGtk, true, kApart},
          {-1, kGtk, true, kApart + kStream}},
         {1, 0, 0, 1, 0}},
        {"GNOME: a small movement down is 0, nothing",
         {{0, kGtk}, {0, kGtk, true, kApart}},
         {0, 0}},
        {"GNOME: turning back steps at once", {{-1, kGtk}, {1, kGtk, true, kStream}}, {1, -1}},
        {"unknown host: whole notches of 120 count as Qt's",
         {{120, kUnknown}, {-240, kUnknown}},
         {1, -2}},
        {"unknown host: less than 120 is a notch of its own, sign as given",
         {{1, kUnknown}, {-1, kUnknown, true, kApart}, {60, kUnknown, true, 2 * kApart}},
         {1, -1, 1}},
        {"unknown host: a stream of small reports steps once per notch time",
         {{1, kUnknown}, {1, kUnknown, true, kStream}, {1, kUnknown, true, kApart}},
         {1, 0, 1}},
        {"horizontal reports take no step and keep no rest",
         {{60, kQt}, {120, kQt, false}, {-1, kGtk, false}, {60, kQt}},
         {0, 0, 0, 1}},
        {"nothing turned", {{0, kQt}, {0, kGtk}, {0, kUnknown}}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.steps, StepsOf(c.reports)) << c.what;
    }
}

TEST(ScrollSteps, AHugeReportIsClampedNotOverflowed) {
    // For Qt and unknown hosts only the sign is checked, as the size of the clamped step is not
    // fixed here.
    EXPECT_GT(StepsOf({{INT32_MAX, kQt}})[0], 0);
    EXPECT_LT(StepsOf({{INT32_MIN, kQt}})[0], 0);
    // GTK turns the sign round, and INT32_MIN has no positive counterpart in 32 bits.
    EXPECT_EQ(1, StepsOf({{INT32_MIN, kGtk}})[0]);
    EXPECT_EQ(-1, StepsOf({{INT32_MAX, kGtk}})[0]);
    EXPECT_LT(StepsOf({{INT32_MIN, kUnknown}})[0], 0);
}

TEST(ScrollSteps, HostsAreKnownByTheirProcessName) {
    for (const char* host : {"plasmashell", "lxqt-panel"}) {
        EXPECT_EQ(ScrollHost::Qt, HostOfProcess(host)) << host;
    }
    for (const char* host : {"xfce4-panel", "wrapper-2.0", "swaybar", "waybar", "gnome-shell"}) {
        EXPECT_EQ(ScrollHost::Gtk, HostOfProcess(host)) << host;
    }
    // Names must match in full: a known name with a digit added is unknown, as is an empty one.
    for (const char* host : {"", "swaybar2", "python3", "plasmashell2"}) {
        EXPECT_EQ(ScrollHost::Unknown, HostOfProcess(host)) << host;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
