/*
 * Drives a panel of one display through its event methods and checks the texts, enabled states,
 * writes and journals left on the fakes. A level set with SetLevel reaches slider, label and hint
 * at the next read; a button, key or wheel step goes the other way, from the slider to a write and
 * then the label. Several tests make a read or a write throw and check how far that path got.
 * Write lists and journals add up within a test, so later expectations include earlier entries
 * unless the test clears them.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace lumeno {
namespace {

using PanelTest = testing::PanelFixture;

TEST_F(PanelTest, StartsWithDesignTexts) {
    // Label and hint keep their design texts until the first read replaces them, and building the
    // panel reads nothing.
    EXPECT_EQ(levelLabel.caption, "(XXX%)");
    EXPECT_EQ(panel.trayIcon.Hint(), "Brilho: 50%");
    EXPECT_EQ(panel.slider.Position(), 0);
    EXPECT_TRUE(brightenButton.enabled);
    EXPECT_TRUE(dimButton.enabled);
}

// A level is divided by 10 and rounded, ties going to the even step: 25 is 2.5 and becomes 2,
// while 35 is 3.5 and becomes 4. Levels outside 0 to 100 are cut to the ends, so 250 shows as 100
// and -40 as 0. Label and hint show the step, not the level read.
TEST_F(PanelTest, RefreshSetsSliderLabelAndHintWithoutWritingBack) {
    const struct {
        std::int32_t level;
        std::int32_t position;
        const char* label;
        const char* hint;
    } cases[] = {
        {0, 0, "(0%)", "Brightness: 0%"},        {25, 2, "(20%)", "Brightness: 20%"},
        {35, 4, "(40%)", "Brightness: 40%"},     {37, 4, "(40%)", "Brightness: 40%"},
        {50, 5, "(50%)", "Brightness: 50%"},     {95, 10, "(100%)", "Brightness: 100%"},
        {100, 10, "(100%)", "Brightness: 100%"}, {250, 10, "(100%)", "Brightness: 100%"},
        {-40, 0, "(0%)", "Brightness: 0%"},
    };
    for (const auto& c : cases) {
        SetLevel(c.level);
        panel.ReadCurrentLevel();
        EXPECT_EQ(panel.slider.Position(), c.position) << c.level;
        EXPECT_EQ(levelLabel.caption, c.label) << c.level;
        EXPECT_EQ(panel.trayIcon.Hint(), c.hint) << c.level;
    }
    // A refresh moves the slider, but that move must not count as a user's change. Otherwise
    // reading 25 would write 20 back to the display.
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(PanelTest, RefreshLeavesButtonsSoBrightenAtTheTopWritesAgainThenDisables) {
    SetLevel(50);
    panel.ReadCurrentLevel();
    SetLevel(100);
    panel.ReadCurrentLevel();
    // A refresh leaves the enabled states alone, so the button still works with the slider at the
    // top. The click then writes 100 again, and only this path disables the button.
    EXPECT_TRUE(brightenButton.enabled);
    panel.BrightenClicked();
    EXPECT_EQ(panel.slider.Position(), 10);
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{100});
    EXPECT_EQ(levelLabel.caption, "(100%)");
    EXPECT_FALSE(brightenButton.enabled);
    EXPECT_TRUE(dimButton.enabled);
}

TEST_F(PanelTest, ButtonsStepTheSliderAndWriteTheLevel) {
    SetLevel(10);
    panel.ReadCurrentLevel();
    // The read put the slider at 1, so the first click reaches 0 and the second has nowhere to go.
    panel.DimClicked();
    panel.DimClicked();  // stays at 0 and writes 0 again
    EXPECT_EQ(brightness.writes, (std::vector<std::int32_t>{0, 0}));
    EXPECT_FALSE(dimButton.enabled);
    EXPECT_TRUE(brightenButton.enabled);
    panel.BrightenClicked();
    EXPECT_EQ(brightness.writes.back(), 10);
    EXPECT_EQ(levelLabel.caption, "(10%)");
    EXPECT_TRUE(dimButton.enabled);
    // The hint follows refreshes only.
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 10%");
}

TEST_F(PanelTest, SliderChangeFromKeysWritesThroughTheHandler) {
    panel.slider.SetFocused(true);
    panel.slider.SetPosition(7);
    // PageDown raises the position, and a page from 7 is cut at 10. SetPosition before it writes
    // nothing, so the key accounts for the single write.
    panel.slider.KeyDown(SliderKey::PageDown, {});
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{100});
    EXPECT_FALSE(brightenButton.enabled);
}

TEST_F(PanelTest, FailingReadKeepsEverythingAsItWas) {
    SetLevel(70);
    panel.ReadCurrentLevel();
    brightness.readFailure = "'n/a' is not a valid integer value";
    // The read throws before slider, label or hint is touched, so the three still agree on 70.
    EXPECT_THROW(panel.ReadCurrentLevel(), EConvertError);
    EXPECT_EQ(panel.slider.Position(), 7);
    EXPECT_EQ(levelLabel.caption, "(70%)");
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 70%");
}

TEST_F(PanelTest, FailingWriteLeavesTheOldLabel) {
    SetLevel(90);
    panel.ReadCurrentLevel();
    brightness.writeFailure = "Refused";
    // The slider moves and the buttons are updated before the write, the label after it. A refused
    // write therefore leaves the slider at 10 beside a label that still says 90%.
    EXPECT_THROW(panel.BrightenClicked(), Exception);
    EXPECT_EQ(panel.slider.Position(), 10);
    EXPECT_FALSE(brightenButton.enabled);
    EXPECT_EQ(levelLabel.caption, "(90%)");
}

TEST_F(PanelTest, LeftClickPlacesShowsFocusesAndReads) {
    SetLevel(30);
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    // The panel is placed before it is shown, so it does not appear in its old place first. Left
    // is 1250 - 110, half of 221 rounded to even; top is 728 - 5 - 147 = 576.
    EXPECT_EQ(journal, (std::vector<std::string>{"left 1140", "top 576", "show", "foreground"}));
    EXPECT_EQ(levelLabel.caption, "(30%)");
    EXPECT_EQ(brightness.reads, 1);

    // A left click on a shown panel hides it, and hiding needs no read.
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(brightness.reads, 1);
}

TEST_F(PanelTest, PanelNearTheScreensCornerIsKeptWhollyInsideTheWorkArea) {
    desktop.workArea = Rect{0, 0, 1366, 728};
    panel.TrayIconClicked(MouseButton::Left, {}, 1350, 748);  // placement alone: x 1240..1460
    // The panel would end at 1240 + 221 = 1461, past the work area's right edge at 1366, so it is
    // moved left until it ends there.
    EXPECT_EQ(window.left, 1366 - 221);
    EXPECT_EQ(window.top, 576);
    panel.TrayIconClicked(MouseButton::Left, {}, 1350, 748);  // hides
    // The default item's fallback to the pointer is kept inside too.
    desktop.iconArea.reset();
    // Centred on x 20 the panel would start at 20 - 110 = -90, so its left edge is moved to 0.
    tray.pointer = {20, 748};
    panel.DefaultItemChosen();
    EXPECT_EQ(window.left, 0);
    EXPECT_TRUE(window.visible);
}

TEST_F(PanelTest, OtherButtonsChangeNothing) {
    for (MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        panel.TrayIconClicked(button, {}, 1250, 748);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(brightness.reads, 0);
}

TEST_F(PanelTest, AFailingReadOnHoverIsReportedOnceUntilAReadSucceeds) {
    SetLevel(70);
    panel.PointerMovedOverTrayIcon();
    brightness.noDisplay = true;
    // The first failing hover both throws and changes the hint. The hovers after it meet the same
    // failure and stay silent, as pointer movements come in numbers and would each raise a report.
    EXPECT_THROW(panel.PointerMovedOverTrayIcon(), ENoBrightnessInstance);
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: unknown");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(panel.PointerMovedOverTrayIcon());
    }
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: unknown");
    // Explicit actions still report.
    EXPECT_THROW(panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748), ENoBrightnessInstance);
    EXPECT_THROW(panel.BrightenClicked(), ENoBrightnessInstance);
    // A different failure is news.
    brightness.noDisplay = false;
    brightness.readFailure = "'garbage' is not a valid integer value";
    // The failure is compared with the last one reported, not merely noted as having happened, so
    // a new one gets through.
    EXPECT_THROW(panel.PointerMovedOverTrayIcon(), EConvertError);
    EXPECT_NO_THROW(panel.PointerMovedOverTrayIcon());
    // Once a read succeeds, the next failure is reported again.
    brightness.readFailure.reset();
    // This read succeeds and clears the remembered failure. Without it the missing display below
    // could pass as already reported.
    panel.PointerMovedOverTrayIcon();
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 70%");
    brightness.noDisplay = true;
    EXPECT_THROW(panel.PointerMovedOverTrayIcon(), ENoBrightnessInstance);
}

TEST_F(PanelTest, WheelStepsOnePerNotchThroughTheButtonsPathAndStopsAtTheEnds) {
    SetLevel(80);
    panel.ReadCurrentLevel();
    panel.WheelTurnedOverTrayIcon(1);
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{90});
    EXPECT_EQ(levelLabel.caption, "(90%)");
    // A wheel step updates the hint at once, unlike a click on a panel button, which leaves it to
    // the next refresh.
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 90%");
    panel.WheelTurnedOverTrayIcon(3);  // one step left before the top: nothing past it
    EXPECT_EQ(brightness.writes, (std::vector<std::int32_t>{90, 100}));
    EXPECT_FALSE(brightenButton.enabled);
    panel.WheelTurnedOverTrayIcon(1);
    EXPECT_EQ(brightness.writes.size(), 2u);
    panel.WheelTurnedOverTrayIcon(-2);
    // Two notches down make two writes, one for each step, not a single jump to 80.
    EXPECT_EQ(brightness.writes, (std::vector<std::int32_t>{90, 100, 90, 80}));
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 80%");
    SetLevel(0);
    panel.ReadCurrentLevel();
    // At the bottom the wheel writes nothing, whereas the dim button there writes 0 again.
    panel.WheelTurnedOverTrayIcon(-1);
    EXPECT_EQ(brightness.writes.size(), 4u);
    panel.WheelTurnedOverTrayIcon(0);
    EXPECT_EQ(brightness.writes.size(), 4u);
}

TEST_F(PanelTest, FailingWheelWriteReachesTheReportAndLeavesTheTooltip) {
    SetLevel(50);
    panel.ReadCurrentLevel();
    brightness.writeFailure = "Refused";
    EXPECT_THROW(panel.WheelTurnedOverTrayIcon(1), Exception);
    // Hint and label are set after the write, so a refused one leaves both at the level the
    // display still has.
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 50%");
    EXPECT_EQ(levelLabel.caption, "(50%)");
}

TEST_F(PanelTest, AFailingWheelWriteIsReportedOnceUntilAWriteSucceeds) {
    SetLevel(50);
    panel.ReadCurrentLevel();
    brightness.writeFailure = "Refused";
    EXPECT_THROW(panel.WheelTurnedOverTrayIcon(1), Exception);
    // The same failure again, notch after notch: no box on every gesture.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(panel.WheelTurnedOverTrayIcon(1));
    }
    // A different failure is news.
    brightness.writeFailure = "Gone";
    // Other direction, other message: the step is reported because its failure differs from the
    // one remembered.
    EXPECT_THROW(panel.WheelTurnedOverTrayIcon(-1), Exception);
    EXPECT_NO_THROW(panel.WheelTurnedOverTrayIcon(-1));
    // The panel's own buttons still report every failure.
    EXPECT_THROW(panel.DimClicked(), Exception);
    // Once a write succeeds, the next failure is reported again.
    brightness.writeFailure.reset();
    panel.WheelTurnedOverTrayIcon(-1);
    // Refused attempts leave no entry in the list, so the one entry is the write that just went
    // through.
    EXPECT_EQ(brightness.writes.size(), 1u);
    brightness.writeFailure = "Gone";
    EXPECT_THROW(panel.WheelTurnedOverTrayIcon(-1), Exception);
}

TEST_F(PanelTest, ChangesElsewhereAreWatchedOnlyWhileThePanelIsShownAndNeverWrittenBack) {
    panel.Loaded();
    // This source does not watch at no cost, so loading alone must not start it; opening the panel
    // does.
    EXPECT_TRUE(brightness.watching.empty());
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    EXPECT_EQ(brightness.watching, std::vector<std::string>{"start"});
    brightness.ChangeElsewhere(30);
    EXPECT_EQ(panel.slider.Position(), 3);
    EXPECT_EQ(levelLabel.caption, "(30%)");
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 30%");
    EXPECT_TRUE(brightness.writes.empty());
    panel.ApplicationDeactivated();
    EXPECT_EQ(brightness.watching, (std::vector<std::string>{"start", "stop"}));
    // The unary plus turns each captureless lambda into a plain function pointer. Lambdas have
    // types of their own, and the braced list needs a single one.
    for (auto hide :
         {+[](BrightnessPanel& p) { p.TurnOffButtonClicked(); },
          +[](BrightnessPanel& p) { p.TrayIconClicked(MouseButton::Left, {}, 1250, 748); },
          +[](BrightnessPanel& p) { p.PanelDismissed(); }}) {
        // Every round opens the panel afresh and expects one start and one stop, so the entries of
        // the round before must go.
        brightness.watching.clear();
        panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
        hide(panel);
        EXPECT_EQ(brightness.watching, (std::vector<std::string>{"start", "stop"}));
        EXPECT_FALSE(window.visible);
        EXPECT_TRUE(brightness.writes.empty());
    }
}

TEST_F(PanelTest, ASourceThatWatchesAtNoCostIsWatchedFromTheStartOnly) {
    brightness.watchesAtNoCost = true;
    SetLevel(60);
    panel.Loaded();
    // Such a source starts watching once on loading. Opening and hiding the panel later adds
    // neither a second start nor a stop.
    EXPECT_EQ(brightness.watching, std::vector<std::string>{"start"});
    // Its icon comes with the true level, before any pointer movement.
    EXPECT_EQ(tray.journal, std::vector<std::string>{"add Brightness: 60%"});
    brightness.ChangeElsewhere(70);
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 70%");
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    panel.ApplicationDeactivated();
    EXPECT_EQ(brightness.watching, std::vector<std::string>{"start"});

    // A second instance watches nothing.
    testing::FakeGuard taken;
    taken.heldElsewhere = true;
    testing::FakeBrightness other;
    other.watchesAtNoCost = true;
    // Shares the other fakes with the first panel but has its own guard, held elsewhere, and its
    // own brightness, so a read or a watch by this instance would show there.
    BrightnessPanel second{BrightnessPanelPlatform{
        window, brightenButton, dimButton, levelLabel, tray, clickTimer, repeatTimer, memoryTimer,
        taken, other, desktop, display, autoStart, app, about}};
    second.Loaded();
    EXPECT_TRUE(other.watching.empty());
    EXPECT_EQ(other.reads, 0);
}

TEST_F(PanelTest, AnUnreadableDisplayAtTheStartOnlySaysSoInTheTooltip) {
    brightness.watchesAtNoCost = true;
    brightness.noDisplay = true;
    EXPECT_NO_THROW(panel.Loaded());
    EXPECT_EQ(tray.journal, std::vector<std::string>{"add Brightness: unknown"});
    // The user's first movement over the icon is still told why.
    EXPECT_THROW(panel.PointerMovedOverTrayIcon(), ENoBrightnessInstance);
}

TEST_F(PanelTest, ResumeReadsAgainOnlyForAnOpenPanel) {
    panel.SystemResumed();
    EXPECT_EQ(brightness.reads, 0);
    // Set on the fake directly, so the panel counts as open without the read that a click would
    // bring.
    window.visible = true;
    SetLevel(40);
    panel.SystemResumed();
    EXPECT_EQ(levelLabel.caption, "(40%)");
}

TEST_F(PanelTest, ActivationRefreshesAndDeactivationHides) {
    SetLevel(60);
    panel.ApplicationActivated();
    EXPECT_EQ(levelLabel.caption, "(60%)");
    // Hiding does not reset anything: the position read on activation is still there at the end.
    panel.ApplicationDeactivated();  // hidden already: nothing visible changes
    EXPECT_FALSE(window.visible);
    window.visible = true;
    panel.ApplicationDeactivated();
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(panel.slider.Position(), 6);
}

TEST_F(PanelTest, DefaultItemClicksAtTheCentreOfTheIconsPlace) {
    const struct {
        Rect target;
        Point expected;
    } cases[] = {
        {{100, 0, 141, 30}, {120, 15}},  // 20.5 goes to 20
        {{100, 0, 143, 30}, {122, 15}},  // 21.5 goes to 22
    };
    for (const auto& c : cases) {
        // With the taskbar on top, left follows the click's x alone, so window.left shows how the
        // centre was rounded.
        desktop.taskbar = Rect{0, 0, 1366, 40};  // top edge: Left = X - half(width)
        desktop.iconArea = c.target;
        // The item acts as a click on the icon, and a click on a shown panel would hide it instead
        // of placing it.
        window.visible = false;
        panel.DefaultItemChosen();
        EXPECT_EQ(window.left, c.expected.x - 110);
    }
}

TEST_F(PanelTest, DefaultItemWithoutTheIconsPlaceClicksAtThePointer) {
    desktop.taskbar = Rect{1304, 0, 1366, 768};  // right edge: Top = Y - half(height)
    desktop.iconArea.reset();
    tray.pointer = {1330, 400};
    panel.DefaultItemChosen();
    // Half of the height 147 is 73.5, which rounds to the even 74.
    EXPECT_EQ(window.top, 400 - 74);
    EXPECT_TRUE(window.visible);
}

TEST_F(PanelTest, DisplayCommands) {
    panel.TurnOffButtonClicked();
    // The button on the panel hides it after turning the monitor off. The menu commands and the
    // link below leave the panel as it is.
    EXPECT_EQ(journal, (std::vector<std::string>{"turn off monitor", "hide"}));
    journal.clear();
    window.visible = true;
    panel.TurnOffMonitorChosen();
    panel.ScreenSaverChosen();
    panel.ScreenSaverLinkClicked();
    panel.ChangeScreenSaverChosen();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"turn off monitor", "start screen saver",
                                        "start screen saver", "open screen-saver settings"}));
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(brightness.reads, 0);
    EXPECT_TRUE(brightness.writes.empty());
}

TEST_F(PanelTest, ExitAboutAndCreation) {
    panel.ExitChosen();
    panel.AboutChosen();
    panel.Created();
    EXPECT_EQ(app.journal, (std::vector<std::string>{"terminate", "hide application window",
                                                     "no taskbar button"}));
    EXPECT_EQ(about.shown, 1);
}

TEST_F(PanelTest, FirstInstanceTakesTheGuardThenAddsTheIcon) {
    // Guard and tray share one journal here, so the entry order proves that the icon is added only
    // once the guard is taken.
    guard.journal = &tray.journal;
    panel.Loaded();
    EXPECT_EQ(tray.journal, (std::vector<std::string>{"guard", "add Brilho: 50%"}));
    EXPECT_EQ(app.journal,
              (std::vector<std::string>{"hide application window", "no taskbar button"}));
    // With no read at the start, the icon comes with the design text as its hint.
    EXPECT_EQ(brightness.reads, 0);
}

TEST_F(PanelTest, SecondInstanceAsksToEndQuietlyWithoutAnIcon) {
    guard.heldElsewhere = true;
    panel.Loaded();
    EXPECT_EQ(app.journal.front(), "terminate");
    for (const std::string& entry : tray.journal) {
        // rfind with position 0 matches at the start only, so this rejects entries that begin with
        // "add".
        EXPECT_EQ(entry.rfind("add", 0), std::string::npos) << entry;
    }
}

TEST_F(PanelTest, GuardFailureStopsStartUp) {
    guard.fails = true;
    EXPECT_THROW(panel.Loaded(), Exception);
    // The guard is asked before anything else is done: when it throws, neither the tray nor the
    // application has been touched.
    EXPECT_TRUE(tray.journal.empty());
    EXPECT_TRUE(app.journal.empty());
}

}  // namespace
}  // namespace lumeno
