#pragma once

// Which kind of tray shows the icon. A StatusNotifierItem host wins whenever one shows our
// item: Plasma on X11 also owns the XEmbed tray, through a proxy that loses the icon's position
// and clicks, and GNOME's AppIndicator extension holds one too. XEmbed serves the trays that
// only embed, and the time a registered item is not shown by any host.

namespace lumeno::linux_tray {

enum class TrayKind { None, StatusNotifier, XEmbed };

struct TrayHosts {
    bool itemShown = false;       // a host read our registered item (see ItemPresence)
    bool itemWaiting = false;     // registered a moment ago, no host has read it yet
    bool hostRegistered = false;  // the watcher says a host is registered with it
    bool xembedTray = false;      // a tray manager owns the system-tray selection
};

// The tray for the icon now, given the one showing it.
TrayKind ChooseTray(const TrayHosts& hosts, TrayKind current);

}  // namespace lumeno::linux_tray
