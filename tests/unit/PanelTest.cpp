#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace lumeno {
namespace {

using PanelTest = testing::PanelFixture;

TEST_F(PanelTest, StartsWithDesignTexts) {
    EXPECT_EQ(labelLevel.caption, "(XXX%)");
    EXPECT_EQ(form.ElTrayIcon1.Hint(), "Brilho: 50%");
    EXPECT_EQ(form.ElTrackBar1.Position(), 0);
    EXPECT_TRUE(aumentar.enabled);
    EXPECT_TRUE(diminuir.enabled);
}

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
        form.ReadCurrentLevel();
        EXPECT_EQ(form.ElTrackBar1.Position(), c.position) << c.level;
        EXPECT_EQ(labelLevel.caption, c.label) << c.level;
        EXPECT_EQ(form.ElTrayIcon1.Hint(), c.hint) << c.level;
    }
    EXPECT_EQ(Writes(), 0u);
}

TEST_F(PanelTest, RefreshLeavesButtonsSoBrightenAtTheTopWritesAgainThenDisables) {
    SetLevel(50);
    form.ReadCurrentLevel();
    SetLevel(100);
    form.ReadCurrentLevel();
    EXPECT_TRUE(aumentar.enabled);
    form.AumentarClick();
    EXPECT_EQ(form.ElTrackBar1.Position(), 10);
    EXPECT_EQ(wmi.setLevels, std::vector<std::int32_t>{100});
    EXPECT_EQ(labelLevel.caption, "(100%)");
    EXPECT_FALSE(aumentar.enabled);
    EXPECT_TRUE(diminuir.enabled);
}

TEST_F(PanelTest, ButtonsStepTheSliderAndWriteTheLevel) {
    SetLevel(10);
    form.ReadCurrentLevel();
    form.DiminuirClick();
    form.DiminuirClick();  // stays at 0 and writes 0 again
    EXPECT_EQ(wmi.setLevels, (std::vector<std::int32_t>{0, 0}));
    EXPECT_FALSE(diminuir.enabled);
    EXPECT_TRUE(aumentar.enabled);
    form.AumentarClick();
    EXPECT_EQ(wmi.setLevels.back(), 10);
    EXPECT_EQ(labelLevel.caption, "(10%)");
    EXPECT_TRUE(diminuir.enabled);
    // The hint follows refreshes only.
    EXPECT_EQ(form.ElTrayIcon1.Hint(), "Brightness: 10%");
}

TEST_F(PanelTest, SliderChangeFromKeysWritesThroughTheHandler) {
    form.ElTrackBar1.SetFocused(true);
    form.ElTrackBar1.SetPosition(7);
    form.ElTrackBar1.KeyDown(SliderKey::PageDown, {});
    EXPECT_EQ(wmi.setLevels, std::vector<std::int32_t>{100});
    EXPECT_FALSE(aumentar.enabled);
}

TEST_F(PanelTest, FailingReadKeepsEverythingAsItWas) {
    SetLevel(70);
    form.ReadCurrentLevel();
    wmi.panels.at(0).currentBrightness = std::string("n/a");
    EXPECT_THROW(form.ReadCurrentLevel(), EConvertError);
    EXPECT_EQ(form.ElTrackBar1.Position(), 7);
    EXPECT_EQ(labelLevel.caption, "(70%)");
    EXPECT_EQ(form.ElTrayIcon1.Hint(), "Brightness: 70%");
}

TEST_F(PanelTest, FailingWriteLeavesTheOldLabel) {
    SetLevel(90);
    form.ReadCurrentLevel();
    wmi.invokeFailures["WmiSetBrightness"] = {kDISP_E_EXCEPTION, {kE_FAIL, "", "Refused", "", 0}};
    EXPECT_THROW(form.AumentarClick(), EOleException);
    EXPECT_EQ(form.ElTrackBar1.Position(), 10);
    EXPECT_FALSE(aumentar.enabled);
    EXPECT_EQ(labelLevel.caption, "(90%)");
}

TEST_F(PanelTest, LeftClickPlacesShowsFocusesAndReads) {
    SetLevel(30);
    form.ElTrayIcon1Click(MouseButton::Left, {}, 1250, 748);
    EXPECT_EQ(journal, (std::vector<std::string>{"left 1140", "top 576", "show", "foreground"}));
    EXPECT_EQ(labelLevel.caption, "(30%)");
    EXPECT_EQ(wmi.CountCalls("CurrentBrightness"), 1u);

    form.ElTrayIcon1Click(MouseButton::Left, {}, 1250, 748);
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(wmi.CountCalls("CurrentBrightness"), 1u);
}

TEST_F(PanelTest, OtherButtonsChangeNothing) {
    for (MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        form.ElTrayIcon1Click(button, {}, 1250, 748);
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(wmi.calls.empty());
}

TEST_F(PanelTest, ActivationRefreshesAndDeactivationHides) {
    SetLevel(60);
    form.ApplicationEvents1Activate();
    EXPECT_EQ(labelLevel.caption, "(60%)");
    form.ApplicationEvents1Deactivate();  // hidden already: nothing visible changes
    EXPECT_FALSE(window.visible);
    window.visible = true;
    form.ApplicationEvents1Deactivate();
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(form.ElTrackBar1.Position(), 6);
}

TEST_F(PanelTest, DefaultItemClicksAtTheCentreOfTheTaskbarsFirstChild) {
    const struct {
        Rect target;
        Point expected;
    } cases[] = {
        {{100, 0, 141, 30}, {120, 15}},  // 20.5 goes to 20
        {{100, 0, 143, 30}, {122, 15}},  // 21.5 goes to 22
    };
    for (const auto& c : cases) {
        desktop.taskbar = Rect{0, 0, 1366, 40};  // top edge: Left = X - half(width)
        desktop.taskbarChildren = {c.target};
        window.visible = false;
        form.LumenoTray1Click();
        EXPECT_EQ(window.left, c.expected.x - 110);
    }
}

TEST_F(PanelTest, DefaultItemWithoutTargetClicksAtThePointer) {
    desktop.taskbar = Rect{1304, 0, 1366, 768};  // right edge: Top = Y - half(height)
    desktop.taskbarChildren.clear();
    tray.cursor = {1330, 400};
    form.LumenoTray1Click();
    EXPECT_EQ(window.top, 400 - 74);
    EXPECT_TRUE(window.visible);
}

TEST_F(PanelTest, DisplayCommandsGoToTheApplicationWindow) {
    form.SpeedButtonTurnOffClick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"send 4242 274 61808 1", "send 4242 274 61808 2", "hide"}));
    journal.clear();
    window.visible = true;
    form.DesligarMonitor1Click();
    form.ProtetordeTela1Click();
    form.Label2Click();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"send 4242 274 61808 1", "send 4242 274 61808 2",
                                        "send 4242 274 61760 0", "send 4242 274 61760 0"}));
    EXPECT_TRUE(window.visible);
    form.AlterarProtetordeTela1Click();
    EXPECT_EQ(shell.requests,
              std::vector<std::string>{
                  "4242|open|control.exe|desk.cpl,screensaver,@screensaver|<none>|1"});
    EXPECT_TRUE(wmi.calls.empty());
}

TEST_F(PanelTest, ExitAboutAndCreation) {
    form.Sair1Click();
    form.AboutClick();
    form.FormCreate();
    EXPECT_EQ(app.journal,
              (std::vector<std::string>{"terminate", "hide application window", "tool window"}));
    EXPECT_EQ(about.shown, 1);
}

TEST_F(PanelTest, FirstInstanceChecksTheGuardThenAddsTheIcon) {
    sections.journal = &tray.journal;
    form.Loaded({1, 2, 3, 0x01020304});
    EXPECT_EQ(tray.journal, (std::vector<std::string>{"guard Lumeno Tray 16", "add Brilho: 50%"}));
    ASSERT_EQ(sections.written.size(), 1u);
    EXPECT_EQ(sections.written[0][12], 0x04);  // little-endian 32-bit values
    EXPECT_EQ(sections.written[0][15], 0x01);
    EXPECT_EQ(sections.openSections, 1);  // held while the program runs
    EXPECT_EQ(app.journal, (std::vector<std::string>{"hide application window", "tool window"}));
    EXPECT_TRUE(wmi.calls.empty());
}

TEST_F(PanelTest, SecondInstanceAsksToEndQuietlyWithoutAnIcon) {
    sections.exists = true;
    form.Loaded({1, 2, 3, 4});
    EXPECT_TRUE(sections.written.empty());
    EXPECT_EQ(app.journal.front(), "terminate");
    for (const std::string& entry : tray.journal) {
        EXPECT_EQ(entry.rfind("add", 0), std::string::npos) << entry;
    }
}

TEST_F(PanelTest, GuardFailureStopsStartUp) {
    sections.failMap = true;
    EXPECT_THROW(form.Loaded({1, 2, 3, 4}), EOneInstanceError);
    EXPECT_EQ(sections.openSections, 0);
    sections.failMap = false;
    sections.failCreate = true;
    try {
        form.Loaded({1, 2, 3, 4});
        FAIL();
    } catch (const EOneInstanceError& e) {
        EXPECT_STREQ(e.what(), "Failed to initialize ElOneInstance object");
    }
}

}  // namespace
}  // namespace lumeno
