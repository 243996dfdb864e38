#pragma once

// The icon in a freedesktop system tray (XEmbed): a small window of ours that the tray manager
// embeds, re-docked whenever a manager announces itself. It talks to the X server over a
// connection of its own, so that only its own requests can pull its events into Xlib's queue,
// and it drains that queue after each of them.

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "ui/TrayIcon.h"
#include "ui/TrayIconWindow.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class XEmbedIcon {
  public:
    explicit XEmbedIcon(QIcon icon);
    ~XEmbedIcon();
    XEmbedIcon(const XEmbedIcon&) = delete;
    XEmbedIcon& operator=(const XEmbedIcon&) = delete;

    // A tray manager owns the system-tray selection of our screen.
    bool TrayPresent();
    // Docks a new icon window into the tray (the old one, if any, leaves first).
    void Dock();
    void Undock();
    bool Docked() const { return window_ != nullptr; }
    // The docked window's rectangle on screen (X pixels).
    std::optional<Rect> IconRect() const;

    std::function<void(TrayMouse, QPoint)> onMouse;
    // The wheel over the icon, in eighths of a degree (120 a notch, away from the user
    // positive).
    std::function<void(int eighths, bool vertical)> onWheel;
    std::function<void()> onLeave;
    // A tray manager announced itself.
    std::function<void()> onTrayAppeared;
    // The tray went away and handed the icon back.
    std::function<void()> onTrayLost;

  private:
    void DrainEvents();
    // After a request that waited for the server: events it read are handled soon.
    void DrainQueued() const;
    void HandleEvent(const _XEvent& event);
    XAtom TraySelection() const;
    XWindow TrayOwner();
    bool TrayOffersArgb(XWindow owner);
    // Takes the tray's background behind the icon now and again once the tray has settled.
    void TakeBackground();
    void CaptureBackground();
    void BackgroundSettled();

    X11Connection x11_;
    QIcon icon_;
    std::unique_ptr<TrayIconWindow> window_;
    std::unique_ptr<QSocketNotifier> notifier_;
    mutable QObject context_;  // ends queued drains with the icon
    mutable bool drainQueued_ = false;
    bool translucent_ = false;
    QTimer backgroundSettle_;  // takes the background again once the tray has redrawn itself
    std::size_t settleCaptures_ = 0;
    XWindow trayParent_ = 0;  // the tray's window that holds the icon
    XAtom manager_ = 0;
    XAtom opcode_ = 0;
    XAtom xembedInfo_ = 0;
    XAtom trayVisual_ = 0;
};

}  // namespace lumeno::linux_ui
