#include "tray/TrayChoice.h"

namespace lumeno::linux_tray {

TrayKind ChooseTray(const TrayHosts& hosts, TrayKind current) {
    if (hosts.itemShown) {
        return TrayKind::StatusNotifier;
    }
    if (!hosts.xembedTray) {
        return TrayKind::None;
    }
    // While a host may still take the item, no XEmbed icon docks: it would show beside the item
    // a moment later. One already docked leaves first where the watcher says a host is there,
    // and otherwise stays until a host reads the item (Plasma's never says so).
    if (hosts.itemWaiting && (hosts.hostRegistered || current != TrayKind::XEmbed)) {
        return TrayKind::None;
    }
    return TrayKind::XEmbed;
}

}  // namespace lumeno::linux_tray
