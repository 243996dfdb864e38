#pragma once

#include <QTimer>

#include "app/ErrorReport.h"
#include "ui/Input.h"

namespace lumeno::linux_ui {

// A window timer over QTimer; the callback runs inside the central error report.
class QtTimer final : public Timer {
  public:
    explicit QtTimer(ErrorReport& report) : report_(report) {
        // A coarse timer may fire up to 5 % early: a held-back click must not be reported
        // before the double-click time has passed.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The callback may restart or stop this timer, so it runs from a copy.
            const std::function<void()> callback = onElapsed_;
            if (callback) {
                report_.Guard(callback);
            }
        });
    }
    void Start(std::uint32_t intervalMs, std::function<void()> onElapsed) override {
        onElapsed_ = std::move(onElapsed);
        timer_.start(static_cast<int>(intervalMs));
    }
    void Stop() override { timer_.stop(); }

  private:
    ErrorReport& report_;
    QTimer timer_;
    std::function<void()> onElapsed_;
};

}  // namespace lumeno::linux_ui
