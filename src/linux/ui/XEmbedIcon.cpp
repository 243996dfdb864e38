#include "ui/XEmbedIcon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <iterator>
#include <string>

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lumeno::linux_ui {

namespace {

constexpr long kSystemTrayRequestDock = 0;
constexpr long kXEmbedMapped = 1;
// How long an embedded icon waits for the tray to map it before it maps itself.
constexpr int kShowFallbackMs = 500;
constexpr int kArgbDepth = 32;
// When the background is taken again after the tray moved or uncovered the icon, counted from
// then: a tray redraws itself within a moment, a loaded machine's within a second.
constexpr int kSettleCapturesMs[] = {250, 1000};

}  // namespace

XEmbedIcon::XEmbedIcon(QIcon icon) : icon_(std::move(icon)) {
    backgroundSettle_.setSingleShot(true);
    QObject::connect(&backgroundSettle_, &QTimer::timeout, &context_,
                     [this] { BackgroundSettled(); });
    if (!x11_) {
        return;
    }
    manager_ = x11_.Intern("MANAGER");
    opcode_ = x11_.Intern("_NET_SYSTEM_TRAY_OPCODE");
    xembedInfo_ = x11_.Intern("_XEMBED_INFO");
    trayVisual_ = x11_.Intern("_NET_SYSTEM_TRAY_VISUAL");
    // Tray managers announce themselves to the root window's structure listeners.
    XSelectInput(x11_.Get(), x11_.Root(), StructureNotifyMask);
    XFlush(x11_.Get());
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(x11_.Get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_,
                     [this] { DrainEvents(); });
    DrainQueued();
}

XEmbedIcon::~XEmbedIcon() {
    Undock();
}

XAtom XEmbedIcon::TraySelection() const {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x11_.Get()));
    return x11_.Intern(name.c_str());
}

XWindow XEmbedIcon::TrayOwner() {
    if (!x11_) {
        return None;
    }
    const Window owner = XGetSelectionOwner(x11_.Get(), TraySelection());
    DrainQueued();
    return owner;
}

bool XEmbedIcon::TrayPresent() {
    return TrayOwner() != None;
}

bool XEmbedIcon::TrayOffersArgb(XWindow owner) {
    // The tray names the visual its icons should use; a 32-bit one lets the tray blend the
    // icon over its own background.
    const std::vector<long> visual = x11_.CardinalProperty(owner, trayVisual_);
    if (visual.empty()) {
        return false;
    }
    XVisualInfo wanted{};
    wanted.visualid = static_cast<VisualID>(visual[0]);
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(x11_.Get(), VisualIDMask, &wanted, &count);
    const bool argb = found != nullptr && count > 0 && found[0].depth == kArgbDepth;
    if (found != nullptr) {
        XFree(found);
    }
    return argb;
}

void XEmbedIcon::Dock() {
    Undock();
    const XWindow owner = TrayOwner();
    if (owner == None) {
        return;  // the icon waits for a tray manager to announce itself
    }
    translucent_ = TrayOffersArgb(owner);
    window_ = std::make_unique<TrayIconWindow>(icon_, translucent_);
    window_->onMouse = [this](TrayMouse action, QPoint global) {
        if (onMouse) {
            onMouse(action, global);
        }
    };
    window_->onWheel = [this](int eighths, bool vertical) {
        if (onWheel) {
            onWheel(eighths, vertical);
        }
    };
    window_->onLeave = [this] {
        if (onLeave) {
            onLeave();
        }
    };
    const auto window = static_cast<Window>(window_->winId());
    // The window must exist on the server before our own connection names it.
    if (auto* qtX11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        XSync(qtX11->display(), False);
    }

    Display* display = x11_.Get();
    {
        X11ErrorTrap trap(display);
        const long info[2] = {0, kXEmbedMapped};  // protocol version 0, mapped
        XChangeProperty(display, window, xembedInfo_, xembedInfo_, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        // Moves and resizes by the tray, and exposures: what lies behind the icon changes.
        XSelectInput(display, window, StructureNotifyMask | ExposureMask);

        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = owner;
        request.xclient.message_type = opcode_;
        request.xclient.format = 32;
        request.xclient.data.l[0] = CurrentTime;
        request.xclient.data.l[1] = kSystemTrayRequestDock;
        request.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display, owner, False, NoEventMask, &request);
    }
    DrainQueued();
    // Not shown here: a window mapped before the tray embeds it can be given no width. The tray
    // maps it (mapped flag above), and then Qt is told.
}

void XEmbedIcon::Undock() {
    // Destroying the window takes it out of the tray.
    window_.reset();
    trayParent_ = None;
    backgroundSettle_.stop();
}

std::optional<Rect> XEmbedIcon::IconRect() const {
    if (!window_ || !x11_) {
        return std::nullopt;
    }
    const std::optional<Rect> rect = x11_.RootRect(static_cast<Window>(window_->winId()));
    DrainQueued();
    return rect;
}

void XEmbedIcon::DrainQueued() const {
    if (!x11_ || drainQueued_ || XQLength(x11_.Get()) == 0) {
        return;
    }
    drainQueued_ = true;
    QTimer::singleShot(0, &context_, [this] {
        drainQueued_ = false;
        const_cast<XEmbedIcon*>(this)->DrainEvents();
    });
}

void XEmbedIcon::DrainEvents() {
    if (!x11_) {
        return;
    }
    while (XPending(x11_.Get()) > 0) {
        XEvent event{};
        XNextEvent(x11_.Get(), &event);
        HandleEvent(event);
    }
}

void XEmbedIcon::HandleEvent(const _XEvent& event) {
    if (event.type == ClientMessage && event.xclient.window == x11_.Root() &&
        event.xclient.message_type == manager_ &&
        static_cast<Atom>(event.xclient.data.l[1]) == TraySelection()) {
        if (onTrayAppeared) {
            onTrayAppeared();
        }
        return;
    }
    if (!window_) {
        return;
    }
    const auto icon = static_cast<Window>(window_->winId());
    if (event.type == ReparentNotify && event.xreparent.window == icon) {
        if (event.xreparent.parent == x11_.Root()) {
            // The tray went away and handed the icon back to the root window: keep it off the
            // desktop until a tray takes it again.
            window_->hide();
            if (onTrayLost) {
                onTrayLost();
            }
        } else {
            // The tray may move the window that holds the icon rather than the icon itself.
            trayParent_ = event.xreparent.parent;
            X11ErrorTrap trap(x11_.Get());
            XSelectInput(x11_.Get(), trayParent_, StructureNotifyMask);
            // The tray maps it (below); should it not, it is shown all the same.
            QTimer::singleShot(kShowFallbackMs, window_.get(), [this] {
                if (window_ && !window_->isVisible()) {
                    window_->show();
                }
            });
        }
        return;
    }
    if (event.type == MapNotify && event.xmap.window == icon && !window_->isVisible()) {
        if (!translucent_) {
            TakeBackground();
        }
        window_->show();
        return;
    }
    // The tray moved or resized the icon (another icon docked, the panel grew), or part of it
    // was exposed: the background kept from before would show the old place's pixels.
    const bool moved = event.type == ConfigureNotify &&
                       (event.xconfigure.window == icon ||
                        (trayParent_ != None && event.xconfigure.window == trayParent_));
    const bool exposed =
        event.type == Expose && event.xexpose.window == icon && event.xexpose.count == 0;
    if ((moved || exposed) && !translucent_ && window_->isVisible()) {
        TakeBackground();
    }
}

void XEmbedIcon::TakeBackground() {
    CaptureBackground();
    // The tray may still be drawing its own background (a tray that grew makes it anew), and
    // tells us nothing when it is done: the background is taken again once it has settled.
    settleCaptures_ = 0;
    backgroundSettle_.start(kSettleCapturesMs[0]);
}

void XEmbedIcon::BackgroundSettled() {
    if (window_ && window_->isVisible() && !translucent_) {
        CaptureBackground();
    }
    if (++settleCaptures_ < std::size(kSettleCapturesMs)) {
        backgroundSettle_.start(kSettleCapturesMs[settleCaptures_] -
                                kSettleCapturesMs[settleCaptures_ - 1]);
    }
}

void XEmbedIcon::CaptureBackground() {
    // The tray draws no background for us and offers no transparent visual: show the parent's
    // through the window, keep it, and paint the icon over it until the icon moves.
    const auto icon = static_cast<Window>(window_->winId());
    Display* display = x11_.Get();
    {
        X11ErrorTrap trap(display);
        XSetWindowBackgroundPixmap(display, icon, ParentRelative);
        XClearWindow(display, icon);
        if (trap.Failed()) {
            DrainQueued();
            return;
        }
    }
    DrainQueued();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window_->SetBackground(screen->grabWindow(window_->winId()));
    }
}

}  // namespace lumeno::linux_ui
