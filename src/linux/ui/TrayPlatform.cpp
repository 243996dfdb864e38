#include "ui/TrayPlatform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>
#include <cmath>
#include <string>

#include "ui/ScreenPixels.h"

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lumeno::linux_ui {

namespace {

constexpr long kSystemTrayRequestDock = 0;
constexpr long kXEmbedMapped = 1;
// How long an embedded icon waits for the tray to map it before it maps itself.
constexpr int kShowFallbackMs = 500;
// How long the pointer rests on the icon before the tooltip shows.
constexpr int kToolTipDelayMs = 500;

bool StatusNotifierHostPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

}  // namespace

TrayPlatform::TrayPlatform(X11Connection& x11, QIcon icon) : x11_(x11), icon_(std::move(icon)) {
    toolTipDelay_.setSingleShot(true);
    QObject::connect(&toolTipDelay_, &QTimer::timeout, [this] {
        toolTip_.SetText(tip_);
        toolTip_.ShowNear(QCursor::pos());
    });
    if (!x11_) {
        return;
    }
    manager_ = x11_.Intern("MANAGER");
    opcode_ = x11_.Intern("_NET_SYSTEM_TRAY_OPCODE");
    xembedInfo_ = x11_.Intern("_XEMBED_INFO");
    // Tray managers announce themselves to the root window's structure listeners.
    XSelectInput(x11_.Get(), x11_.Root(), StructureNotifyMask);
    XFlush(x11_.Get());
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(x11_.Get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { DrainEvents(); });
    // Replies to our own requests can pull events into Xlib's queue unseen by the notifier.
    aboutToBlock_ =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [this] { DrainEvents(); });
}

TrayPlatform::~TrayPlatform() {
    QObject::disconnect(aboutToBlock_);
    Undock();
}

XAtom TrayPlatform::TraySelection() const {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x11_.Get()));
    return x11_.Intern(name.c_str());
}

void TrayPlatform::ShowIcon(const std::string& tip) {
    tip_ = QString::fromStdString(tip);
    Dock();
}

void TrayPlatform::ChangeTip(const std::string& tip) {
    tip_ = QString::fromStdString(tip);
    if (toolTip_.isVisible()) {
        toolTip_.SetText(tip_);
    }
    if (statusNotifier_) {
        statusNotifier_->setToolTip(tip_);
    }
}

void TrayPlatform::RemoveIcon() {
    Undock();
}

void TrayPlatform::Dock() {
    Undock();
    const Window owner =
        x11_ ? XGetSelectionOwner(x11_.Get(), TraySelection()) : static_cast<Window>(None);
    if (owner == None) {
        if (StatusNotifierHostPresent()) {
            statusNotifier_ = std::make_unique<QSystemTrayIcon>(icon_);
            statusNotifier_->setToolTip(tip_);
            QObject::connect(statusNotifier_.get(), &QSystemTrayIcon::activated,
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 StatusNotifierActivated(reason);
                             });
            statusNotifier_->show();
        }
        // Otherwise the icon waits for a tray manager to announce itself.
        return;
    }

    window_ = std::make_unique<TrayIconWindow>(icon_);
    window_->onMouse = [this](TrayMouse action, QPoint global) { MouseAction(action, global); };
    window_->onLeave = [this] {
        toolTipDelay_.stop();
        toolTip_.hide();
    };
    const auto window = static_cast<Window>(window_->winId());
    // The window must exist on the server before our own connection names it.
    if (auto* qtX11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        XSync(qtX11->display(), False);
    }

    Display* display = x11_.Get();
    X11ErrorTrap trap(display);
    const long info[2] = {0, kXEmbedMapped};  // protocol version 0, mapped
    XChangeProperty(display, window, xembedInfo_, xembedInfo_, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
    XSelectInput(display, window, StructureNotifyMask);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = owner;
    request.xclient.message_type = opcode_;
    request.xclient.format = 32;
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = kSystemTrayRequestDock;
    request.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, owner, False, NoEventMask, &request);
    XFlush(display);
    // Not shown here: a window mapped before the tray embeds it can be given no width. The tray
    // maps it (mapped flag above), and then Qt is told.
}

void TrayPlatform::Undock() {
    toolTipDelay_.stop();
    toolTip_.hide();
    statusNotifier_.reset();
    // Destroying the window takes it out of the tray.
    window_.reset();
}

void TrayPlatform::DrainEvents() {
    if (!x11_) {
        return;
    }
    while (XPending(x11_.Get()) > 0) {
        XEvent event{};
        XNextEvent(x11_.Get(), &event);
        HandleEvent(event);
    }
}

void TrayPlatform::HandleEvent(const _XEvent& event) {
    if (event.type == ClientMessage && event.xclient.window == x11_.Root() &&
        event.xclient.message_type == manager_ &&
        static_cast<Atom>(event.xclient.data.l[1]) == TraySelection()) {
        if (onNotificationAreaRestarted) {
            onNotificationAreaRestarted();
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
            // desktop until a new tray takes it.
            window_->hide();
        } else {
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
        CaptureBackground();
        window_->show();
    }
}

void TrayPlatform::CaptureBackground() {
    // The tray draws no background for us and offers no transparent visual: show the parent's
    // through the window once, keep it, and paint the icon over it.
    const auto icon = static_cast<Window>(window_->winId());
    Display* display = x11_.Get();
    {
        X11ErrorTrap trap(display);
        XSetWindowBackgroundPixmap(display, icon, ParentRelative);
        XClearWindow(display, icon);
        if (trap.Failed()) {
            return;
        }
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        window_->SetBackground(screen->grabWindow(window_->winId()));
    }
}

void TrayPlatform::MouseAction(TrayMouse action, QPoint global) {
    lastPos_ = global;
    if (action == TrayMouse::Move) {
        if (!toolTip_.isVisible()) {
            toolTipDelay_.start(kToolTipDelayMs);
        }
    } else {
        toolTipDelay_.stop();
        toolTip_.hide();
    }
    if (onMouse) {
        onMouse(action);
    }
}

void TrayPlatform::StatusNotifierActivated(QSystemTrayIcon::ActivationReason reason) {
    lastPos_ = QCursor::pos();
    if (!onMouse) {
        return;
    }
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            onMouse(TrayMouse::LeftDown);
            onMouse(TrayMouse::LeftUp);
            break;
        case QSystemTrayIcon::DoubleClick:
            onMouse(TrayMouse::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Context:
            onMouse(TrayMouse::RightDown);
            onMouse(TrayMouse::RightUp);
            break;
        case QSystemTrayIcon::MiddleClick:
            onMouse(TrayMouse::MiddleDown);
            onMouse(TrayMouse::MiddleUp);
            break;
        default:
            break;
    }
}

ShiftState TrayPlatform::KeyboardShiftState() {
    // The state as of the event being handled: no round trip to the server on every pointer
    // movement.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    ShiftState shift;
    shift.shift = modifiers.testFlag(Qt::ShiftModifier);
    shift.ctrl = modifiers.testFlag(Qt::ControlModifier);
    shift.alt = modifiers.testFlag(Qt::AltModifier);
    return shift;
}

Point TrayPlatform::ActionPoint() {
    return {lastPos_.x(), lastPos_.y()};
}

std::optional<Rect> TrayPlatform::IconRect() const {
    if (window_ && x11_) {
        if (const std::optional<Rect> rect = x11_.RootRect(static_cast<Window>(window_->winId()))) {
            return ToDeviceIndependent(*rect);
        }
    }
    if (statusNotifier_ && statusNotifier_->geometry().isValid()) {
        const QRect g = statusNotifier_->geometry();
        return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    return std::nullopt;
}

Point TrayPlatform::PointerPosition() {
    const QPoint pos = QCursor::pos();
    return {pos.x(), pos.y()};
}

std::uint32_t TrayPlatform::DoubleClickTime() {
    return static_cast<std::uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool TrayPlatform::ModalWindowOpen() {
    return QApplication::activeModalWidget() != nullptr || (ownModalOpen && ownModalOpen());
}

void TrayPlatform::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

std::optional<std::size_t> TrayPlatform::ShowMenu(const PopupMenu& menu, Point point) {
    QMenu popup;
    popup.setWindowTitle(QStringLiteral("Lumeno Tray menu"));
    std::vector<QAction*> actions;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (item.IsSeparator()) {
            actions.push_back(popup.addSeparator());
            continue;
        }
        QAction* action = popup.addAction(QString::fromStdString(menu.CaptionWithAccessKey(i)));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        if (item.isDefault) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            popup.setDefaultAction(action);
        }
        actions.push_back(action);
    }
    toolTipDelay_.stop();
    toolTip_.hide();
    QAction* chosen = popup.exec(QPoint(point.x, point.y));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (chosen != nullptr && actions[i] == chosen) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace lumeno::linux_ui
