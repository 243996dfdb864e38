// Activation notices: every top-level window reports WM_ACTIVATEAPP, listeners hear each change
// once, and one failing listener neither silences the others nor escapes.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ActivationEvents.h"

namespace lumeno::win32 {
namespace {

// Sends runs of notices through ActivationEvents and checks what its listeners receive. The real
// message boxes are replaced by a recorder that joins caption and text, so an error shown through
// ErrorReport can be compared as one string.
class RecordedBoxes : public MessageBoxes {
  public:
    void ShowError(const std::string& caption, const std::string& text) override {
        shown.push_back(caption + ": " + text);
    }
    std::vector<std::string> shown;
};

TEST(ActivationEvents, ListenersHearEachChangeOnceHoweverManyWindowsReportIt) {
    RecordedBoxes boxes;
    ErrorReport report(boxes, "Lumeno Tray");
    ActivationEvents events(report);
    std::vector<bool> heard;
    // The returned subscription has to be kept: destroying it ends the listening.
    const auto subscription = events.Listen([&](bool active) { heard.push_back(active); });

    // The first false is not heard, so the starting state counts as inactive. After it only the
    // changes to true, false and true get through, and the four repeats are dropped.
    for (const bool active : {false, true, true, true, false, false, true}) {
        events.Notify(active);
    }

    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST(ActivationEvents, AnEndedSubscriptionHearsNothingMore) {
    RecordedBoxes boxes;
    ErrorReport report(boxes, "Lumeno Tray");
    ActivationEvents events(report);
    int panel = 0;
    int about = 0;
    const auto panelListener = events.Listen([&](bool) { ++panel; });
    {
        const auto aboutListener = events.Listen([&](bool) { ++about; });
        events.Notify(true);
    }
    // This is a change from the true above, so it is not dropped as a repeat: panel reaches 2
    // while about stays at 1.
    events.Notify(false);
    EXPECT_EQ(panel, 2);
    EXPECT_EQ(about, 1);
}

TEST(ActivationEvents, AFailingListenerIsReportedAndTheOthersStillHear) {
    RecordedBoxes boxes;
    ErrorReport report(boxes, "Lumeno Tray");
    ActivationEvents events(report);
    std::vector<std::string> order;
    const auto failing = events.Listen([&](bool) {
        // Recorded before the throw, so order shows that this listener did run.
        order.push_back("refresh");
        throw std::runtime_error("Invalid class");
    });
    const auto hiding = events.Listen([&](bool) { order.push_back("hide"); });

    EXPECT_NO_THROW(events.Notify(true));

    EXPECT_EQ(order, (std::vector<std::string>{"refresh", "hide"}));
    // The report ends the text with a full stop that the exception did not have.
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Lumeno Tray: Invalid class."}));
}

}  // namespace
}  // namespace lumeno::win32
