/*
 * Exercises the menu's Auto Start command on the fixture's panel, with a fake holding the
 * registration: choosing the command flips what is stored, and opening the menu reads it back into
 * the check mark.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace lumeno {
namespace {

class AutoStartTest : public testing::PanelFixture {
  protected:
    // Opens the menu (which runs its popup handler) and reports the check mark shown.
    bool MenuShowsCheckMark() {
        panel.MenuOpening();
        return panel.menu.Item(MenuCommand::AutoStart).checked;
    }
};

TEST_F(AutoStartTest, OffThenChosenRegistersThisProgramAndTheMarkAppears) {
    EXPECT_FALSE(MenuShowsCheckMark());
    panel.AutoStartChosen();
    EXPECT_TRUE(autoStart.on);
    EXPECT_EQ(autoStart.program, app.executable);
    EXPECT_TRUE(MenuShowsCheckMark());
    panel.AutoStartChosen();
    EXPECT_FALSE(autoStart.on);
    EXPECT_FALSE(MenuShowsCheckMark());
}

TEST_F(AutoStartTest, ChoiceDecidesOnWhatIsStoredNotOnTheMarkShown) {
    autoStart.on = true;
    EXPECT_TRUE(MenuShowsCheckMark());
    autoStart.on = false;  // another program removed it meanwhile
    // Drops the entries made by opening the menu, so the log holds only what the choice does: it
    // asks first, finds the registration off and turns it on, though the mark last shown was on.
    autoStart.log.clear();
    panel.AutoStartChosen();
    EXPECT_EQ(autoStart.log, (std::vector<std::string>{"is on", "turn on " + app.executable}));
}

TEST_F(AutoStartTest, RefusedRegistrationReachesTheReportAndTheMarkStaysOff) {
    autoStart.refusal = "Failed to set data for 'Lumeno Tray'";
    try {
        // The error must leave the handler with its text unchanged.
        panel.AutoStartChosen();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Lumeno Tray'");
    }
    EXPECT_FALSE(MenuShowsCheckMark());
}

}  // namespace
}  // namespace lumeno
