#pragma once

// The notification-area icon on a Linux desktop. It shows itself through whichever tray is
// there: a StatusNotifierItem, registered whenever a watcher is there and shown once a host has
// read it, else a freedesktop (XEmbed) system tray; never both. It moves between them as hosts
// come and go, registers the item again when a watcher drops it, and tells the user once when
// no tray shows it for a while.

#include <QIcon>
#include <QPoint>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tray/ItemPresence.h"
#include "tray/ScrollSteps.h"
#include "tray/TrayChoice.h"
#include "ui/TrayIcon.h"
#include "ui/TrayToolTip.h"
#include "ui/XEmbedIcon.h"
#include "ui/sni/StatusNotifierIcon.h"
#include "ui/sni/StatusNotifierWatcherTracker.h"

namespace lumeno::linux_ui {

class TrayPlatform final : public TrayIconPlatform {
  public:
    explicit TrayPlatform(QIcon icon);
    ~TrayPlatform() override;

    // A mouse action on the icon, for the core's icon rules.
    std::function<void(TrayMouse)> onMouse;
    // The wheel over the icon, in brightness steps (positive brightens).
    std::function<void(std::int32_t)> onWheel;
    // A menu the host draws is about to open, and the item the user chose in it.
    std::function<void()> onMenuOpening;
    std::function<void(std::size_t)> onMenuChosen;
    // A tray came, went or restarted: the icon must be placed anew.
    std::function<void()> onNotificationAreaRestarted;
    // Whether a modal window of our own making (not Qt's modality) is open.
    std::function<bool()> ownModalOpen;
    // The core's menu, for hosts that draw it themselves.
    const PopupMenu* trayMenu = nullptr;

    ShiftState KeyboardShiftState() override;
    // Where the pointer was at the mouse event being handled.
    Point ActionPoint() override;
    Point PointerPosition() override;
    std::uint32_t DoubleClickTime() override;
    // The XEmbed icon is our own window, and the panels that hold icons (XEmbed trays and
    // StatusNotifierItem hosts alike) take no focus when one is clicked.
    bool PressActivatesAnotherProgram() override { return false; }
    bool ModalWindowOpen() override;
    void BringIconWindowToFront() override {}  // the menu grabs the pointer itself
    void ProcessPendingEvents() override;
    std::optional<std::size_t> ShowMenu(const PopupMenu& menu, Point point) override;
    // Shows the icon in the tray there is now (or again, after a tray restarted).
    void ShowIcon(const std::string& tip) override;
    void ChangeTip(const std::string& tip) override;
    void RemoveIcon() override;

    // The icon's rectangle on screen: the docked window, or the point a StatusNotifierItem
    // host last reported for it.
    std::optional<Rect> IconRect() const;

  private:
    // Keeps the item on the bus and registered while a watcher is there.
    void FollowWatcher();
    void CreateItem();
    void RegisterItem(std::chrono::milliseconds now);
    void ItemsChanged();
    void Hide();
    void HostsChanged();
    // The pointer is on the icon at a request from it: the level is read afresh.
    void PointerOnIcon();
    void MouseAction(TrayMouse action, QPoint global);
    void HostRequest(QPoint hostPoint, TrayMouse down, TrayMouse up);
    void Wheel(std::int32_t delta, linux_tray::ScrollHost host, bool vertical);
    void HideToolTip();
    void TellNoTray();

    QIcon icon_;
    QString tip_;
    QPoint lastPos_;
    std::optional<QPoint> hostPoint_;  // where a StatusNotifierItem host last saw the icon
    bool pointerOnIcon_;               // an X11 session: the pointer is on the icon at a click
    bool wanted_ = false;              // between ShowIcon and RemoveIcon
    bool trayRestarted_ = false;       // an XEmbed tray announced itself
    bool hostRegistered_ = false;      // as the watcher said when last asked
    linux_tray::TrayKind shown_ = linux_tray::TrayKind::None;
    linux_tray::ItemPresence presence_;
    QTimer presenceDeadline_;  // the end of the wait for a host, or the next registration
    linux_tray::ScrollSteps scroll_;
    TrayToolTip toolTip_;
    QTimer toolTipDelay_;
    QTimer noTrayDelay_;
    bool noTrayTold_ = false;
    StatusNotifierWatcherTracker tracker_;
    XEmbedIcon xembed_;
    std::unique_ptr<StatusNotifierIcon> statusNotifier_;
};

}  // namespace lumeno::linux_ui
