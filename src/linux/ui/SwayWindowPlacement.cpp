#include "ui/SwayWindowPlacement.h"

#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "ui/ScreenPixels.h"

namespace lumeno::linux_ui {

namespace {

using std::chrono::milliseconds;

// sway maps a new window within a frame or two; half a second covers a loaded machine.
constexpr int kAttempts = 20;
constexpr milliseconds kBetweenAttempts{25};
constexpr milliseconds kReplyWait{100};

}  // namespace

std::unique_ptr<SwayWindowPlacement> SwayWindowPlacement::ForSession() {
    const char* socket = std::getenv("SWAYSOCK");
    if (socket == nullptr || socket[0] == '\0') {
        return nullptr;
    }
    return std::make_unique<SwayWindowPlacement>(socket);
}

void SwayWindowPlacement::Place(QWidget& window) {
    // Taken now: once sway has centred the window, Qt reports it there. sway's layout counts
    // Xwayland's X pixels, which Qt divides by its scale.
    const Point pixels = ToPixels({window.pos().x(), window.pos().y()});
    Attempt(QPointer<QWidget>(&window), QPoint(pixels.x, pixels.y), ++placing_, kAttempts);
}

void SwayWindowPlacement::Attempt(const QPointer<QWidget>& window, QPoint position, int placing,
                                  int attemptsLeft) {
    if (window.isNull() || placing != placing_ || !window->isVisible()) {
        return;
    }
    if (ipc_.RunCommand(
            linux_backend::MoveWindowCommand(window->winId(), position.x(), position.y()),
            kReplyWait) ||
        attemptsLeft <= 1) {
        return;
    }
    QTimer::singleShot(kBetweenAttempts, window.data(),
                       [this, window, position, placing, attemptsLeft] {
                           Attempt(window, position, placing, attemptsLeft - 1);
                       });
}

}  // namespace lumeno::linux_ui
