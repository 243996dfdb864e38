/*
 * Checks which settings program is chosen for the screen saver, given the desktop's name, the KDE
 * version and a test for installed programs. The running desktop's own page comes first, and a
 * general list of programs serves when that yields nothing. A std::set stands for the installed
 * programs, so the result does not depend on the machine running the test.
 */
#include "backend/ScreenSaverSettings.h"

#include <set>

#include <gtest/gtest.h>

namespace lumeno::linux_backend {
namespace {

// Joins program and arguments with spaces so that a case can compare one string; no command at all
// becomes "none".
std::string Text(const std::optional<SettingsCommand>& command) {
    if (!command) {
        return "none";
    }
    std::string text = command->program;
    for (const std::string& argument : command->arguments) {
        text += " " + argument;
    }
    return text;
}

TEST(ScreenSaverSettings, TheRunningDesktopsOwnPageFirst) {
    // With everything installed, only the desktop's name and version can decide the choice.
    const std::set<std::string> everything{"gnome-control-center",
                                           "kcmshell5",
                                           "kcmshell6",
                                           "systemsettings",
                                           "xfce4-screensaver-preferences",
                                           "mate-screensaver-preferences",
                                           "cinnamon-settings",
                                           "xscreensaver-settings",
                                           "xscreensaver-demo"};
    // For KDE 6 without kcmshell6, systemsettings is taken although kcmshell5 is installed. XFCE
    // without its own program takes xscreensaver-settings ahead of gnome-control-center. Names in
    // a list are tried in turn: "Pantheon:XFCE" finds nothing for the first and uses the second.
    const struct {
        const char* desktop;
        const char* kdeVersion;
        std::set<std::string> installed;
        const char* expected;
    } cases[] = {
        {"GNOME", "", everything, "gnome-control-center screen"},
        {"ubuntu:GNOME", "", everything, "gnome-control-center screen"},
        {"KDE", "5", everything, "kcmshell5 kcm_screenlocker"},
        {"KDE", "6", everything, "kcmshell6 kcm_screenlocker"},
        {"KDE", "6", {"systemsettings", "kcmshell5"}, "systemsettings kcm_screenlocker"},
        {"KDE", "", {"kcmshell5"}, "kcmshell5 kcm_screenlocker"},
        {"XFCE", "", everything, "xfce4-screensaver-preferences"},
        {"XFCE", "", {"xscreensaver-settings", "gnome-control-center"}, "xscreensaver-settings"},
        {"MATE", "", everything, "mate-screensaver-preferences"},
        {"X-Cinnamon", "", everything, "cinnamon-settings screensaver"},
        {"LXQt", "", everything, "xscreensaver-settings"},
        {"LXQt", "", {"xscreensaver-demo", "kcmshell5"}, "xscreensaver-demo"},
        {"mate", "", everything, "mate-screensaver-preferences"},  // any case
        // Several names: the first whose settings are installed.
        {"Budgie:GNOME", "", {"gnome-control-center"}, "gnome-control-center screen"},
        {"Pantheon:XFCE", "", everything, "xfce4-screensaver-preferences"},
    };
    for (const auto& c : cases) {
        // The chooser learns what is installed only through this callback, which looks in the
        // case's own set.
        EXPECT_EQ(Text(ChooseScreenSaverSettings(
                      c.desktop, c.kdeVersion,
                      [&](const std::string& program) { return c.installed.count(program) > 0; })),
                  c.expected)
            << c.desktop << " " << c.kdeVersion;
    }
}

TEST(ScreenSaverSettings, OtherwiseTheFirstInstalledOfTheUsualOnes) {
    // The order shows by leaving programs out: kcmshell5 comes before the MATE program, and that
    // before xscreensaver-settings. A name of colons only holds no desktop and ends in the same
    // general list, and an empty set gives no command even for a known desktop.
    const struct {
        const char* desktop;
        std::set<std::string> installed;
        const char* expected;
    } cases[] = {
        {"",
         {"xscreensaver-settings", "mate-screensaver-preferences", "kcmshell5"},
         "kcmshell5 kcm_screenlocker"},
        {"sway",
         {"xscreensaver-settings", "mate-screensaver-preferences"},
         "mate-screensaver-preferences"},
        {"X-Cinnamon", {"xscreensaver-settings"}, "xscreensaver-settings"},
        {"GNOME", {}, "none"},
        {":::", {"gnome-control-center"}, "gnome-control-center screen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(ChooseScreenSaverSettings(
                      c.desktop, "",
                      [&](const std::string& program) { return c.installed.count(program) > 0; })),
                  c.expected)
            << c.desktop;
    }
}

}  // namespace
}  // namespace lumeno::linux_backend
