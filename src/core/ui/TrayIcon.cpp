/*
 * Each mouse report goes through HandleMouse: a press sets a flag for its button, and the release
 * uses the flag up to produce a click or open the menu. When the menu has a default item, a click
 * waits in pending_ on clickTimer_ for the double-click time, and a further left or right report
 * drops it. added_ decides whether tip changes and a restarted notification area reach the
 * platform. The platform, timer, menu and any encoding passed in are not owned and must outlive
 * the icon.
 */
#include "ui/TrayIcon.h"

namespace lumeno {

TrayIcon::TrayIcon(TrayIconPlatform& platform, Timer& clickTimer, PopupMenu& menu,
                   const TextEncoding* encoding)
    : platform_(platform), clickTimer_(clickTimer), encoding_(encoding), menu_(menu) {}

// The timer's callback captures this, so it is stopped before the object goes away.
TrayIcon::~TrayIcon() {
    clickTimer_.Stop();
    Remove();
}

std::string TrayIcon::Tip() const {
    return std::string(FittingStart(hint_, kTrayTipLength, Encoding()));
}

void TrayIcon::Add() {
    added_ = true;  // counts as added whether or not the shell took it
    platform_.ShowIcon(Tip());
}

void TrayIcon::Remove() {
    if (added_) {
        // Cleared first, so a second Remove, such as the destructor's after an explicit one, does
        // nothing.
        added_ = false;
        platform_.RemoveIcon();
    }
}

void TrayIcon::NotificationAreaRestarted() {
    if (added_) {
        platform_.ShowIcon(Tip());
    }
}

void TrayIcon::SetHint(const std::string& hint) {
    if (hint == hint_) {
        return;
    }
    // Kept even while the icon is not added; the next Add shows it.
    hint_ = hint;
    if (added_) {
        platform_.ChangeTip(Tip());
    }
}

ShiftState TrayIcon::ReportedShift(std::optional<MouseButton> button) {
    ShiftState shift = platform_.KeyboardShiftState();
    if (button == MouseButton::Left) {
        shift.left = true;
    } else if (button == MouseButton::Right) {
        shift.right = true;
    } else if (button == MouseButton::Middle) {
        shift.middle = true;
    }
    return shift;
}

void TrayIcon::DropPendingClick() {
    if (pending_) {
        pending_.reset();
        clickTimer_.Stop();
    }
}

// Without a default item a double click has nothing to run, so the click is reported at once.
void TrayIcon::ProduceClick(MouseButton button, ShiftState shift, Point point) {
    if (menu_.DefaultItem() == nullptr) {
        if (onClick) {
            onClick(button, shift, point);
        }
        return;
    }
    // Held back so that a double click can still claim it.
    pending_ = Click{button, shift, point};
    // There is one slot: a newer click replaces the one still waiting, and the time starts again.
    clickTimer_.Start(platform_.DoubleClickTime(), [this] { ReportPendingClick(); });
}

void TrayIcon::ReportPendingClick() {
    clickTimer_.Stop();
    if (!pending_) {
        return;
    }
    // Copied and cleared before the handler runs, so the handler already finds no click pending.
    const Click click = *pending_;
    pending_.reset();
    if (onClick) {
        onClick(click.button, click.shift, click.point);
    }
}

void TrayIcon::DoubleClick() {
    if (platform_.ModalWindowOpen()) {
        return;
    }
    if (MenuItem* item = menu_.DefaultItem(); item != nullptr && item->onClick) {
        item->onClick();
    }
}

void TrayIcon::OpenMenu(Point point) {
    platform_.BringIconWindowToFront();
    // Waiting events are handled before onPopup, so the menu is prepared from the state they leave
    // behind.
    platform_.ProcessPendingEvents();
    MenuAboutToOpen();
    const std::optional<std::size_t> chosen = platform_.ShowMenu(menu_, point);
    platform_.BringIconWindowToFront();
    if (chosen) {
        MenuItemChosen(*chosen);
    }
}

void TrayIcon::MenuAboutToOpen() {
    if (menu_.onPopup) {
        menu_.onPopup();
    }
}

void TrayIcon::MenuItemChosen(std::size_t index) {
    if (index < menu_.items.size()) {
        MenuItem& item = menu_.items[index];
        if (item.enabled && item.onClick) {
            item.onClick();
        }
    }
}

void TrayIcon::HandleMouse(TrayMouse action) {
    // Whatever is neither left, right nor Move counts as the middle button, so a new TrayMouse
    // value would land there too.
    const std::optional<MouseButton> button =
        action == TrayMouse::LeftDown || action == TrayMouse::LeftUp ||
                action == TrayMouse::LeftDoubleClick
            ? std::optional(MouseButton::Left)
        : action == TrayMouse::RightDown || action == TrayMouse::RightUp ||
                action == TrayMouse::RightDoubleClick
            ? std::optional(MouseButton::Right)
        : action == TrayMouse::Move ? std::nullopt
                                    : std::optional(MouseButton::Middle);
    const Point point = platform_.ActionPoint();
    const ShiftState shift = ReportedShift(button);

    switch (action) {
        case TrayMouse::Move:
            if (onMouseMove) {
                onMouseMove(shift, point);
            }
            break;
        case TrayMouse::LeftDown:
            DropPendingClick();
            leftPressed_ = true;
            if (onLeftPress) {
                onLeftPress();
            }
            break;
        case TrayMouse::LeftUp:
            DropPendingClick();
            // A release whose press was not seen on the icon makes no click.
            if (leftPressed_) {
                leftPressed_ = false;
                ProduceClick(MouseButton::Left, shift, point);
            }
            break;
        case TrayMouse::LeftDoubleClick:
            // A quick pair arrives as down, up, double click, up. The first up cleared
            // leftPressed_ and this case leaves it cleared, so the last up makes no extra click.
            DropPendingClick();
            if (onLeftPress) {
                onLeftPress();
            }
            DoubleClick();
            break;
        case TrayMouse::RightDown:
        case TrayMouse::RightDoubleClick:  // the second press of a quick pair
            DropPendingClick();
            rightPressed_ = true;
            break;
        case TrayMouse::RightUp:
            DropPendingClick();
            if (rightPressed_) {
                rightPressed_ = false;
                // While a modal window is open the menu stays closed and the release is reported
                // as an ordinary right click.
                if (platform_.ModalWindowOpen()) {
                    ProduceClick(MouseButton::Right, shift, point);
                } else {
                    OpenMenu(point);
                }
            }
            break;
        case TrayMouse::MiddleUp:
            ProduceClick(MouseButton::Middle, shift, point);
            break;
        case TrayMouse::MiddleDown:
        case TrayMouse::MiddleDoubleClick:
            break;
    }
}

}  // namespace lumeno
