#pragma once

// The notification-area icon on X: an XEmbed icon of our own in the freedesktop system tray,
// re-docked whenever a tray manager announces itself; QSystemTrayIcon when there is no XEmbed
// tray but a StatusNotifierItem host.

#include <QIcon>
#include <QPoint>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/TrayIcon.h"
#include "ui/TrayIconWindow.h"
#include "ui/TrayToolTip.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class TrayPlatform final : public TrayIconPlatform {
  public:
    TrayPlatform(X11Connection& x11, QIcon icon);
    ~TrayPlatform() override;

    // A mouse action on the icon, for the core's icon rules.
    std::function<void(TrayMouse)> onMouse;
    // A tray manager announced itself: the icon must dock anew.
    std::function<void()> onNotificationAreaRestarted;
    // Whether a modal window of our own making (not Qt's modality) is open.
    std::function<bool()> ownModalOpen;

    ShiftState KeyboardShiftState() override;
    // Where the pointer was at the mouse event being handled.
    Point ActionPoint() override;
    Point PointerPosition() override;
    std::uint32_t DoubleClickTime() override;
    // The XEmbed icon is our own window, and trays take no focus for the icons they hold.
    bool PressActivatesAnotherProgram() override { return false; }
    bool ModalWindowOpen() override;
    void BringIconWindowToFront() override {}  // the menu grabs the pointer itself
    void ProcessPendingEvents() override;
    std::optional<std::size_t> ShowMenu(const PopupMenu& menu, Point point) override;
    void ShowIcon(const std::string& tip) override;
    void ChangeTip(const std::string& tip) override;
    void RemoveIcon() override;

    // The icon's rectangle on screen, while it is docked.
    std::optional<Rect> IconRect() const;

  private:
    void Dock();
    void Undock();
    void MouseAction(TrayMouse action, QPoint global);
    void StatusNotifierActivated(QSystemTrayIcon::ActivationReason reason);
    void CaptureBackground();
    void DrainEvents();
    void HandleEvent(const _XEvent& event);
    XAtom TraySelection() const;

    X11Connection& x11_;
    QIcon icon_;
    QString tip_;
    QPoint lastPos_;
    std::unique_ptr<TrayIconWindow> window_;
    std::unique_ptr<QSystemTrayIcon> statusNotifier_;
    TrayToolTip toolTip_;
    QTimer toolTipDelay_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection aboutToBlock_;
    XAtom manager_ = 0;
    XAtom opcode_ = 0;
    XAtom xembedInfo_ = 0;
};

}  // namespace lumeno::linux_ui
