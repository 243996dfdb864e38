#pragma once

// The one thread the program starts: it makes the calls that may block for a long time (an
// external monitor's answer), one after another, so that the GUI thread never waits on them.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lumeno {

// Where jobs run off the GUI thread, one at a time, in the order given.
class BackgroundWork {
  public:
    virtual ~BackgroundWork() = default;
    // Callable on the GUI thread; the job runs after every job given before it.
    virtual void Run(std::function<void()> job) = 0;
};

class WorkerThread final : public BackgroundWork {
  public:
    // The thread starts with the first job.
    WorkerThread() = default;
    // Waits for the job running now (if any) to end; jobs not yet started are dropped.
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Run(std::function<void()> job) override;

    // Drops the jobs not yet started and waits at most `patience` for the one running now.
    // True when the thread has ended. False when that job still runs: the thread goes on to the
    // end of it, and the destructor would still wait for it, so a caller that cannot wait ends
    // the process instead, leaving alive everything that job uses.
    bool Stop(std::chrono::milliseconds patience);

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;  // told when the loop has returned
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    bool looping_ = false;
    std::thread thread_;
};

}  // namespace lumeno
