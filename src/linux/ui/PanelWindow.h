#pragma once

#include <functional>
#include <memory>

// The brightness panel's window: a frameless tool window (activation is reported for it, unlike
// a popup) with the layout of the panel, white, inside a thin frame.

#include <QWidget>

#include "ui/Controls.h"
#include "ui/OutsidePressWatch.h"
#include "ui/PanelLayout.h"
#include "ui/SwayWindowPlacement.h"
#include "ui/TaskbarHints.h"

namespace lumeno::linux_ui {

// The frame around the client area: 1 pixel of window colour inside a 1-pixel line.
inline constexpr int kPanelFrame = 2;

class QtPanelWindow final : public QWidget, public PanelWindow {
  public:
    QtPanelWindow();

    // The client area's origin inside the window.
    QPoint ClientOrigin() const { return {kPanelFrame, kPanelFrame}; }
    // The window's size and the lines and strips it paints, for the displays shown.
    void SetLayout(const PanelLayout& layout);

    // Runs once, right before the panel is first shown: work the start need not wait for.
    std::function<void()> beforeFirstShow;
    // The user dismissed the shown panel: a press anywhere outside it, or Escape.
    std::function<void()> onDismissed;

    std::int32_t Left() const override { return x(); }
    std::int32_t Top() const override { return y(); }
    std::int32_t Width() const override { return width(); }
    std::int32_t Height() const override { return height(); }
    void SetLeft(std::int32_t left) override { move(left, y()); }
    void SetTop(std::int32_t top) override { move(x(), top); }
    bool Visible() const override { return isVisible(); }
    void Show() override {
        if (beforeFirstShow) {
            const std::function<void()> prepare = std::move(beforeFirstShow);
            beforeFirstShow = nullptr;
            prepare();
        }
        KeepOffTaskbar(*this);
        show();
        if (sway_) {
            sway_->Place(*this);
        }
        outside_.Start();
    }
    void Hide() override {
        outside_.Stop();
        hide();
    }
    void BringToForeground() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Dismissed();

    PanelLayout layout_;
    std::unique_ptr<SwayWindowPlacement> sway_ = SwayWindowPlacement::ForSession();
    OutsidePressWatch outside_{*this};
};

}  // namespace lumeno::linux_ui
