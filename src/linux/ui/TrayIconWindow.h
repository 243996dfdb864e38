#pragma once

// The icon's own window, docked into the tray manager: draws the sun and reports every mouse
// action and wheel turn on it.

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "ui/TrayIcon.h"

namespace lumeno::linux_ui {

class TrayIconWindow final : public QWidget {
  public:
    // Translucent: the tray blends the icon over its own background (a 32-bit visual).
    TrayIconWindow(const QIcon& icon, bool translucent);

    // Called with the kind of action and the pointer's global position at the event.
    std::function<void(TrayMouse, QPoint)> onMouse;
    // The wheel: eighths of a degree, away from the user positive; and whether vertical.
    std::function<void(int, bool)> onWheel;
    std::function<void()> onLeave;

    // What the tray shows behind the icon, painted first; without it the window colour.
    void SetBackground(const QPixmap& background);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Report(QMouseEvent* event, TrayMouse left, TrayMouse right, TrayMouse middle);

    QIcon icon_;
    QPixmap background_;
    bool translucent_;
};

}  // namespace lumeno::linux_ui
