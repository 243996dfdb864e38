/*
 * Runs the panel on a list of the built-in display and fake external monitors, and checks bands,
 * tooltip, writes and background work. Work on monitors is stepped by hand: an elapsed timer or a
 * user's action queues it, and Settle runs what is queued, so its results show only after Settle.
 * The built-in display is written at once, through brightness. A slot is a place in the layout, a
 * band a set of controls shown in one; their numbers agree at first and part when displays come
 * and go.
 */
#include <gtest/gtest.h>

#include "FakeMonitors.h"
#include "PanelFixture.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"

namespace lumeno {
namespace {

using testing::FakeBands;

// The panel with the built-in panel (at 50 %) and whatever monitors the test plugs in.
class SeveralDisplaysTest : public ::testing::Test,
                            protected testing::PanelFakes,
                            protected testing::MonitorFakes {
  protected:
    // Adds the display list and the bands to the plain platform, which is what turns the
    // one-display panel into one of several.
    BrightnessPanelPlatform WithDisplays() {
        BrightnessPanelPlatform platform = Platform();
        platform.displays = &displays;
        platform.bands = &bands;
        return platform;
    }

    // Started as the program starts, with the search for monitors run to its end.
    void Start() {
        panel.Loaded();
        // The timer only queues the search; Settle then runs it and brings the result to the
        // panel.
        settleTimer.Elapse();
        Settle();
    }
    void PlugTwoMonitors() {
        backend.Plug("bus7", "U2720Q", "DP-1", 30);
        // The last argument is the monitor's maximum: 204 of 255 is 80 %, so this monitor's writes
        // are not equal to percentages.
        backend.Plug("bus8", "U2720Q", "DP-2", 204, 255);  // 80 %
    }
    // Band 0 is made of the panel's own controls and has no entry in made, so band 1 is made[0].
    // An index of 0, or of a band not made yet, makes at() throw.
    FakeBands::Band& Band(std::size_t index) { return *bands.made.at(index - 1); }
    // The labels of the band the panel shows in slot (a place in its layout).
    testing::FakeLabel& NameAt(std::size_t slot) {
        // Slot and band must not be mixed up: slot 1 can show band 3 after a monitor joined.
        const std::size_t band = panel.BandShownAt(slot);
        return band == 0 ? bands.firstName : Band(band).name;
    }
    testing::FakeLabel& LevelAt(std::size_t slot) {
        const std::size_t band = panel.BandShownAt(slot);
        return band == 0 ? levelLabel : Band(band).level;
    }

    // List and bands are declared before the panel because its constructor is given their
    // addresses, and they must also outlive it.
    DisplayList displays{brightness, &monitors};
    FakeBands bands{window};
    BrightnessPanel panel{WithDisplays()};
};

TEST_F(SeveralDisplaysTest, WithoutMonitorsThePanelIsTheOneOfToday) {
    Start();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"find"});
    // One display needs no arranging and no further bands, so the panel keeps its design layout.
    EXPECT_TRUE(bands.arranged.empty());
    EXPECT_TRUE(bands.made.empty());
    EXPECT_EQ(panel.trayIcon.Hint(), "Brilho: 50%");  // a search finding nothing touches nothing
    EXPECT_EQ(tray.journal, std::vector<std::string>{"add Brilho: 50%"});
    panel.PointerMovedOverTrayIcon();
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 50%");
    EXPECT_EQ(levelLabel.caption, "(50%)");
    EXPECT_EQ(bands.firstName.caption, "");  // the title says what the slider sets
}

TEST_F(SeveralDisplaysTest, TheSearchRunsAMomentAfterTheIconIsThereAndNeverOnTheGuiThread) {
    PlugTwoMonitors();
    panel.Loaded();
    EXPECT_EQ(tray.journal, std::vector<std::string>{"add Brilho: 50%"});
    EXPECT_TRUE(settleTimer.running);
    EXPECT_EQ(settleTimer.interval, kMonitorStartDelayMs);
    Settle();
    // The search is not even queued before the timer elapses, so running the queue finds nothing
    // to do.
    EXPECT_TRUE(backend.calls.empty());  // nothing while the host docks the icon
    settleTimer.Elapse();
    // Elapsing queues the search without calling the backend; the call comes when the queue is
    // run.
    EXPECT_TRUE(backend.calls.empty());  // nothing on the GUI thread
    Settle();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"find"});
    EXPECT_EQ(panel.Displays().size(), 3u);
}

TEST_F(SeveralDisplaysTest, OneBandPerDisplayNamedInTheListsOrderAndATooltipLineEach) {
    PlugTwoMonitors();
    Start();
    panel.PointerMovedOverTrayIcon();
    // One arrangement for three displays, not one for each monitor found. Only two bands are made,
    // since the built-in display uses band 0.
    EXPECT_EQ(bands.arranged, std::vector<std::size_t>{3});
    ASSERT_EQ(bands.made.size(), 2u);
    EXPECT_EQ(bands.firstName.caption, "Built-in display");
    EXPECT_EQ(Band(1).name.caption, "U2720Q (DP-1)");
    EXPECT_EQ(Band(2).name.caption, "U2720Q (DP-2)");
    EXPECT_EQ(levelLabel.caption, "(50%)");
    EXPECT_EQ(Band(1).level.caption, "(30%)");
    EXPECT_EQ(Band(2).level.caption, "(80%)");
    EXPECT_EQ(panel.trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 30%\nU2720Q (DP-2): 80%");
    // The sliders span the wider panel.
    EXPECT_EQ(panel.SliderOf(2).Layout().width, bands.layout->bands[2].slider.Width());
    EXPECT_EQ(Band(2).slider, &panel.SliderOf(2));
}

TEST_F(SeveralDisplaysTest, EachBandWritesOnlyItsOwnDisplay) {
    PlugTwoMonitors();
    Start();
    panel.BrightenClicked(2);
    Settle();
    // The step from 80 to 90 % is 229.5 of 255, rounded up to 230.
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus8 230"});  // 90 % of 255
    EXPECT_TRUE(brightness.writes.empty());
    EXPECT_EQ(Band(2).level.caption, "(90%)");
    // The built-in display has not been read yet, as no hover or opening came before, so its line
    // says unknown while the monitors' levels came with the search.
    EXPECT_EQ(panel.trayIcon.Hint(),
              "Built-in display: unknown\nU2720Q (DP-1): 30%\nU2720Q (DP-2): 90%");
    panel.DimClicked(0);
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{0});  // the slider stood at 0
    EXPECT_EQ(backend.Writes().size(), 1u);
    // Keys act on the focused slider only.
    panel.SliderOf(1).SetFocused(true);
    // End goes straight to the top, 100 of this monitor's 100, and the top disables the brighten
    // button as in the panel of one display.
    panel.SliderOf(1).KeyDown(SliderKey::End, {});
    Settle();
    EXPECT_EQ(backend.Writes().back(), "write bus7 100");
    EXPECT_EQ(brightness.writes.size(), 1u);
    EXPECT_FALSE(Band(1).brighten.enabled);
}

TEST_F(SeveralDisplaysTest, AHeldKeyOnAMonitorsBandWritesTheNewestLevelOnly) {
    PlugTwoMonitors();
    Start();
    // Band 1 stands at 30 % after the search. It is put to 0 without a write, so that ten key
    // presses pass through each step.
    TrackBar& monitorSlider = panel.SliderOf(1);
    monitorSlider.SetFocused(true);
    monitorSlider.SetPosition(0);
    for (int repeat = 0; repeat < 10; ++repeat) {
        monitorSlider.KeyDown(SliderKey::Right, {});
    }
    EXPECT_EQ(Band(1).level.caption, "(100%)");
    Settle();
    // The first press hands 10 to the background. The levels after it replace one another while
    // that write waits, so 100 is the only other one to reach the monitor. The label followed each
    // press without waiting.
    EXPECT_EQ(backend.Writes(), (std::vector<std::string>{"write bus7 10", "write bus7 100"}));
}

TEST_F(SeveralDisplaysTest, TheWheelOverTheIconMovesEveryDisplayAndNothingPastAnEnd) {
    backend.Plug("bus7", "U2720Q", "DP-1", 90);
    backend.Plug("bus8", "VG27A", "DP-2", 0);
    Start();
    panel.ReadCurrentLevel();
    panel.WheelTurnedOverTrayIcon(2);
    Settle();
    // Each display takes the two notches from its own level: the built-in one goes 50, 60, 70,
    // bus7 has one step left from 90, and bus8 goes 0, 10, 20.
    EXPECT_EQ(brightness.writes, (std::vector<std::int32_t>{60, 70}));
    EXPECT_EQ(backend.Writes(),
              (std::vector<std::string>{"write bus7 100", "write bus8 10", "write bus8 20"}));
    EXPECT_EQ(panel.trayIcon.Hint(), "Built-in display: 70%\nU2720Q: 100%\nVG27A: 20%");
    panel.WheelTurnedOverTrayIcon(-3);
    Settle();
    EXPECT_EQ(brightness.writes, (std::vector<std::int32_t>{60, 70, 60, 50, 40}));
    // Three notches down take bus7 from 100 to 70, while bus8 stops at 0 after two. Just the final
    // values are checked here.
    EXPECT_EQ(backend.monitors["bus7"].current, 70);
    EXPECT_EQ(backend.monitors["bus8"].current, 0);
    // All at the bottom: nothing is written at all.
    for (std::size_t band = 0; band < 3; ++band) {
        // SetPosition moves the slider without writing, so the displays themselves keep their
        // levels and a write would come from the wheel alone.
        panel.SliderOf(band).SetPosition(0);
    }
    const std::size_t before = backend.calls.size();
    panel.WheelTurnedOverTrayIcon(-1);
    Settle();
    EXPECT_EQ(brightness.writes.size(), 5u);
    // Compares all backend calls, not just the writes, so a read caused by the notch would show as
    // well.
    EXPECT_EQ(backend.calls.size(), before);
}

TEST_F(SeveralDisplaysTest, AFailingBuiltInWriteDoesNotHoldTheMonitorsBack) {
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    Start();
    brightness.writeFailure = "Refused";
    // The built-in failure is thrown to the caller only after the monitors had their step, so bus7
    // still goes from 30 to 40.
    EXPECT_THROW(panel.WheelTurnedOverTrayIcon(1), Exception);
    Settle();
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus7 40"});
}

TEST_F(SeveralDisplaysTest, ADesktopWithMonitorsOnlyWorksWithoutAnyError) {
    brightness.watchesAtNoCost = true;  // as the Linux backlight does
    // Loading reads the built-in display, which fails quietly. It then drops out of the list once
    // monitors are found, and bus7 takes the first place and name.
    brightness.noDisplay = true;
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    backend.Plug("bus9", "VG27A", "HDMI-A-1", 60);
    Start();
    EXPECT_EQ(panel.Displays().size(), 2u);
    EXPECT_EQ(bands.firstName.caption, "U2720Q");
    EXPECT_EQ(panel.trayIcon.Hint(), "U2720Q: 30%\nVG27A: 60%");
    EXPECT_NO_THROW(panel.PointerMovedOverTrayIcon());
    EXPECT_NO_THROW(panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748));
    // The panel's own slider now sets the first monitor, so position 3 is the 30 % of bus7.
    EXPECT_EQ(panel.slider.Position(), 3);
    panel.BrightenClicked(0);
    Settle();
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus7 40"});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SeveralDisplaysTest, ADesktopWithOneMonitorShowsTheOneDisplayPanel) {
    brightness.noDisplay = true;
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    panel.Loaded();
    // Before the search ends, hovering says nothing is known yet: no error box.
    EXPECT_NO_THROW(panel.PointerMovedOverTrayIcon());
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: unknown");
    settleTimer.Elapse();
    Settle();
    EXPECT_NO_THROW(panel.PointerMovedOverTrayIcon());
    EXPECT_EQ(panel.Displays().size(), 1u);
    // One display left in the list means the design layout, even though that display is an
    // external monitor.
    EXPECT_TRUE(bands.arranged.empty());
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 30%");
    EXPECT_EQ(levelLabel.caption, "(30%)");
    panel.WheelTurnedOverTrayIcon(1);
    Settle();
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus7 40"});
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 40%");
}

TEST_F(SeveralDisplaysTest, NoDisplayAtAllStillSaysSo) {
    brightness.noDisplay = true;
    Start();
    // With the search over and nothing found, a missing built-in display is an error again, unlike
    // before the search ends.
    EXPECT_THROW(panel.PointerMovedOverTrayIcon(), ENoBrightnessInstance);
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: unknown");
    EXPECT_THROW(panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748), ENoBrightnessInstance);
}

TEST_F(SeveralDisplaysTest, AMonitorNotAnsweringSaysSoInItsBandAndLineAndTheOthersGoOn) {
    PlugTwoMonitors();
    Start();
    backend.monitors["bus8"].fault = "DDC/CI null response";
    // Opening queues a read of both monitors, and the one of bus8 fails when Settle runs it. The
    // failure comes as a box, not as an exception from the click.
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    Settle();
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"Lumeno Tray: U2720Q (DP-2) is not answering: DDC/CI null "
                                       "response."});
    EXPECT_EQ(Band(2).name.caption, "U2720Q (DP-2): not answering");
    EXPECT_EQ(Band(2).level.caption, "");
    EXPECT_EQ(panel.trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 30%\nU2720Q (DP-2): not answering");
    // The silent monitor in band 2 must not stop the others: bus7 goes from 30 to 40 and the
    // built-in display from 50 to 60.
    panel.BrightenClicked(1);
    panel.BrightenClicked(0);
    Settle();
    EXPECT_EQ(backend.monitors["bus7"].current, 40);
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{60});
    // It answers again: the next read while the panel is shown brings its band back.
    backend.monitors["bus8"].fault.reset();
    // The timer keeps reading silent monitors too, which is how the band gets its name and level
    // back. Recovery raises no further box.
    readTimer.Elapse();
    Settle();
    EXPECT_EQ(Band(2).name.caption, "U2720Q (DP-2)");
    EXPECT_EQ(Band(2).level.caption, "(80%)");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(SeveralDisplaysTest, AOneDisplayPanelOfASilentMonitorSaysSoInItsLevelAndTooltip) {
    brightness.noDisplay = true;
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    Start();
    panel.PointerMovedOverTrayIcon();
    backend.monitors["bus7"].fault = "asleep";
    // Takes the band from the slot instead of assuming 0, since the one display left may be shown
    // by another band.
    panel.BrightenClicked(panel.BandShownAt(0));
    Settle();
    // A panel of one display has no name line to carry the words, so the level label shows the
    // failure instead.
    EXPECT_EQ(LevelAt(0).caption, "(n/a)");
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: not answering");
}

TEST_F(SeveralDisplaysTest, MonitorsAreReadWhenThePanelOpensAndEveryFewSecondsWhileShown) {
    PlugTwoMonitors();
    Start();
    backend.monitors["bus7"].current = 60;  // changed with the monitor's own buttons
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    Settle();
    // One read for each monitor on opening. The search is not counted among the reads.
    EXPECT_EQ(backend.Reads(), 2u);
    EXPECT_EQ(Band(1).level.caption, "(60%)");
    EXPECT_EQ(panel.SliderOf(1).Position(), 6);
    EXPECT_TRUE(readTimer.running);
    // 51 of 255 is 20 %.
    backend.monitors["bus8"].current = 51;
    readTimer.Elapse();
    Settle();
    EXPECT_EQ(backend.Reads(), 4u);
    EXPECT_EQ(Band(2).level.caption, "(20%)");
    EXPECT_EQ(panel.trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 60%\nU2720Q (DP-2): 20%");
    panel.PointerMovedOverTrayIcon();  // read every few seconds already
    // With the timer running, a hover queues no read of its own, so the queue stays empty.
    EXPECT_TRUE(work.jobs.empty());
    panel.ApplicationDeactivated();
    // Hiding the panel stops the timer, so monitors are not read in the background for a panel
    // nobody sees.
    EXPECT_FALSE(readTimer.running);
    EXPECT_TRUE(work.jobs.empty());
}

// The wheel over the icon after a monitor was set with its own buttons: a hover reads the
// monitors in the background, the tooltip shows what was read, and a notch steps each display
// from the level it has.
TEST_F(SeveralDisplaysTest, AHoverReadsTheMonitorsAndANotchStepsEachFromTheLevelItHas) {
    // One setup with the tooltips expected after the hover and after the notch. Only the built-in
    // display differs between the rows; the monitor writes must be the same.
    struct Case {
        const char* what;
        bool builtIn;
        std::string hintAfterHover;
        std::vector<std::string> writes;
        std::string hintAfterNotch;
    };
    const Case cases[] = {
        {"a laptop with two monitors",
         true,
         "Built-in display: 50%\nU2720Q (DP-1): 80%\nU2720Q (DP-2): 40%",
         {"write bus7 90", "write bus8 128"},
         "Built-in display: 60%\nU2720Q (DP-1): 90%\nU2720Q (DP-2): 50%"},
        {"a desktop with two monitors",
         false,
         "U2720Q (DP-1): 80%\nU2720Q (DP-2): 40%",
         {"write bus7 90", "write bus8 128"},
         "U2720Q (DP-1): 90%\nU2720Q (DP-2): 50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets its own fakes, list, bands and panel in place of the fixture's, so levels
        // and calls of one row cannot leak into the next. They are declared before the panel that
        // uses them.
        testing::PanelFakes fakes;
        testing::MonitorFakes world;
        fakes.brightness.noDisplay = !c.builtIn;
        world.backend.Plug("bus7", "U2720Q", "DP-1", 30);
        world.backend.Plug("bus8", "U2720Q", "DP-2", 204, 255);  // 80 %
        DisplayList list{fakes.brightness, &world.monitors};
        FakeBands fakeBands{fakes.window};
        BrightnessPanelPlatform platform = fakes.Platform();
        platform.displays = &list;
        platform.bands = &fakeBands;
        BrightnessPanel subject{platform};
        subject.Loaded();
        world.settleTimer.Elapse();
        world.Settle();
        // Set with their own buttons while the panel was hidden.
        world.backend.monitors["bus7"].current = 80;
        world.backend.monitors["bus8"].current = 102;  // 40 %
        subject.PointerMovedOverTrayIcon();
        // The hover has only queued its reads; the one call so far is the search at the start.
        EXPECT_EQ(world.backend.calls, std::vector<std::string>{"find"});  // none on this thread
        world.Settle();
        EXPECT_EQ(subject.trayIcon.Hint(), c.hintAfterHover);
        subject.WheelTurnedOverTrayIcon(1);
        world.Settle();
        // From the levels just read, 80 and 40 %, the notch asks for 90 and 50 %. Half of 255 is
        // 127.5, written as 128. Stepping from the levels found at the start would give 40 and 90
        // % instead.
        EXPECT_EQ(world.backend.Writes(), c.writes);
        EXPECT_EQ(subject.trayIcon.Hint(), c.hintAfterNotch);
        EXPECT_TRUE(world.boxes.shown.empty());
    }
}

TEST_F(SeveralDisplaysTest, AOneMonitorDesktopShowsAndStepsFromTheLevelReadOnAHover) {
    brightness.noDisplay = true;
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    Start();
    backend.monitors["bus7"].current = 80;
    panel.PointerMovedOverTrayIcon();
    Settle();
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 80%");
    EXPECT_EQ(LevelAt(0).caption, "(80%)");
    panel.WheelTurnedOverTrayIcon(1);
    Settle();
    // 80 + 10 from the hover's read. The level found by the search, 30, would have led to 40.
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus7 90"});
}

// A notch that comes while the hover's read is still on its way steps from the level held
// (nothing waits for a monitor), and the read, older than the level asked for, does not pull
// it back.
TEST_F(SeveralDisplaysTest, ANotchBeforeTheHoversReadEndsStepsFromTheLevelHeld) {
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    Start();
    backend.monitors["bus7"].current = 80;
    panel.PointerMovedOverTrayIcon();
    panel.WheelTurnedOverTrayIcon(1);
    Settle();
    // The panel still held 30, so the notch asks for 40 although the monitor stood at 80. The read
    // was queued before that, and its 80 is dropped as older than the request.
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus7 40"});
    EXPECT_EQ(panel.trayIcon.Hint(), "Built-in display: 60%\nU2720Q: 40%");
}

TEST_F(SeveralDisplaysTest, AMonitorAsleepAtTheLastSearchJoinsTheTooltipAndTheWheelOnAHover) {
    PlugTwoMonitors();
    backend.Plug("bus9", "S2721D", "DP-3", 60);
    backend.monitors["bus9"].fault = "asleep";
    Start();
    // The sleeping monitor gives no answer during the search and is left out of the list:
    // built-in, bus7 and bus8 remain.
    EXPECT_EQ(panel.Displays().size(), 3u);
    backend.monitors["bus9"].fault.reset();  // woken with its own button
    // As a monitor was silent last time, this hover searches again as well as reading, without
    // waiting for the settle timer.
    panel.PointerMovedOverTrayIcon();
    Settle();
    ASSERT_EQ(panel.Displays().size(), 4u);
    EXPECT_EQ(panel.trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 30%\nU2720Q (DP-2): 80%\nS2721D: 60%");
    panel.WheelTurnedOverTrayIcon(1);
    Settle();
    // Each monitor steps from its own level, the newcomer from 60 to 70, and 90 % of 255 is again
    // 230.
    EXPECT_EQ(backend.Writes(),
              (std::vector<std::string>{"write bus7 40", "write bus8 230", "write bus9 70"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SeveralDisplaysTest, AMonitorPluggedInGrowsTheOpenPanelInPlaceAndUnpluggedShrinksIt) {
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    Start();
    desktop.workArea = Rect{0, 0, 1366, 728};
    panel.TrayIconClicked(MouseButton::Left, {}, 1350, 748);
    Settle();
    // The bottom edge is the fixed side beside a taskbar at the bottom. Top and height may both
    // change as bands come and go, but their sum must not.
    const std::int32_t bottom = window.top + window.height;
    EXPECT_EQ(window.left + window.width, 1366);
    backend.Plug("bus8", "VG27A", "HDMI-A-1", 70);
    // FindSoon waits for the settle timer, so it must elapse before the search is queued. FindNow
    // further down queues it directly.
    monitors.FindSoon();
    settleTimer.Elapse();
    Settle();
    EXPECT_EQ(bands.arranged.back(), 3u);
    EXPECT_EQ(window.top + window.height, bottom);  // grown upwards, beside the taskbar
    EXPECT_EQ(window.left + window.width, 1366);    // inside the work area
    EXPECT_EQ(backend.Reads(), 2u);                 // the newcomer is read and watched
    readTimer.Elapse();
    Settle();
    // Both monitors are read on a tick, two more than before, so the newcomer has joined the
    // regular reading.
    EXPECT_EQ(backend.Reads(), 4u);
    backend.monitors.erase("bus7");
    backend.monitors.erase("bus8");
    monitors.FindNow();
    Settle();
    EXPECT_EQ(bands.arranged.back(), 1u);
    EXPECT_EQ(window.height, 147);
    EXPECT_EQ(window.top + window.height, bottom);
    // The panel is still open, but no monitor is left to read, so the timer stops.
    EXPECT_FALSE(readTimer.running);
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 50%");
    // What stays of the bands is hidden and blank.
    EXPECT_EQ(bands.firstName.caption, "");
    // Bands once made are kept for later use, so their old texts must be cleared.
    for (std::size_t band = 1; band <= 2; ++band) {
        EXPECT_EQ(Band(band).name.caption, "") << band;
        EXPECT_EQ(Band(band).level.caption, "") << band;
    }
}

TEST_F(SeveralDisplaysTest, ResumeLooksForTheMonitorsAgainAfterAMoment) {
    Start();
    panel.SystemResumed();
    EXPECT_TRUE(settleTimer.running);
    // Plugged in between the resume and the search. It is found because the search starts only
    // when the timer elapses.
    backend.Plug("bus7", "U2720Q", "DP-1");
    settleTimer.Elapse();
    Settle();
    EXPECT_EQ(panel.Displays().size(), 2u);
}

// A band belongs to its display, not to its place. The built-in panel and two monitors are shown
// (bands 0, 1, 2); a third monitor then joins on the first connector, before the others, and
// takes slot 1. The last band's slider, focused or held by the mouse meanwhile, still sets its
// own monitor.
enum class Arrival { WakesThenSystemResumes, PluggedIn, WakesWhilePanelHidden };
// Two ways a user can be busy with a slider: focused for keys, or its thumb held down by the
// mouse.
enum class Hold { Key, Drag };
// One row of the table below: how the third monitor arrives, and how the slider is held meanwhile.
struct Reordering {
    const char* name;
    Arrival arrival;
    Hold hold;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name, not
// its raw bytes, when a case fails.
void PrintTo(const Reordering& row, std::ostream* out) {
    *out << row.name;
}

class BandIdentityTest : public SeveralDisplaysTest,
                         public ::testing::WithParamInterface<Reordering> {
  protected:
    // Settle belongs to opening here, so the reads queued by the click are done before the test
    // goes on.
    void OpenPanel() {
        panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
        Settle();
    }
    // The monitor on DP-1 comes in: the list becomes built-in, DP-1, DP-2, DP-3.
    void Reorder() {
        switch (GetParam().arrival) {
            case Arrival::WakesThenSystemResumes:
                backend.monitors["bus6"].fault.reset();
                // Resuming starts the settle timer, which the end of this method lets elapse; no
                // explicit search is needed.
                panel.SystemResumed();
                break;
            case Arrival::PluggedIn:
                backend.Plug("bus6", "P2422H", "DP-1", 30);
                monitors.FindSoon();
                break;
            case Arrival::WakesWhilePanelHidden:
                // Any open of the panel looks again while a monitor was silent.
                panel.ApplicationDeactivated();
                backend.monitors["bus6"].fault.reset();
                // Shown anew, the panel looks for the monitor that was silent, now with its fault
                // gone.
                OpenPanel();
                break;
        }
        settleTimer.Elapse();
        Settle();
    }
    // Returns the writes from index from on. It must not exceed the number of writes so far, or
    // the iterator range is invalid.
    std::vector<std::string> WritesSince(std::size_t from) const {
        const std::vector<std::string> all = backend.Writes();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
};

TEST_P(BandIdentityTest, TheFocusedOrHeldSliderKeepsSettingItsOwnDisplay) {
    backend.Plug("bus8", "U2720Q", "DP-2", 204, 255);
    backend.Plug("bus9", "VG27A", "DP-3", 60);
    // For the waking arrivals the third monitor is connected but silent from the start, so the
    // first search leaves it out. Either way the panel opens with three displays.
    if (GetParam().arrival != Arrival::PluggedIn) {
        backend.Plug("bus6", "P2422H", "DP-1", 30);
        backend.monitors["bus6"].fault = "asleep";
    }
    Start();
    OpenPanel();
    ASSERT_EQ(panel.Displays().size(), 3u);
    // A reference to the slider object, kept across the reordering, so the test can tell that the
    // same slider moved to another slot.
    TrackBar& last = panel.SliderOf(2);
    std::size_t before = 0;
    Point grab;
    if (GetParam().hold == Hold::Key) {
        last.SetFocused(true);
        last.KeyDown(SliderKey::Right, {});
        Settle();
        EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus9 70"});
        // The key's write of 70 is set aside, so the checks below see only what happens from the
        // reordering on.
        before = backend.Writes().size();
    } else {
        const Rect thumb = last.ThumbRect();
        // The middle of the thumb, so the press takes hold of it without moving the slider. No
        // write may result, as before stays 0.
        grab = {thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2};
        last.MouseDown(grab);
        ASSERT_TRUE(last.Dragging());
    }

    Reorder();
    ASSERT_EQ(panel.Displays().size(), 4u);
    EXPECT_EQ(panel.Displays()[1].name, "P2422H");
    // Index is the slot, value the band: the newcomer's band 3 is shown in slot 1, and bands 1 and
    // 2 move one slot down with their monitors.
    EXPECT_EQ(panel.Displays()[3].name, "VG27A");
    // The bands stay with their displays; the newcomer's is shown in its place.
    EXPECT_EQ(bands.order, (std::vector<std::size_t>{0, 3, 1, 2}));
    EXPECT_EQ(&panel.SliderOf(3), &last);
    EXPECT_EQ(Band(2).name.caption, "VG27A");
    EXPECT_EQ(Band(3).name.caption, "P2422H");
    // SliderOf counts slots, Band counts bands, so the newcomer is slot 1 for the one and band 3
    // for the other.
    EXPECT_EQ(Band(3).slider, &panel.SliderOf(1));
    EXPECT_EQ(panel.SliderOf(1).Layout().width, bands.layout->bands[1].slider.Width());
    EXPECT_TRUE(WritesSince(before).empty());  // the search itself writes nothing

    if (GetParam().hold == Hold::Key) {
        last.KeyDown(SliderKey::Right, {});
    } else {
        last.MouseMove({grab.x + 30, grab.y});
        last.MouseUp({grab.x + 30, grab.y});
        // The drag has to leave the starting step of 60 %, or the write checked below would prove
        // nothing.
        ASSERT_NE(last.Position(), 6);
    }
    Settle();
    // The level follows from the slider's position, as the distance in steps of a 30 pixel drag
    // depends on the layout. With keys the second press goes from 70 to 80. Either way bus9 gets
    // the one write, not the monitor now in slot 2.
    EXPECT_EQ(WritesSince(before),
              std::vector<std::string>{"write bus9 " + std::to_string(last.Position() * 10)});
    EXPECT_EQ(Band(2).level.caption, "(" + std::to_string(last.Position() * 10) + "%)");
    EXPECT_EQ(panel.trayIcon.Hint(), "Built-in display: 50%\nP2422H: 30%\nU2720Q: 80%\nVG27A: " +
                                         std::to_string(last.Position() * 10) + "%");
    EXPECT_TRUE(brightness.writes.empty());
}

// The last argument makes each row's name part of the test's name. GoogleTest wants these unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WhenADisplayComesFirst, BandIdentityTest,
    ::testing::Values(Reordering{"AKeyWhileASleeperWakesAndTheSystemResumes",
                                 Arrival::WakesThenSystemResumes, Hold::Key},
                      Reordering{"ADragWhileASleeperWakesAndTheSystemResumes",
                                 Arrival::WakesThenSystemResumes, Hold::Drag},
                      Reordering{"AKeyWhileAMonitorIsPluggedIn", Arrival::PluggedIn, Hold::Key},
                      Reordering{"ADragWhileAMonitorIsPluggedIn", Arrival::PluggedIn, Hold::Drag},
                      Reordering{"AKeyAfterThePanelOpensAgainWithTheSleeperAwake",
                                 Arrival::WakesWhilePanelHidden, Hold::Key}),
    [](const ::testing::TestParamInfo<Reordering>& row) { return row.param.name; });

// A band a display left is bound to the next newcomer, unless its slider is still held: the drag
// must not land on the newcomer.
TEST_F(SeveralDisplaysTest, ABandADisplayLeftServesANewcomerButNotWhileItsSliderIsHeld) {
    PlugTwoMonitors();
    Start();
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    Settle();
    TrackBar& second = panel.SliderOf(2);
    const Rect thumb = second.ThumbRect();
    // Two pixels inside the thumb's corner, so the press grabs it where it is.
    const Point grab{thumb.left + 2, thumb.top + 2};
    second.MouseDown(grab);
    // The dragged slider's monitor goes and another arrives in the same search, so a band falls
    // free just as one is needed.
    backend.monitors.erase("bus8");
    backend.Plug("bus9", "VG27A", "HDMI-A-1", 60);
    monitors.FindNow();
    Settle();
    ASSERT_EQ(panel.Displays().size(), 3u);
    EXPECT_EQ(bands.made.size(), 3u);  // a band of its own
    // Band 2 is still held, so bus9 gets a new band 3 and band 2 is shown in no slot, its name
    // blank.
    EXPECT_EQ(bands.order, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(Band(2).name.caption, "");
    second.MouseMove({grab.x - 40, grab.y});
    // The drag ends on a slider without a display, so its movement writes nothing to bus9, which
    // now has the slot.
    second.MouseUp({grab.x - 40, grab.y});
    Settle();
    EXPECT_TRUE(backend.Writes().empty());
    // Let go, the band is free again: the next newcomer takes it.
    backend.Plug("bus10", "E2420", "HDMI-A-2", 40);
    monitors.FindNow();
    Settle();
    EXPECT_EQ(bands.made.size(), 3u);
    // Band 2 now serves the monitor on HDMI-A-2 in slot 3, and no fourth band is made.
    EXPECT_EQ(bands.order, (std::vector<std::size_t>{0, 1, 3, 2}));
    EXPECT_EQ(Band(2).name.caption, "E2420");
    EXPECT_EQ(Band(2).level.caption, "(40%)");
    panel.SliderOf(3).SetFocused(true);
    panel.SliderOf(3).KeyDown(SliderKey::Right, {});
    Settle();
    // The reused slider starts from the newcomer's 40 and writes to bus10; nothing of its former
    // monitor is left.
    EXPECT_EQ(backend.Writes(), std::vector<std::string>{"write bus10 50"});
}

// The one display left is shown by its own band, wherever that was: the panel of one display,
// its level beside the title, the wheel and the tooltip on it.
TEST_F(SeveralDisplaysTest, TheLastDisplayLeftIsShownByItsOwnBand) {
    brightness.noDisplay = true;
    backend.Plug("bus7", "U2720Q", "DP-1", 30);
    backend.Plug("bus9", "VG27A", "HDMI-A-1", 60);
    Start();
    panel.TrayIconClicked(MouseButton::Left, {}, 1250, 748);
    Settle();
    ASSERT_EQ(panel.Displays().size(), 2u);
    TrackBar& second = panel.SliderOf(1);
    // Both band numbers are taken before the monitor goes, since BandShownAt answers for the
    // present layout. The Band(first) checks below need first to be at least 1, as band 0 has no
    // entry in made.
    const std::size_t first = panel.BandShownAt(0);
    const std::size_t band = panel.BandShownAt(1);
    second.SetFocused(true);
    backend.monitors.erase("bus7");
    monitors.FindNow();
    Settle();
    ASSERT_EQ(panel.Displays().size(), 1u);
    EXPECT_EQ(bands.arranged.back(), 1u);
    EXPECT_EQ(bands.order, std::vector<std::size_t>{band});
    // The focused slider moved from slot 1 to slot 0 as the same object, so focus stays with the
    // monitor it belongs to.
    EXPECT_EQ(&panel.SliderOf(0), &second);
    EXPECT_EQ(NameAt(0).caption, "");  // the title says what the slider sets
    EXPECT_EQ(LevelAt(0).caption, "(60%)");
    EXPECT_EQ(Band(first).name.caption, "");  // the band the monitor on DP-1 left is blank
    EXPECT_EQ(Band(first).level.caption, "");
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 60%");
    second.KeyDown(SliderKey::Right, {});
    panel.WheelTurnedOverTrayIcon(1);
    Settle();
    // The key goes from 60 to 70 and the notch from there to 80, so key and wheel work on the same
    // held level. Both writes arrive, as just one was waiting behind the first.
    EXPECT_EQ(backend.Writes(), (std::vector<std::string>{"write bus9 70", "write bus9 80"}));
    EXPECT_EQ(panel.trayIcon.Hint(), "Brightness: 80%");
    EXPECT_EQ(LevelAt(0).caption, "(80%)");
}

}  // namespace
}  // namespace lumeno
