/*
 * Feeds mouse messages to the tray icon and checks what reaches the panel, the menu and the
 * notification area. Time passes when a test calls Elapse: clickTimer holds a click back while it
 * may still become a double click, and memoryTimer limits how long a deactivation that hid the
 * panel is remembered. Results therefore hang on the order of presses, releases, deactivations and
 * elapses. Outcomes are read from the window's state and from journals, whose entries are compared
 * in order.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace lumeno {
namespace {

class TrayIconTest : public testing::PanelFixture {
  protected:
    TrayIconTest() {
        panel.trayIcon.Add();
        // Cleared after Add, so that a test can compare the whole journal with just the entries it
        // caused itself.
        tray.journal.clear();
        // Also the centre of the icon area {1200, 728, 1300, 768} that the double click tests set,
        // so both ways of placing the panel give left = 1250 - 110 = 1140.
        tray.actionPoint = {1250, 748};
    }
    TrayIcon& icon() { return panel.trayIcon; }
    // For the second half of a double click, down is LeftDoubleClick: it takes the place of the
    // second LeftDown, and a release still follows it.
    void Click(TrayMouse down, TrayMouse up) {
        icon().HandleMouse(down);
        icon().HandleMouse(up);
    }
};

TEST_F(TrayIconTest, SingleClickShowsThePanelAfterTheDoubleClickTime) {
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(clickTimer.running);
    EXPECT_EQ(clickTimer.interval, 500u);
    icon().HandleMouse(TrayMouse::Move);  // movement does not drop the pending click
    clickTimer.Elapse();
    EXPECT_FALSE(clickTimer.running);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.left, 1250 - 110);  // placed by the point of the release
    EXPECT_EQ(levelLabel.caption, "(50%)");
}

TEST_F(TrayIconTest, ASecondClickHidesThePanelThoughItsPressDeactivatedTheProgramFirst) {
    const auto openPanel = [this] {
        // Ends the memory of the deactivation in the case before. Without this the opening click
        // would count as the one that hid the panel, and the panel would stay hidden.
        memoryTimer.Elapse();  // time passes between the user's clicks
        Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
        clickTimer.Elapse();
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(window.visible);
    };
    // The press makes the notification area's program active: the panel hides before or after
    // the press is reported, and the click held back must not show it again.
    openPanel();
    // First order: the press arrives while the panel is still shown, and the deactivation comes
    // between press and release.
    icon().HandleMouse(TrayMouse::LeftDown);
    panel.ApplicationDeactivated();
    icon().HandleMouse(TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_FALSE(window.visible);

    openPanel();
    // Second order: the panel is already hidden when the press arrives, so only the remembered
    // deactivation tells this click from one that should open it.
    panel.ApplicationDeactivated();
    icon().HandleMouse(TrayMouse::LeftDown);
    icon().HandleMouse(TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_FALSE(window.visible);
    // The next click opens it again.
    openPanel();

    // A double click on a shown panel leaves it hidden, as a click does.
    desktop.iconArea = Rect{1200, 728, 1300, 768};
    // The first click hides the panel through the deactivation. The double click then asks for the
    // default item, which would show the panel if the deactivation were not remembered.
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    panel.ApplicationDeactivated();
    Click(TrayMouse::LeftDoubleClick, TrayMouse::LeftUp);
    EXPECT_FALSE(window.visible);
}

TEST_F(TrayIconTest, APanelDismissedElsewhereOpensAgainOnTheNextClick) {
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    panel.ApplicationDeactivated();  // a click on another program
    EXPECT_TRUE(memoryTimer.running);
    EXPECT_EQ(memoryTimer.interval, 500u);
    memoryTimer.Elapse();  // the moment has passed
    EXPECT_FALSE(memoryTimer.running);
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_TRUE(window.visible);
    // A deactivation with the panel hidden remembers nothing.
    window.visible = false;
    memoryTimer.Stop();
    panel.ApplicationDeactivated();
    EXPECT_FALSE(memoryTimer.running);
}

// Here a press on the icon cannot be what deactivated the program, so nothing is remembered and
// the click opens the panel without memoryTimer having to elapse.
TEST_F(TrayIconTest, WhereAPressActivatesNoOtherProgramTheNextClickOpensAtOnce) {
    tray.pressActivatesAnotherProgram = false;
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    panel.ApplicationDeactivated();  // a click on another program, a moment ago
    EXPECT_FALSE(memoryTimer.running);
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_TRUE(window.visible);
}

TEST_F(TrayIconTest, APanelDismissedOutsideOrWithEscapeOpensAgainOnTheNextClick) {
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    ASSERT_TRUE(window.visible);
    // Unlike ApplicationDeactivated, this starts no memory even where a press activates another
    // program, so the very next click may open the panel.
    panel.PanelDismissed();
    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(memoryTimer.running);
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_TRUE(window.visible);
}

// A left press on a shown panel marks the coming click as one that hides. No left release follows
// here, and that mark must not swallow the menu's default item, which has to show the panel.
TEST_F(TrayIconTest, APressThatLedToTheMenuKeepsNothingFromTheMenusDefaultItem) {
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    icon().HandleMouse(TrayMouse::LeftDown);  // pressed, then the right button: no left click
    panel.ApplicationDeactivated();
    memoryTimer.Elapse();
    tray.menuChoice = 0;  // "Lumeno"
    Click(TrayMouse::RightDown, TrayMouse::RightUp);
    EXPECT_TRUE(window.visible);
}

TEST_F(TrayIconTest, DoubleClickRunsTheDefaultItemOnceAndReportsNoClick) {
    desktop.iconArea = Rect{1200, 728, 1300, 768};
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    Click(TrayMouse::LeftDoubleClick, TrayMouse::LeftUp);
    EXPECT_FALSE(clickTimer.running);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.left, 1250 - 110);  // centre of the taskbar's first child
    // The single "show" proves that the second press dropped the click held back from the first;
    // otherwise both would have acted.
    EXPECT_EQ(journal, (std::vector<std::string>{"left 1140", "top 576", "show", "foreground"}));
    clickTimer.Elapse();
    EXPECT_TRUE(window.visible);
}

// The modal check guards the menu and the default item, while a plain left click goes past it and
// still opens the panel.
TEST_F(TrayIconTest, ModalWindowBlocksMenuAndDoubleClickButNotSingleClick) {
    tray.modal = true;
    Click(TrayMouse::RightDown, TrayMouse::RightUp);
    clickTimer.Elapse();  // the held-back right click reaches the handler, which ignores it
    Click(TrayMouse::LeftDoubleClick, TrayMouse::LeftUp);
    EXPECT_TRUE(tray.journal.empty());
    EXPECT_FALSE(window.visible);
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_TRUE(window.visible);
}

// A middle click is held back like a left one, then reported to a handler that does nothing with
// it.
TEST_F(TrayIconTest, MiddleClickChangesNothing) {
    Click(TrayMouse::MiddleDown, TrayMouse::MiddleUp);
    EXPECT_TRUE(clickTimer.running);
    clickTimer.Elapse();
    EXPECT_FALSE(window.visible);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TrayIconTest, ButtonActionsDropThePendingClick) {
    for (TrayMouse dropper : {TrayMouse::LeftDown, TrayMouse::RightDown, TrayMouse::RightUp}) {
        Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
        icon().HandleMouse(dropper);
        EXPECT_FALSE(icon().ClickPending());
        EXPECT_FALSE(clickTimer.running);
        icon().HandleMouse(TrayMouse::LeftUp);  // ends a left press left over by the dropper
        // After the LeftDown dropper, the release above completes a new click and starts the timer
        // again; stopping it keeps that click out of the next round.
        clickTimer.Stop();
    }
    EXPECT_FALSE(window.visible);
}

TEST_F(TrayIconTest, ReleaseWithoutPressProducesNoClick) {
    icon().HandleMouse(TrayMouse::LeftUp);
    icon().HandleMouse(TrayMouse::RightUp);
    EXPECT_FALSE(icon().ClickPending());
    EXPECT_TRUE(tray.journal.empty());
}

TEST_F(TrayIconTest, RightClickOpensTheMenuAfterTheWaitingMessagesAndRunsTheChoice) {
    autoStart.on = true;
    tray.menuChoice = 9;  // "Exit"
    Click(TrayMouse::RightDown, TrayMouse::RightUp);
    // The order matters: on Windows a tray menu does not close on a click elsewhere unless its
    // program is in the foreground first. "checked" shows that the auto start setting was read
    // before the menu opened.
    EXPECT_EQ(tray.journal, (std::vector<std::string>{"foreground", "process events",
                                                      "menu at 1250,748 checked", "foreground"}));
    EXPECT_EQ(app.journal, std::vector<std::string>{"terminate"});
}

TEST_F(TrayIconTest, AMenuShownByTheNotificationAreaReadsTheMarkAndRunsTheChoice) {
    autoStart.on = true;
    icon().MenuAboutToOpen();
    EXPECT_TRUE(panel.menu.Item(MenuCommand::AutoStart).checked);
    // Choices are indexes into the menu, separators included. A separator, an index past the end
    // and a disabled item are each ignored without an error.
    icon().MenuItemChosen(2);   // a separator
    icon().MenuItemChosen(42);  // out of range
    panel.menu.Item(MenuCommand::Exit).enabled = false;
    icon().MenuItemChosen(9);
    EXPECT_TRUE(app.journal.empty());
    panel.menu.Item(MenuCommand::Exit).enabled = true;
    icon().MenuItemChosen(9);
    EXPECT_EQ(app.journal, std::vector<std::string>{"terminate"});
    EXPECT_TRUE(tray.journal.empty());  // nothing of the program's own menu
}

TEST_F(TrayIconTest, ChoosingTheDefaultItemBehavesLikeADoubleClick) {
    tray.menuChoice = 0;
    Click(TrayMouse::RightDown, TrayMouse::RightUp);
    EXPECT_TRUE(window.visible);
    // The right click that opened the menu is used up by it and not held back as a click as well.
    EXPECT_FALSE(icon().ClickPending());
}

TEST_F(TrayIconTest, MovementReportsWhereTheActionHappened) {
    Point seen;
    icon().onMouseMove = [&](ShiftState, Point p) { seen = p; };
    tray.actionPoint = {1290, 760};
    icon().HandleMouse(TrayMouse::Move);
    EXPECT_EQ(seen, (Point{1290, 760}));
    tray.actionPoint = {1250, 748};
    icon().HandleMouse(TrayMouse::Move);
    EXPECT_EQ(seen, (Point{1250, 748}));
}

TEST_F(TrayIconTest, MoveRefreshesTheTooltip) {
    SetLevel(70);
    icon().HandleMouse(TrayMouse::Move);
    EXPECT_EQ(icon().Hint(), "Brightness: 70%");
    EXPECT_EQ(tray.journal, std::vector<std::string>{"modify Brightness: 70%"});
    icon().HandleMouse(TrayMouse::Move);  // same text: nothing sent
    EXPECT_EQ(tray.journal.size(), 1u);
    EXPECT_FALSE(window.visible);
    // Level 70 is slider position 7: the movement brings the slider up to date too, though the
    // panel stays hidden.
    EXPECT_EQ(panel.slider.Position(), 7);
}

TEST_F(TrayIconTest, TooltipIsCutTo127Characters) {
    icon().SetHint(std::string(200, 'x'));
    EXPECT_EQ(tray.journal, std::vector<std::string>{"modify " + std::string(127, 'x')});
    // Only the text sent is cut; the icon keeps all 200 characters.
    EXPECT_EQ(icon().Hint().size(), 200u);
}

TEST_F(TrayIconTest, ATipOfUtf8TextIsCutBetweenCharacters) {
    std::string japanese;
    for (int i = 0; i < 200; ++i) {
        japanese += "日";  // three bytes
    }
    icon().SetHint(japanese);
    // The limit counts characters, so 127 * 3 = 381 bytes are sent. Cutting at 127 bytes would
    // leave 42 whole characters and one stray byte.
    EXPECT_EQ(tray.journal.back(), "modify " + japanese.substr(0, 127 * 3));
}

TEST_F(TrayIconTest, RestartedNotificationAreaGetsTheIconBackWithTheCurrentTip) {
    icon().SetHint("Brightness: 30%");
    icon().NotificationAreaRestarted();
    EXPECT_EQ(tray.journal.back(), "add Brightness: 30%");
    icon().Remove();
    EXPECT_EQ(tray.journal.back(), "delete");
    // After Remove neither a restart nor a new hint may bring the icon back, so "delete" stays the
    // last entry.
    icon().NotificationAreaRestarted();
    icon().SetHint("Brightness: 40%");
    EXPECT_EQ(tray.journal.back(), "delete");
}

TEST_F(TrayIconTest, ShiftStateCarriesTheButton) {
    tray.keyboard.ctrl = true;
    ShiftState seen;
    icon().onClick = [&](MouseButton, ShiftState s, Point) { seen = s; };
    Click(TrayMouse::LeftDown, TrayMouse::LeftUp);
    clickTimer.Elapse();
    EXPECT_TRUE(seen.ctrl);
    // The left button is reported as down although the click arrives after its release, once the
    // timer has elapsed.
    EXPECT_TRUE(seen.left);
    EXPECT_FALSE(seen.right);
}

TEST(TrayMenu, ItemsAndAccessKeys) {
    PopupMenu menu = BuildTrayMenu();
    std::string keys;
    for (const auto& key : menu.AccessKeys()) {
        // One character per item, '-' where there is no key. "Auto Start" at index 7 gets U
        // because item 1 already took A.
        keys += key.value_or('-');
    }
    EXPECT_EQ(keys, "LA-TSC-U-E");
    EXPECT_EQ(menu.CaptionWithAccessKey(7), "A&uto Start");
    EXPECT_EQ(menu.CaptionWithAccessKey(5), "&Change Screen Saver");
    EXPECT_EQ(menu.DefaultItem()->caption, "Lumeno");
    EXPECT_EQ(menu.Item(MenuCommand::Exit).caption, "Exit");
    EXPECT_TRUE(menu.Item(MenuCommand::AutoStart).checkable);
    EXPECT_EQ(menu.items[2].command, MenuCommand::None);
    menu.items[0].enabled = false;
    EXPECT_EQ(menu.DefaultItem(), nullptr);
}

TEST(TrayMenu, AccessKeysSkipTakenLettersAndEscapeAmpersands) {
    PopupMenu menu;
    menu.items.resize(3);
    menu.items[0].caption = "a&b";
    menu.items[1].caption = "AB";
    menu.items[2].caption = "!!";
    // The first item takes 'a' and doubles its own ampersand to keep it literal. Case is ignored,
    // so "AB" must use B, and "!!" has no letter to offer.
    EXPECT_EQ(menu.CaptionWithAccessKey(0), "&a&&b");
    EXPECT_EQ(menu.CaptionWithAccessKey(1), "A&B");
    EXPECT_EQ(menu.CaptionWithAccessKey(2), "!!");
}

// With no default item there is no double click to wait for, so the click is reported on release
// and the timer stays unused.
TEST(TrayIcon, WithoutADefaultItemClicksAreReportedAtOnce) {
    testing::FakeTray tray;
    testing::FakeTimer timer;
    PopupMenu menu;
    TrayIcon icon(tray, timer, menu);
    int clicks = 0;
    icon.onClick = [&](MouseButton, ShiftState, Point) { ++clicks; };
    icon.HandleMouse(TrayMouse::LeftDown);
    icon.HandleMouse(TrayMouse::LeftUp);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(timer.running);
}

}  // namespace
}  // namespace lumeno
