#include "ui/TrayToolTip.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumeno::linux_ui {

namespace {
constexpr int kPointerHeight = 20;
}  // namespace

TrayToolTip::TrayToolTip()
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
}

void TrayToolTip::SetText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    setWindowTitle(text);
    // A shown tip is sized where ShowNear places it: grown in place first, it could cover the
    // pointer for a moment, and the icon would see the pointer leave.
    if (!isVisible()) {
        adjustSize();
    }
}

void TrayToolTip::ShowNear(const QPoint& pointer) {
    const QSize size = sizeHint();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen->geometry();
    QPoint at(pointer.x(), pointer.y() + kPointerHeight);
    if (at.y() + size.height() > area.bottom()) {
        at.setY(pointer.y() - size.height() - 4);
    }
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    setGeometry(QRect(at, size));  // one change of both
    show();
    raise();
}

}  // namespace lumeno::linux_ui
