#pragma once

#include <QLabel>

namespace lumeno::linux_ui {

// The icon's tooltip, drawn by us since an embedded icon gets none from the tray. Its window
// title is its text, like the tooltips of the desktop.
class TrayToolTip final : public QLabel {
  public:
    TrayToolTip();
    void SetText(const QString& text);
    // Shown near the pointer, above it when there is no room below.
    void ShowNear(const QPoint& pointer);
};

}  // namespace lumeno::linux_ui
