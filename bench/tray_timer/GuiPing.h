#pragma once

// How long a program's GUI thread keeps the X server waiting, seen from outside: a thread of
// our own pings one of the program's windows again and again (the window manager's
// _NET_WM_PING, which Qt answers from its GUI thread's event loop, whatever the program does)
// and keeps the time each answer took. A GUI thread busy or blocked for 30 ms answers a ping
// sent meanwhile up to 30 ms late; an idle one within a fraction of a millisecond.

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

class GuiPing {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts pinging window (of the program's, not a window manager's frame) at once.
    explicit GuiPing(Window window);
    ~GuiPing();
    GuiPing(const GuiPing&) = delete;
    GuiPing& operator=(const GuiPing&) = delete;

    struct Span {
        double longestMs = 0;           // the slowest answer to a ping sent in the span
        Clock::time_point longestSent;  // when that ping went
        int pings = 0;                  // pings sent in the span
        int unanswered = 0;             // of those, not answered within a second
    };
    // The pings sent from `from` to `to`; those still unanswered are waited for.
    Span Between(Clock::time_point from, Clock::time_point to);

  private:
    struct Ping {
        Clock::time_point sent;
        double ms;
        bool answered;
    };

    void Run();
    bool AwaitAnswer(long id, Clock::time_point deadline);

    Display* display_;
    Window window_;
    unsigned long protocols_;
    unsigned long ping_;
    std::mutex mutex_;
    std::vector<Ping> pings_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace bench
