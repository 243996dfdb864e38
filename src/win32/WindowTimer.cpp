#include "WindowTimer.h"

#include <algorithm>
#include <vector>

namespace lumeno::win32 {

namespace {

// The timers now running; a WM_TIMER already queued for a stopped timer finds nothing here.
std::vector<WindowTimer*>& Running() {
    static std::vector<WindowTimer*> running;
    return running;
}

}  // namespace

WindowTimer::~WindowTimer() {
    Stop();
}

void WindowTimer::Start(std::uint32_t intervalMs, std::function<void()> onElapsed) {
    onElapsed_ = std::move(onElapsed);
    SetTimer(host_.Handle(), Id(), intervalMs > 0 ? intervalMs : 1, nullptr);
    if (!running_) {
        running_ = true;
        Running().push_back(this);
    }
}

void WindowTimer::Stop() {
    if (running_) {
        running_ = false;
        KillTimer(host_.Handle(), Id());
        auto& running = Running();
        running.erase(std::remove(running.begin(), running.end(), this), running.end());
    }
}

void WindowTimer::Elapsed(UINT_PTR id) {
    const auto& running = Running();
    const auto found = std::find_if(running.begin(), running.end(),
                                    [id](const WindowTimer* timer) { return timer->Id() == id; });
    if (found == running.end()) {
        return;
    }
    // A copy: the callback may start the timer again and so replace the stored one.
    const std::function<void()> callback = (*found)->onElapsed_;
    if (callback) {
        callback();
    }
}

}  // namespace lumeno::win32
