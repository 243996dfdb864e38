#pragma once

// After a press outside the panel hid it, on an X server of its own: the second press of a
// double click there is taken, so that it does not open what a single press would (a host's
// menu, or the panel again). Every other press goes on where it was going, and the wheel is never
// touched.
//
// Passive grabs of buttons 1 to 3 on the root window, for the double-click time: the pointer
// stops at each such press until the press is judged. The judging runs on a thread of its own,
// with an X connection of its own, so that the pointer never waits for the GUI thread.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "backend/UniqueFd.h"
#include "taskbar/Geometry.h"

struct xcb_connection_t;

namespace lumeno::linux_ui {

class X11SecondPress {
  public:
    // Opens nothing until the first Watch.
    X11SecondPress() = default;
    ~X11SecondPress();
    X11SecondPress(const X11SecondPress&) = delete;
    X11SecondPress& operator=(const X11SecondPress&) = delete;

    // For `interval` from now: a press of `button` (1 to 3) at most `reach` X pixels from `at`
    // (root coordinates, |dx| + |dy|) is taken, with its release. The first press of buttons 1
    // to 3 ends the watch. Returns once the grabs are in place.
    void Watch(Point at, std::uint8_t button, int reach, std::chrono::milliseconds interval);
    void Stop();

  private:
    bool Open();
    void Run();
    // With mutex_ held.
    void Ungrab();
    void Judge(std::int16_t x, std::int16_t y, std::uint8_t button);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    bool failed_ = false;
    linux_backend::UniqueFd wake_;  // an eventfd: the thread looks at the deadline again

    std::mutex mutex_;
    bool grabbed_ = false;
    bool quit_ = false;
    Point at_{};
    std::uint8_t button_ = 0;
    int reach_ = 0;
    std::chrono::steady_clock::time_point until_{};
    std::thread thread_;
};

}  // namespace lumeno::linux_ui
