#pragma once

#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "FakePlatform.h"
#include "FakeRegistry.h"
#include "FakeWmi.h"
#include "app/Title.h"
#include "ui/FormLumenoTray.h"

namespace lumeno::testing {

// The panel with every platform piece faked; one panel reporting `level` percent.
class PanelFixture : public ::testing::Test {
  protected:
    PanelFixture() {
        wmi.panels = {{"DISPLAY\\LEN40A0\\4&1", 50}};
        desktop.taskbar = Rect{0, 728, 1366, 768};
        app.title = kApplicationTitle;
        window.journal = &journal;
        messages.journal = &journal;
    }

    void SetLevel(std::int32_t level) { wmi.panels.at(0).currentBrightness = level; }
    std::size_t Writes() const { return wmi.setLevels.size(); }

    std::vector<std::string> journal;
    FakeWindow window;
    FakeButton aumentar;
    FakeButton diminuir;
    FakeLabel labelLevel;
    FakeTray tray;
    FakeTimer clickTimer;
    FakeTimer repeatTimer;
    FakeSections sections;
    FakeWmi wmi;
    FakeDesktop desktop;
    FakeMessages messages;
    FakeShell shell;
    FakeRegistry registry;
    FakeApplication app;
    FakeAbout about;
    TFormLumenoTray form{FormLumenoTrayPlatform{window, aumentar, diminuir, labelLevel, tray,
                                                clickTimer, repeatTimer, sections, wmi, desktop,
                                                messages, shell, registry, app, about}};
};

}  // namespace lumeno::testing
