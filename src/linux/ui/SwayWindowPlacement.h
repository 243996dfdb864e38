#pragma once

// sway centres every floating X window, whatever position the window asks for. In a sway session
// the program asks sway itself, over its IPC, to put the window where the program placed it.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "backend/SwayIpc.h"

namespace lumeno::linux_ui {

class SwayWindowPlacement {
  public:
    // Nothing outside a sway session (no SWAYSOCK).
    static std::unique_ptr<SwayWindowPlacement> ForSession();

    explicit SwayWindowPlacement(std::string socketPath) : ipc_(std::move(socketPath)) {}

    // Right after window was shown: has sway put it at the window's own position, in X pixels,
    // which are sway's layout coordinates under Xwayland. sway knows the window only once it
    // has mapped it, so the request is repeated for a short while until sway takes it.
    void Place(QWidget& window);

  private:
    void Attempt(const QPointer<QWidget>& window, QPoint position, int placing, int attemptsLeft);

    linux_backend::SwayIpc ipc_;
    int placing_ = 0;  // the latest Place: an older one's repeats stop
};

}  // namespace lumeno::linux_ui
