#pragma once

// The icon's own window, docked into the tray manager: draws the sun and reports every mouse
// action on it.

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "ui/TrayIcon.h"

namespace lumeno::linux_ui {

class TrayIconWindow final : public QWidget {
  public:
    explicit TrayIconWindow(const QIcon& icon);

    // Called with the kind of action and the pointer's global position at the event.
    std::function<void(TrayMouse, QPoint)> onMouse;
    std::function<void()> onLeave;

    // What the tray shows behind the icon, painted first; without it the window colour.
    void SetBackground(const QPixmap& background);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Report(QMouseEvent* event, TrayMouse left, TrayMouse right, TrayMouse middle);

    QIcon icon_;
    QPixmap background_;
};

}  // namespace lumeno::linux_ui
