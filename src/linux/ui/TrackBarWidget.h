#pragma once

// The slider, drawn from the core's model and feeding it every key, wheel notch and mouse action.

#include <QWidget>
#include <functional>

#include "ui/TrackBar.h"

namespace lumeno::linux_ui {

class TrackBarWidget final : public QWidget {
  public:
    // guard runs each model call inside the central error report.
    TrackBarWidget(QWidget* parent, TrackBar& model,
                   std::function<void(const std::function<void()>&)> guard);

    // Redraws when the model changed behind the widget's back (a program write of Position).
    void Sync();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Run(const std::function<void()>& action);

    TrackBar& model_;
    std::function<void(const std::function<void()>&)> guard_;
    int wheelRemainder_ = 0;
    std::int32_t paintedPosition_ = -1;
};

}  // namespace lumeno::linux_ui
