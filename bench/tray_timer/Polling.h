#pragma once

// Waiting and timing for the timer's measurements, on the steady clock (CLOCK_MONOTONIC, the
// clock of the fake monitors' call log).

#include <chrono>
#include <thread>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A moment as milliseconds of CLOCK_MONOTONIC.
inline double ClockMilliseconds(Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

inline void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Polls every millisecond until the condition holds or the time is up.
template <class Condition>
bool PollFor(int timeoutMs, Condition condition) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace bench
