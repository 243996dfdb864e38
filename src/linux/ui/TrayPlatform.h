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
#include <set>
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
    // A tray manager announced itself (the taskbar was created).
    std::function<void()> onTaskbarCreated;
    // Whether a modal window of our own making (not Qt's modality) is open.
    std::function<bool()> ownModalOpen;

    ShiftState KeyboardShiftState() override;
    std::uint32_t MessagePos() override;
    Rect NotificationAreaRect() override;
    Point CursorPos() override;
    std::uint32_t DoubleClickTime() override;
    bool ModalWindowOpen() override;
    void BringNotificationWindowToFront() override {}  // the menu grabs the pointer itself
    void ProcessMessages() override;
    std::optional<std::size_t> TrackPopupMenu(const PopupMenu& menu, Point point) override;
    void NotifyIcon(NotifyAction action, const std::string& tip) override;

    // The menu's check items: those built with a check mark, which is set anew before each
    // opening.
    void SetCheckItems(const PopupMenu& menu);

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
    std::optional<XWindow> trayHost_;  // the tray's top-level window, once found
    std::unique_ptr<TrayIconWindow> window_;
    std::unique_ptr<QSystemTrayIcon> statusNotifier_;
    TrayToolTip toolTip_;
    QTimer toolTipDelay_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection aboutToBlock_;
    XAtom manager_ = 0;
    XAtom opcode_ = 0;
    XAtom xembedInfo_ = 0;
    std::set<std::string> checkItems_;
};

// Device-independent pixels of a rectangle in X pixels.
Rect ToDeviceIndependent(const Rect& rect);

}  // namespace lumeno::linux_ui
