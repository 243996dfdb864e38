#include "tray/TrayChoice.h"

namespace lumeno::linux_tray {

TrayKind ChooseTray(const TrayHosts& hosts) {
    if (hosts.statusNotifierHost) {
        return TrayKind::StatusNotifier;
    }
    return hosts.xembedTray ? TrayKind::XEmbed : TrayKind::None;
}

}  // namespace lumeno::linux_tray
