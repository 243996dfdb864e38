#pragma once

// The Timer seam over SetTimer/KillTimer on a window: the host window hands its WM_TIMER
// messages to Elapsed, so callbacks run on the GUI thread inside the host's guard. The host's
// handle is looked up when the timer starts: a control may get its window after its timer.

#include "Win32Api.h"

#include <functional>

#include "Window.h"
#include "ui/Input.h"

namespace lumeno::win32 {

class WindowTimer : public Timer {
  public:
    explicit WindowTimer(const Window& host) : host_(host) {}
    ~WindowTimer() override;
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    void Start(std::uint32_t intervalMs, std::function<void()> onElapsed) override;
    void Stop() override;

    // Called by a host window for WM_TIMER; ignores identifiers of timers that no longer run.
    static void Elapsed(UINT_PTR id);

  private:
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

    const Window& host_;
    bool running_ = false;
    std::function<void()> onElapsed_;
};

}  // namespace lumeno::win32
