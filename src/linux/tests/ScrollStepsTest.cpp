#include "tray/ScrollSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumeno::linux_tray {
namespace {

struct Report {
    std::int32_t delta;
    ScrollUnits units;
    bool vertical;
};

std::vector<std::int32_t> StepsOf(const std::vector<Report>& reports) {
    ScrollSteps steps;
    std::vector<std::int32_t> result;
    for (const Report& report : reports) {
        result.push_back(steps.Add(report.delta, report.units, report.vertical));
    }
    return result;
}

constexpr ScrollUnits kEighths = ScrollUnits::EighthsOfDegree;
constexpr ScrollUnits kNotches = ScrollUnits::Notches;

TEST(ScrollSteps, OneStepPerNotchInEitherUnitsUpBrightening) {
    const struct {
        const char* what;
        std::vector<Report> reports;
        std::vector<std::int32_t> steps;
    } cases[] = {
        {"Qt host, up then down", {{120, kEighths, true}, {-120, kEighths, true}}, {1, -1}},
        {"Qt host, two notches at once", {{240, kEighths, true}}, {2}},
        {"GTK host, up is negative", {{-1, kNotches, true}, {1, kNotches, true}}, {1, -1}},
        {"GTK host, a fast spin", {{-3, kNotches, true}}, {3}},
        {"high-resolution wheel: eighths of a notch add up",
         {{15, kEighths, true}, {45, kEighths, true}, {60, kEighths, true}, {30, kEighths, true}},
         {0, 0, 1, 0}},
        {"what is left carries over to the next notch",
         {{100, kEighths, true}, {100, kEighths, true}, {40, kEighths, true}},
         {0, 1, 1}},
        {"turning back drops the other direction's rest",
         {{90, kEighths, true}, {-60, kEighths, true}, {-60, kEighths, true}},
         {0, 0, -1}},
        {"horizontal reports take no step and keep no rest",
         {{60, kEighths, true},
          {120, kEighths, false},
          {-1, kNotches, false},
          {60, kEighths, true}},
         {0, 0, 0, 1}},
        {"nothing turned", {{0, kEighths, true}, {0, kNotches, true}}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.steps, StepsOf(c.reports)) << c.what;
    }
}

TEST(ScrollSteps, AHugeReportIsClampedNotOverflowed) {
    EXPECT_GT(StepsOf({{INT32_MAX, kEighths, true}})[0], 0);
    EXPECT_LT(StepsOf({{INT32_MIN, kEighths, true}})[0], 0);
    EXPECT_GT(StepsOf({{INT32_MIN, kNotches, true}})[0], 0);
    EXPECT_LT(StepsOf({{INT32_MAX, kNotches, true}})[0], 0);
}

TEST(ScrollSteps, HostsThatCountNotchesAreKnownByName) {
    // GNOME Shell's AppIndicator extension passes Clutter's smooth delta, 1 a notch, down
    // positive, as GTK hosts do.
    for (const char* host : {"xfce4-panel", "wrapper-2.0", "swaybar", "waybar", "gnome-shell"}) {
        EXPECT_EQ(ScrollUnits::Notches, UnitsOfHost(host)) << host;
    }
    for (const char* host : {"plasmashell", "lxqt-panel", "", "swaybar2", "python3"}) {
        EXPECT_EQ(ScrollUnits::EighthsOfDegree, UnitsOfHost(host)) << host;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
