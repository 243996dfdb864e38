#include "tray/QtPlatformChoice.h"
#include "tray/TrayChoice.h"

#include <gtest/gtest.h>

namespace lumeno::linux_tray {
namespace {

TEST(TrayChoice, AStatusNotifierHostWinsOverAnXEmbedTray) {
    const struct {
        bool statusNotifierHost;
        bool xembedTray;
        TrayKind kind;
    } cases[] = {
        {false, false, TrayKind::None},
        {false, true, TrayKind::XEmbed},
        {true, false, TrayKind::StatusNotifier},
        {true, true, TrayKind::StatusNotifier},  // Plasma on X11: its XEmbed proxy loses
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.kind, ChooseTray({c.statusNotifierHost, c.xembedTray}))
            << c.statusNotifierHost << c.xembedTray;
    }
}

TEST(QtPlatformChoice, WaylandSessionsGoThroughXwaylandUnlessTheUserChose) {
    using S = std::optional<std::string>;
    const S none;
    const struct {
        const char* what;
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
    for (const auto& c : cases) {
        EXPECT_EQ(c.action, ChooseQtPlatform(c.environment)) << c.what;
    }
}

}  // namespace
}  // namespace lumeno::linux_tray
