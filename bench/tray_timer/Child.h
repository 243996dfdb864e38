#pragma once

// A program started by the timer, and what /proc tells about it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

class Child {
  public:
    // Starts the command with standard input from /dev/null and its output on our stderr, so
    // that our stdout carries only the figures.
    explicit Child(const std::vector<std::string>& command);
    // Stops the program if it still runs (TERM, a grace period, then KILL) and reaps it.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // User plus system time of all its threads so far, in clock ticks.
    std::optional<long> CpuTicks() const;
    std::optional<long> ResidentKilobytes() const;
    // The exit status once it has ended; waits at most the given time.
    std::optional<int> Wait(int milliseconds);
    void Stop();

  private:
    pid_t pid_;
    bool reaped_ = false;
    int status_ = 0;
};

}  // namespace bench
