/*
 * Sets up a BrightnessPanel on fakes, so that a test puts input into the fakes and reads there
 * what the panel did. Window and display write to one journal, which shows the order of calls
 * across the two.
 */
#pragma once

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "FakePlatform.h"
#include "app/Title.h"
#include "ui/BrightnessPanel.h"

namespace lumeno::testing {

// Every platform piece of the panel faked; the display reports 50 %.
struct PanelFakes {
    PanelFakes() {
        // A taskbar 40 high along the bottom edge of a 1366 x 768 screen.
        desktop.taskbar = Rect{0, 728, 1366, 768};
        app.title = kApplicationTitle;
        window.journal = &journal;
        display.journal = &journal;
    }

    BrightnessPanelPlatform Platform() {
        return {window,     brightenButton, dimButton,   levelLabel, tray,
                clickTimer, repeatTimer,    memoryTimer, guard,      brightness,
                desktop,    display,        autoStart,   app,        about};
    }

    std::vector<std::string> journal;
    FakeWindow window;
    FakeButton brightenButton;
    FakeButton dimButton;
    FakeLabel levelLabel;
    FakeTray tray;
    FakeTimer clickTimer;
    FakeTimer repeatTimer;
    FakeTimer memoryTimer;
    FakeGuard guard;
    FakeBrightness brightness;
    FakeGeometry desktop;
    FakeDisplay display;
    FakeAutoStart autoStart;
    FakeApplication app;
    FakeAbout about;
};

// The panel of one display.
class PanelFixture : public ::testing::Test, protected PanelFakes {
  protected:
    void SetLevel(std::int32_t level) { brightness.level = level; }
    std::size_t Writes() const { return brightness.writes.size(); }

    // Built after the PanelFakes base and destroyed before it, so the fakes it works on live
    // longer than the panel.
    BrightnessPanel panel{Platform()};
};

}  // namespace lumeno::testing
