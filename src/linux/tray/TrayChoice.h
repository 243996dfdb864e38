#pragma once

// Which kind of tray shows the icon. A StatusNotifierItem host wins whenever one is there:
// Plasma on X11 also owns the XEmbed tray, through a proxy that loses the icon's position and
// clicks. XEmbed serves the trays that only embed.

namespace lumeno::linux_tray {

enum class TrayKind { None, StatusNotifier, XEmbed };

struct TrayHosts {
    bool statusNotifierHost = false;  // a watcher with at least one host registered
    bool xembedTray = false;          // a tray manager owns the system-tray selection
};

TrayKind ChooseTray(const TrayHosts& hosts);

}  // namespace lumeno::linux_tray
