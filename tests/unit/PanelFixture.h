#pragma once

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "FakePlatform.h"
#include "app/Title.h"
#include "ui/BrightnessPanel.h"

namespace lumeno::testing {

// The panel with every platform piece faked; the display reports 50 %.
class PanelFixture : public ::testing::Test {
  protected:
    PanelFixture() {
        desktop.taskbar = Rect{0, 728, 1366, 768};
        app.title = kApplicationTitle;
        window.journal = &journal;
        display.journal = &journal;
    }

    void SetLevel(std::int32_t level) { brightness.level = level; }
    std::size_t Writes() const { return brightness.writes.size(); }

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
    BrightnessPanel panel{BrightnessPanelPlatform{
        window, brightenButton, dimButton, levelLabel, tray, clickTimer, repeatTimer, memoryTimer,
        guard, brightness, desktop, display, autoStart, app, about}};
};

}  // namespace lumeno::testing
