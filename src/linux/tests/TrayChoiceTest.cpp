/*
 * Checks two decisions with tables of cases: which tray shows the icon, and which Qt platform the
 * program asks for. Each row holds the inputs and the expected answer, and its text is printed
 * when the row fails. A new rule is covered by adding a row.
 */
#include "tray/QtPlatformChoice.h"
#include "tray/TrayChoice.h"

#include <gtest/gtest.h>

namespace lumeno::linux_tray {
namespace {

TEST(TrayChoice, AnItemAHostShowsWinsAndXEmbedWaitsForHostsToReadIt) {
    constexpr TrayKind kNone = TrayKind::None;
    constexpr TrayKind kSni = TrayKind::StatusNotifier;
    constexpr TrayKind kXEmbed = TrayKind::XEmbed;
    const struct {
        const char* what;
        // As the rows use them, the four flags say: a host shows the item, the item still waits to
        // be read, the watcher has a host, an XEmbed tray is there.
        TrayHosts hosts;
        // The tray in use before the choice. It matters while the item waits: the same hosts
        // {false, true, false, true} give None from None but XEmbed from XEmbed, so an icon
        // already docked does not flicker away.
        TrayKind current;
        TrayKind kind;
    } cases[] = {
        {"no tray at all", {false, false, false, false}, kNone, kNone},
        {"an XEmbed tray alone", {false, false, false, true}, kNone, kXEmbed},
        {"a host shows the item", {true, false, true, false}, kNone, kSni},
        {"Plasma on X11: the item wins over the XEmbed proxy",
         {true, false, false, true},
         kXEmbed,
         kSni},
        {"registered, no host read it yet: nothing docks",
         {false, true, false, true},
         kNone,
         kNone},
        {"registered, not read yet, the watcher says no host: a docked icon stays",
         {false, true, false, true},
         kXEmbed,
         kXEmbed},
        {"registered with a host there: the docked icon leaves first",
         {false, true, true, true},
         kXEmbed,
         kNone},
        {"no host read it in time: the XEmbed tray", {false, false, true, true}, kNone, kXEmbed},
        {"the host went: back to the XEmbed tray", {false, false, false, true}, kSni, kXEmbed},
        {"the host went, no XEmbed tray", {false, false, false, false}, kSni, kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.kind, ChooseTray(c.hosts, c.current)) << c.what;
    }
}

TEST(QtPlatformChoice, WaylandSessionsGoThroughXwaylandUnlessTheUserChose) {
    using S = std::optional<std::string>;
    // An unset variable. S("") is one that is set but empty, and the rows expect both to count the
    // same.
    const S none;
    const struct {
        const char* what;
        // In order: WAYLAND_DISPLAY, DISPLAY, XDG_SESSION_TYPE, QT_QPA_PLATFORM.
        SessionEnvironment environment;
        PlatformAction action;
    } cases[] = {
        {"X11 session", {none, S(":0"), S("x11"), none}, PlatformAction::Keep},
        {"no display at all", {none, none, none, none}, PlatformAction::Keep},
        {"Wayland with Xwayland",
         {S("wayland-0"), S(":0"), S("wayland"), none},
         PlatformAction::UseXcb},
        {"Wayland display alone marks the session",
         {S("wayland-1"), S(":1"), none, none},
         PlatformAction::UseXcb},
        {"session type alone marks it",
         {none, S(":0"), S("wayland"), none},
         PlatformAction::UseXcb},
        {"Wayland without Xwayland",
         {S("wayland-0"), none, S("wayland"), none},
         PlatformAction::NoXServer},
        {"an empty DISPLAY is none",
         {S("wayland-0"), S(""), none, none},
         PlatformAction::NoXServer},
        {"an empty WAYLAND_DISPLAY is none",
         {S(""), S(":0"), S("x11"), none},
         PlatformAction::Keep},
        {"the user's platform stands",
         {S("wayland-0"), S(":0"), none, S("wayland")},
         PlatformAction::Keep},
        {"also without Xwayland", {S("wayland-0"), none, none, S("wayland")}, PlatformAction::Keep},
        {"an empty choice is no choice",
         {S("wayland-0"), S(":0"), none, S("")},
         PlatformAction::UseXcb},
    };
    // For "an empty DISPLAY is none", no platform is chosen, "wayland-0" marks the session, and
    // the empty DISPLAY then leads to NoXServer.
    for (const auto& c : cases) {
        EXPECT_EQ(c.action, ChooseQtPlatform(c.environment)) << c.what;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
