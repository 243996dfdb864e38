#include "ui/TrayPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tray/MenuLayout.h"
#include "tray/QtPlatformChoice.h"
#include "tray/RequestPoint.h"
#include "ui/ScreenPixels.h"
#include "ui/sni/DesktopNotification.h"

namespace lumeno::linux_ui {

namespace {

using linux_tray::TrayKind;
using std::chrono::milliseconds;

milliseconds Now() {
    return std::chrono::duration_cast<milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// How long the pointer rests on the icon before the tooltip shows.
constexpr int kToolTipDelayMs = 500;
// How long the program runs without any tray before it says so: long enough for a tray
// starting with the session to come up.
constexpr int kNoTrayNoticeMs = 5000;

}  // namespace

TrayPlatform::TrayPlatform(QIcon icon)
    : icon_(std::move(icon)),
      pointerOnIcon_(!linux_tray::WaylandSession(linux_tray::CurrentSessionEnvironment())),
      xembed_(icon_) {
    toolTipDelay_.setSingleShot(true);
    QObject::connect(&toolTipDelay_, &QTimer::timeout, [this] {
        toolTip_.SetText(tip_);
        toolTip_.ShowNear(QCursor::pos());
    });
    noTrayDelay_.setSingleShot(true);
    QObject::connect(&noTrayDelay_, &QTimer::timeout, [this] { TellNoTray(); });
    presenceDeadline_.setSingleShot(true);
    QObject::connect(&presenceDeadline_, &QTimer::timeout, [this] { HostsChanged(); });

    xembed_.onMouse = [this](TrayMouse action, QPoint global) { MouseAction(action, global); };
    xembed_.onWheel = [this](int eighths, bool vertical) {
        Wheel(eighths, linux_tray::ScrollHost::Qt, vertical);
    };
    xembed_.onLeave = [this] { HideToolTip(); };
    xembed_.onTrayAppeared = [this] {
        trayRestarted_ = true;
        HostsChanged();
    };
    xembed_.onTrayLost = [this] { HostsChanged(); };
    tracker_.onChanged = [this] { HostsChanged(); };
    tracker_.onItemsChanged = [this] { ItemsChanged(); };
}

TrayPlatform::~TrayPlatform() {
    Hide();
}

void TrayPlatform::HostsChanged() {
    // Through the core, like a tray's restart: it places the icon anew if it has one.
    if (wanted_ && onNotificationAreaRestarted) {
        onNotificationAreaRestarted();
    }
}

void TrayPlatform::ShowIcon(const std::string& tip) {
    tip_ = QString::fromStdString(tip);
    wanted_ = true;
    const milliseconds now = Now();
    FollowWatcher();
    const bool trayRestarted = std::exchange(trayRestarted_, false);
    const bool registering = statusNotifier_ && presence_.RegistrationDue(now);
    const TrayKind kind =
        linux_tray::ChooseTray({presence_.Shown(), registering || presence_.Waiting(now),
                                hostRegistered_, xembed_.TrayPresent()},
                               shown_);
    // The old icon goes before the new one comes: never two at once.
    if (kind != TrayKind::XEmbed && xembed_.Docked()) {
        HideToolTip();
        xembed_.Undock();
    }
    if (kind != TrayKind::StatusNotifier) {
        hostPoint_.reset();
    }
    if (kind == TrayKind::XEmbed &&
        (shown_ != TrayKind::XEmbed || trayRestarted || !xembed_.Docked())) {
        xembed_.Dock();
    }
    shown_ = kind;
    // The item registers after the XEmbed icon left.
    if (registering) {
        RegisterItem(now);
    }
    if (const std::optional<milliseconds> next = presence_.NextDeadline(now)) {
        presenceDeadline_.start(static_cast<int>(std::max(milliseconds(0), *next - now).count()) +
                                1);
    } else {
        presenceDeadline_.stop();
    }
    if (shown_ != TrayKind::None) {
        noTrayDelay_.stop();
    } else if (!noTrayTold_ && !noTrayDelay_.isActive()) {
        noTrayDelay_.start(kNoTrayNoticeMs);
    }
}

void TrayPlatform::FollowWatcher() {
    const bool hostRegistered = tracker_.HostPresent();
    if (hostRegistered_ && !hostRegistered) {
        presence_.HostsGone();
    }
    hostRegistered_ = hostRegistered;
    const bool restarted = tracker_.TakeRestarted();
    if (!tracker_.WatcherPresent()) {
        statusNotifier_.reset();
        presence_.WatcherGone();
        return;
    }
    if (statusNotifier_ && !restarted) {
        return;
    }
    // A new watcher knows nothing of the item: it registers anew, and counts as shown once a
    // host of this watcher reads it.
    presence_.WatcherAppeared();
    if (!statusNotifier_) {
        CreateItem();
    }
}

void TrayPlatform::RegisterItem(milliseconds now) {
    presence_.Registered(now);
    statusNotifier_->Register();
}

void TrayPlatform::ItemsChanged() {
    if (!statusNotifier_ || !presence_.Registered()) {
        return;
    }
    const bool listed =
        linux_tray::ListsItem(tracker_.Items(), statusNotifier_->Service().toStdString(),
                              tracker_.UniqueName().toStdString());
    const bool shown = presence_.Shown();
    presence_.WatcherLists(listed, Now());
    if (presence_.Shown() != shown || presence_.RegisterAgainAt()) {
        HostsChanged();
    }
}

void TrayPlatform::CreateItem() {
    statusNotifier_ = std::make_unique<StatusNotifierIcon>(icon_, tracker_);
    if (!statusNotifier_->OnBus()) {
        // The bus refused our names: the XEmbed tray, if there is one, shows the icon.
        statusNotifier_.reset();
        return;
    }
    StatusNotifierItem& item = statusNotifier_->item;
    item.SetToolTip(tip_);
    item.onActivate = [this](QPoint point) {
        HostRequest(point, TrayMouse::LeftDown, TrayMouse::LeftUp);
    };
    item.onContextMenu = [this](QPoint point) {
        HostRequest(point, TrayMouse::RightDown, TrayMouse::RightUp);
    };
    item.onSecondaryActivate = [this](QPoint point) {
        HostRequest(point, TrayMouse::MiddleDown, TrayMouse::MiddleUp);
    };
    item.onScroll = [this](qint32 delta, bool vertical, const QString& host) {
        // Without a fresh read the first notch would step from whatever was read last.
        PointerOnIcon();
        Wheel(delta, linux_tray::HostOfProcess(host.toStdString()), vertical);
    };
    item.onPropertiesRead = [this] {
        const bool shown = presence_.Shown();
        presence_.PropertiesRead();
        if (presence_.Shown() != shown) {
            HostsChanged();
        }
    };
    DBusMenuExporter& exported = statusNotifier_->menu;
    exported.entries = [this] {
        return trayMenu != nullptr ? linux_tray::MenuLayout(*trayMenu)
                                   : std::vector<linux_tray::MenuEntry>();
    };
    exported.onAboutToShow = [this] {
        PointerOnIcon();
        if (onMenuOpening) {
            onMenuOpening();
        }
    };
    exported.onChosen = [this](std::size_t index) {
        if (onMenuChosen) {
            onMenuChosen(index);
        }
    };
}

void TrayPlatform::Hide() {
    HideToolTip();
    xembed_.Undock();
    statusNotifier_.reset();
    presence_.WatcherGone();
    presenceDeadline_.stop();
    hostPoint_.reset();
    shown_ = TrayKind::None;
}

void TrayPlatform::ChangeTip(const std::string& tip) {
    tip_ = QString::fromStdString(tip);
    if (toolTip_.isVisible()) {
        toolTip_.SetText(tip_);
        // Placed anew: a tip that gains a line grows in place, over the pointer beside a tray
        // at the bottom, and the icon, seeing the pointer leave, would hide it.
        toolTip_.ShowNear(QCursor::pos());
    }
    if (statusNotifier_) {
        statusNotifier_->item.SetToolTip(tip_);
    }
}

void TrayPlatform::RemoveIcon() {
    wanted_ = false;
    noTrayDelay_.stop();
    Hide();
}

void TrayPlatform::TellNoTray() {
    if (noTrayTold_ || !wanted_ || shown_ != TrayKind::None) {
        return;
    }
    noTrayTold_ = true;
    const QString summary = QStringLiteral("Lumeno Tray is running");
    const QString body = QStringLiteral(
        "This desktop shows no notification area (system tray) yet. The brightness icon "
        "appears as soon as one starts.");
    std::fprintf(stderr, "lumeno-tray: %s\n", body.toLocal8Bit().constData());
    NotifyDesktop(summary, body, NotificationWait::No);
}

void TrayPlatform::HideToolTip() {
    toolTipDelay_.stop();
    toolTip_.hide();
}

void TrayPlatform::PointerOnIcon() {
    // Hosts never report the pointer over the icon, which is what reads the level over the
    // XEmbed icon; and some changes of the level (firmware paths) come with no uevent. So every
    // request from the icon first reads the level as a movement over it does.
    if (onMouse) {
        onMouse(TrayMouse::Move);
    }
}

void TrayPlatform::MouseAction(TrayMouse action, QPoint global) {
    lastPos_ = global;
    if (action == TrayMouse::Move) {
        if (!toolTip_.isVisible()) {
            toolTipDelay_.start(kToolTipDelayMs);
        }
    } else {
        HideToolTip();
    }
    if (action == TrayMouse::LeftDown || action == TrayMouse::RightDown ||
        action == TrayMouse::MiddleDown) {
        PointerOnIcon();  // the pointer may have rested on the icon since the level changed
    }
    if (onMouse) {
        onMouse(action);
    }
}

void TrayPlatform::HostRequest(QPoint hostPoint, TrayMouse down, TrayMouse up) {
    std::optional<Point> host;
    if (!hostPoint.isNull()) {
        const Rect at =
            ToDeviceIndependent({hostPoint.x(), hostPoint.y(), hostPoint.x(), hostPoint.y()});
        host = Point{at.left, at.top};
    }
    const QPoint pointer = QCursor::pos();
    const Point at = linux_tray::RequestPoint(host, {pointer.x(), pointer.y()}, pointerOnIcon_);
    lastPos_ = QPoint(at.x, at.y);
    if (host) {
        hostPoint_ = lastPos_;
    }
    PointerOnIcon();
    if (onMouse) {
        onMouse(down);
        onMouse(up);
    }
}

void TrayPlatform::Wheel(std::int32_t delta, linux_tray::ScrollHost host, bool vertical) {
    const std::int32_t steps = scroll_.Add(delta, host, vertical, Now());
    if (steps != 0 && onWheel) {
        onWheel(steps);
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
    if (shown_ == TrayKind::XEmbed) {
        if (const std::optional<Rect> rect = xembed_.IconRect()) {
            return ToDeviceIndependent(*rect);
        }
    }
    if (shown_ == TrayKind::StatusNotifier && hostPoint_) {
        return Rect{hostPoint_->x(), hostPoint_->y(), hostPoint_->x() + 1, hostPoint_->y() + 1};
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
    HideToolTip();
    QAction* chosen = popup.exec(QPoint(point.x, point.y));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (chosen != nullptr && actions[i] == chosen) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace lumeno::linux_ui
