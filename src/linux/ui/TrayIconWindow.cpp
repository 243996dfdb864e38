#include "ui/TrayIconWindow.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace lumeno::linux_ui {

namespace {
// The size tray managers start from before they resize the icon to their own.
constexpr int kDefaultSize = 22;
}  // namespace

TrayIconWindow::TrayIconWindow(const QIcon& icon, bool translucent)
    // Override-redirect: the window manager must not frame it before the tray takes it.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
      icon_(icon),
      translucent_(translucent) {
    // Set before the window exists: it decides the window's visual.
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
    setWindowTitle(QStringLiteral("Lumeno Tray icon"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setMouseTracking(true);
    resize(kDefaultSize, kDefaultSize);
    setMinimumSize(kDefaultSize, kDefaultSize);  // what a tray reads as the icon's size
}

void TrayIconWindow::SetBackground(const QPixmap& background) {
    background_ = background;
    update();
}

void TrayIconWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (translucent_) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (background_.isNull()) {
        painter.fillRect(rect(), palette().window());
    } else {
        painter.drawPixmap(0, 0, background_);
    }
    const int side = std::min(width(), height());
    // The 16-pixel image for small trays, the larger one scaled down otherwise.
    const int extent = side >= 32 ? 32 : side >= 24 ? 24 : 16;
    const QRect target((width() - std::min(extent, side)) / 2,
                       (height() - std::min(extent, side)) / 2, std::min(extent, side),
                       std::min(extent, side));
    icon_.paint(&painter, target);
}

void TrayIconWindow::Report(QMouseEvent* event, TrayMouse left, TrayMouse right, TrayMouse middle) {
    const QPoint global = event->globalPosition().toPoint();
    switch (event->button()) {
        case Qt::LeftButton:
            onMouse(left, global);
            break;
        case Qt::RightButton:
            onMouse(right, global);
            break;
        case Qt::MiddleButton:
            onMouse(middle, global);
            break;
        default:
            break;
    }
}

void TrayIconWindow::mousePressEvent(QMouseEvent* event) {
    Report(event, TrayMouse::LeftDown, TrayMouse::RightDown, TrayMouse::MiddleDown);
}

void TrayIconWindow::mouseReleaseEvent(QMouseEvent* event) {
    Report(event, TrayMouse::LeftUp, TrayMouse::RightUp, TrayMouse::MiddleUp);
}

void TrayIconWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    Report(event, TrayMouse::LeftDoubleClick, TrayMouse::RightDoubleClick,
           TrayMouse::MiddleDoubleClick);
}

void TrayIconWindow::mouseMoveEvent(QMouseEvent* event) {
    onMouse(TrayMouse::Move, event->globalPosition().toPoint());
}

void TrayIconWindow::wheelEvent(QWheelEvent* event) {
    // Buttons 4 and 5 arrive as vertical turns, 6 and 7 as horizontal ones.
    const QPoint angle = event->angleDelta();
    if (onWheel && angle.y() != 0) {
        onWheel(angle.y(), true);
    } else if (onWheel && angle.x() != 0) {
        onWheel(angle.x(), false);
    }
    event->accept();
}

void TrayIconWindow::leaveEvent(QEvent*) {
    if (onLeave) {
        onLeave();
    }
}

}  // namespace lumeno::linux_ui
