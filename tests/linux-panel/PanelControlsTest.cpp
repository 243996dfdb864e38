// The panel's Qt widgets with the core's panel for several displays: a monitor backend the test
// drives (its monitors set up by the test, every call recorded), reached through the program's
// real worker thread and Qt's event queue, as in the program.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <mutex>

#include "FakeDesktop.h"
#include "FakeMonitors.h"
#include "FakePlatform.h"
#include "app/Title.h"
#include "app/WorkerThread.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"
#include "ui/BrightnessPanel.h"
#include "ui/PanelControls.h"
#include "ui/QtGuiThread.h"
#include "ui/QtTimer.h"

// How often the system's font configuration was loaded: Qt loads it through fontconfig's FcInit
// the first time it measures a font. Defined here, it is the one Qt calls; the library's own
// runs.
int fontConfigurationLoads = 0;

extern "C" int FcInit() {
    ++fontConfigurationLoads;
    static const auto load = reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "FcInit"));
    return load();
}

namespace lumeno::linux_ui {
namespace {

using namespace lumeno::testing;

// The test's monitors, reached from the worker thread while the test looks at them.
class SharedMonitors : public MonitorBackend {
  public:
    template <class Use>
    auto With(Use use) {
        const std::lock_guard lock(mutex_);
        return use(monitors_);
    }
    MonitorSearch FindMonitors() override {
        return With([](FakeMonitorBackend& m) { return m.FindMonitors(); });
    }
    RawBrightness Read(const std::string& id) override {
        return With([&id](FakeMonitorBackend& m) { return m.Read(id); });
    }
    void Write(const std::string& id, std::int32_t raw) override {
        With([&](FakeMonitorBackend& m) { m.Write(id, raw); });
    }

  private:
    std::mutex mutex_;
    FakeMonitorBackend monitors_;
};

// Lets Qt run until done() holds; false after 20 s.
template <class Condition>
bool WaitFor(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QRect At(const Rect& r, QPoint origin) {
    return {r.left + origin.x(), r.top + origin.y(), r.Width(), r.Height()};
}

class PanelControlsTest : public ::testing::Test {
  protected:
    PanelControlsTest() {
        monitors.With([](FakeMonitorBackend& m) {
            m.Plug("bus7", "U2720Q", "DP-1", 30);
            m.Plug("bus8", "U2720Q", "DP-2", 204, 255);
        });
        BrightnessPanelPlatform platform{window,         controls.Brighten(),
                                         controls.Dim(), controls.Level(),
                                         tray,           clickTimer,
                                         repeatTimer,    memoryTimer,
                                         guard,          brightness,
                                         desktop,        display,
                                         autoStart,      app,
                                         about};
        platform.displays = &displays;
        platform.bands = &controls;
        panel = std::make_unique<BrightnessPanel>(platform);
        controls.AttachFirstSlider(panel->slider);
        controls.onBrighten = [this](std::size_t band) {
            Entry([this, band] { panel->BrightenClicked(band); });
        };
        desktop.taskbar = Rect{0, 728, 1366, 768};
        desktop.workArea = Rect{0, 0, 1366, 728};
    }
    ~PanelControlsTest() override {
        window.hide();
        panel.reset();
    }

    void Entry(const std::function<void()>& handler) {
        report.Guard(handler);
        controls.SyncSliders();
    }
    std::vector<std::string> Writes() {
        return monitors.With([](FakeMonitorBackend& m) { return m.Writes(); });
    }
    // Started, the monitors found, the panel opened from the icon at the screen's bottom right.
    void StartAndOpen() {
        panel->Loaded();
        ASSERT_TRUE(WaitFor([this] { return panel->Displays().size() == 3; }));
        Entry([this] { panel->TrayIconClicked(MouseButton::Left, {}, 1350, 748); });
        ASSERT_TRUE(WaitFor([this] { return window.isVisible() && window.isActiveWindow(); }));
    }

    // First, so that it sees whether an earlier test in this process loaded the fonts.
    const int fontsLoadedBefore = fontConfigurationLoads;
    FakeTray tray;
    FakeTimer clickTimer;
    FakeTimer repeatTimer;
    FakeTimer memoryTimer;
    FakeGuard guard;
    FakeBrightness brightness;  // the built-in panel, at 50 %
    FakeGeometry desktop;
    FakeDisplay display;
    FakeAutoStart autoStart;
    FakeApplication app;
    FakeAbout about;
    FakeBoxes boxes;
    ErrorReport report{boxes, kApplicationTitle};
    QtPanelWindow window;
    PanelControls controls{window, report,
                           [this](const std::function<void()>& handler) { Entry(handler); }};
    SharedMonitors monitors;
    QtGuiThread gui{[this](const std::function<void()>& handler) { Entry(handler); }};
    QtTimer readTimer{report};
    QtTimer settleTimer{report};
    WorkerThread worker;
    ExternalMonitors externals{monitors, worker, gui, readTimer, settleTimer};
    DisplayList displays{brightness, &externals};
    std::unique_ptr<BrightnessPanel> panel;
};

TEST_F(PanelControlsTest, OneDisplayIsThePanelAsDesigned) {
    const QPoint origin = window.ClientOrigin();
    EXPECT_EQ(window.size(), QSize(209 + 4, 134 + 4));
    EXPECT_EQ(controls.Dim().geometry(), QRect(QPoint(8, 56) + origin, QSize(25, 33)));
    EXPECT_EQ(controls.Brighten().geometry(), QRect(QPoint(176, 56) + origin, QSize(25, 33)));
    EXPECT_EQ(controls.Level().geometry(), QRect(QPoint(152, 16) + origin, QSize(49, 13)));
    ASSERT_EQ(controls.Sliders().size(), 1u);
    EXPECT_EQ(controls.Sliders()[0]->geometry(), QRect(QPoint(40, 56) + origin, QSize(129, 33)));
    EXPECT_TRUE(controls.Level().alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(controls.Level().isVisibleTo(&window));
    EXPECT_FALSE(static_cast<TextLabel&>(controls.FirstBandName()).isVisibleTo(&window));
}

// Loading the font configuration takes longer than the rest of the start: the icon must not
// wait for it. It is loaded when the panel is first shown.
TEST_F(PanelControlsTest, TheStartLoadsNoFontsAndTheFirstShowDoes) {
    if (fontsLoadedBefore > 0) {
        GTEST_SKIP() << "fonts were loaded by an earlier test in this process; ctest runs each "
                        "test in a process of its own";
    }
    panel->Loaded();
    ASSERT_TRUE(WaitFor([this] { return panel->Displays().size() == 3; }));
    EXPECT_EQ(fontConfigurationLoads, 0);
    Entry([this] { panel->TrayIconClicked(MouseButton::Left, {}, 1350, 748); });
    ASSERT_TRUE(WaitFor([this] { return window.isVisible(); }));
    EXPECT_EQ(fontConfigurationLoads, 1);
}

TEST_F(PanelControlsTest, EachDisplayGetsABandAndThePanelGrowsInPlace) {
    StartAndOpen();
    const PanelLayout layout = LayoutForDisplays(3);
    const QPoint origin = window.ClientOrigin();
    EXPECT_EQ(window.size(), QSize(layout.client.width + 4, layout.client.height + 4));
    // Beside the taskbar and inside the work area, as the one-display panel is.
    EXPECT_EQ(window.y() + window.height(), 728 - kPanelMargin);
    EXPECT_EQ(window.x() + window.width(), 1366);
    const std::vector<TrackBarWidget*> sliders = controls.Sliders();
    ASSERT_EQ(sliders.size(), 3u);
    for (std::size_t band = 0; band < 3; ++band) {
        EXPECT_TRUE(sliders[band]->isVisible()) << band;
        EXPECT_EQ(sliders[band]->geometry(), At(layout.bands[band].slider, origin)) << band;
    }
    const auto& name = static_cast<const TextLabel&>(controls.FirstBandName());
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(name.text(), "Built-in display");
    EXPECT_EQ(name.geometry().topLeft(), At(layout.bands[0].name, origin).topLeft());
    EXPECT_EQ(controls.Level().text(), "(50%)");
    EXPECT_TRUE(controls.Level().alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(panel->trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 30%\nU2720Q (DP-2): 80%");
    EXPECT_EQ(tray.journal.back(),
              "modify Built-in display: 50%\nU2720Q (DP-1): 30%\nU2720Q (DP-2): 80%");

    // Unplugged while the panel is open: it shrinks back to the panel of one display, still
    // standing on the taskbar.
    monitors.With([](FakeMonitorBackend& m) { m.monitors.clear(); });
    externals.FindNow();
    ASSERT_TRUE(WaitFor([this] { return panel->Displays().size() == 1; }));
    EXPECT_EQ(window.size(), QSize(209 + 4, 134 + 4));
    EXPECT_EQ(window.y() + window.height(), 728 - kPanelMargin);
    EXPECT_FALSE(controls.Sliders()[1]->isVisible());
    EXPECT_FALSE(name.isVisible());
    EXPECT_EQ(panel->trayIcon.Hint(), "Brightness: 50%");
}

TEST_F(PanelControlsTest, TabMovesBetweenSlidersAndKeysSetOnlyTheFocusedOnesDisplay) {
    StartAndOpen();
    const std::vector<TrackBarWidget*> sliders = controls.Sliders();
    sliders[0]->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return sliders[0]->hasFocus(); }));
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(sliders[1]->hasFocus());
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(sliders[2]->hasFocus());
    QTest::keyClick(sliders[2], Qt::Key_End);
    ASSERT_TRUE(WaitFor([this] { return !Writes().empty(); }));
    QTest::keyClick(&window, Qt::Key_Backtab);
    ASSERT_TRUE(sliders[1]->hasFocus());
    QTest::keyClick(sliders[1], Qt::Key_Left);
    ASSERT_TRUE(WaitFor([this] { return Writes().size() == 2; }));
    EXPECT_EQ(Writes(), (std::vector<std::string>{"write bus8 255", "write bus7 20"}));
    EXPECT_TRUE(brightness.writes.empty());
    EXPECT_EQ(panel->trayIcon.Hint(),
              "Built-in display: 50%\nU2720Q (DP-1): 20%\nU2720Q (DP-2): 100%");
}

TEST_F(PanelControlsTest, ABandsButtonsWriteItsOwnDisplay) {
    StartAndOpen();
    QTest::mouseClick(&controls.Brighten(), Qt::LeftButton);
    EXPECT_EQ(brightness.writes, std::vector<std::int32_t>{60});
    // The second band's brighten button, found where the layout puts it.
    const QPoint origin = window.ClientOrigin();
    QWidget* second = window.childAt(At(LayoutForDisplays(3).bands[1].brighten, origin).center());
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([this] { return !Writes().empty(); }));
    EXPECT_EQ(Writes(), std::vector<std::string>{"write bus7 40"});
    EXPECT_EQ(brightness.writes.size(), 1u);
}

// A band belongs to its display. Three monitors, the one on DP-1 asleep at start: the panel
// shows the built-in panel, DP-2 and DP-3. The last band's slider is focused (keys) or held
// (a drag) when the sleeper wakes and a wake from sleep finds it, before the others: that
// slider moves down a place with its display, keeps the focus or the mouse, and sets DP-3 still.
class BandIdentityTest : public PanelControlsTest {
  protected:
    BandIdentityTest() {
        monitors.With([](FakeMonitorBackend& m) {
            m.monitors.clear();
            m.Plug("bus6", "P2422H", "DP-1", 30);
            m.monitors["bus6"].fault = "asleep";
            m.Plug("bus8", "U2720Q", "DP-2", 204, 255);
            m.Plug("bus9", "VG27A", "DP-3", 60);
        });
    }
    // The sleeper wakes; the search after the system's wake finds it first on the list.
    void SleeperWakes() {
        monitors.With([](FakeMonitorBackend& m) { m.monitors["bus6"].fault.reset(); });
        Entry([this] { panel->SystemResumed(); });
        ASSERT_TRUE(WaitFor([this] { return panel->Displays().size() == 4; }));
        ASSERT_EQ(panel->Displays()[1].name, "P2422H");
    }
    // Where slot's slider stands now.
    QRect SlotGeometry(std::size_t slot) const {
        return At(LayoutForDisplays(4).bands.at(slot).slider, window.ClientOrigin());
    }
};

TEST_F(BandIdentityTest, TheFocusedSliderStaysWithItsDisplay) {
    StartAndOpen();
    TrackBarWidget* last = controls.SliderShownAt(2);
    last->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return last->hasFocus(); }));
    // Keys as the window system delivers them: to the window, and from it to its focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_Right);
    ASSERT_TRUE(WaitFor([this] { return Writes().size() == 1; }));
    EXPECT_EQ(Writes(), std::vector<std::string>{"write bus9 70"});

    SleeperWakes();
    EXPECT_EQ(controls.SliderShownAt(3), last);
    EXPECT_EQ(last->geometry(), SlotGeometry(3));
    EXPECT_EQ(controls.SliderShownAt(1)->geometry(), SlotGeometry(1));
    EXPECT_TRUE(controls.SliderShownAt(1)->isVisible());
    EXPECT_TRUE(last->hasFocus());
    QTest::keyClick(window.windowHandle(), Qt::Key_Right);
    ASSERT_TRUE(WaitFor([this] { return Writes().size() == 2; }));
    EXPECT_EQ(Writes(), (std::vector<std::string>{"write bus9 70", "write bus9 80"}));
    EXPECT_EQ(panel->trayIcon.Hint(),
              "Built-in display: 50%\nP2422H: 30%\nU2720Q: 80%\nVG27A: 80%");
    // Tab follows the places: from the newcomer's slot 1 down to the band below it.
    controls.SliderShownAt(1)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(controls.SliderShownAt(2)->hasFocus());
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(last->hasFocus());
}

TEST_F(BandIdentityTest, ADragInProgressStaysWithItsDisplay) {
    StartAndOpen();
    TrackBarWidget* last = controls.SliderShownAt(2);
    TrackBar& model = panel->SliderOf(2);
    const Rect thumb = model.ThumbRect();
    const QPoint grab = last->mapTo(
        &window, QPoint(thumb.left + thumb.Width() / 2, thumb.top + thumb.Height() / 2));
    // Pressed on the thumb and held while the list re-orders; the pointer then moves along the
    // row where it pressed, which another band holds now: the grab keeps the held slider.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, grab);
    ASSERT_TRUE(model.Dragging());

    SleeperWakes();
    EXPECT_EQ(controls.SliderShownAt(3), last);
    EXPECT_EQ(last->geometry(), SlotGeometry(3));
    EXPECT_TRUE(model.Dragging());
    const QPoint to = grab + QPoint(40, 0);
    QTest::mouseMove(window.windowHandle(), to);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, to);
    ASSERT_FALSE(model.Dragging());
    ASSERT_GT(model.Position(), 6);
    ASSERT_TRUE(WaitFor([this] { return !Writes().empty(); }));
    EXPECT_EQ(Writes(),
              std::vector<std::string>{"write bus9 " + std::to_string(model.Position() * 10)});
    EXPECT_TRUE(brightness.writes.empty());
}

}  // namespace
}  // namespace lumeno::linux_ui

int main(int argc, char** argv) {
    // Widgets without a display: Qt's offscreen platform, also under a desktop session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
