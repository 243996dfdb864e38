#pragma once

// The program's end must not wait on a monitor: a silent monitor, with the library's retries,
// can hold a call for many seconds.

#include <chrono>

#include "app/WorkerThread.h"

namespace lumeno::linux_ui {

// Stops the worker when it goes, waiting at most `patience` for the monitor call in flight.
// Past that the process ends at once with exit code 0. It goes after everything the user sees
// (the icon, the windows, the display settings put back) and the instance lock, and before
// what that call still uses (the backend, the library, the GUI thread it reports to), which
// must not be destroyed under it.
class WorkerAtExit {
  public:
    WorkerAtExit(WorkerThread& worker, std::chrono::milliseconds patience)
        : worker_(worker), patience_(patience) {}
    ~WorkerAtExit();
    WorkerAtExit(const WorkerAtExit&) = delete;
    WorkerAtExit& operator=(const WorkerAtExit&) = delete;

  private:
    WorkerThread& worker_;
    std::chrono::milliseconds patience_;
};

}  // namespace lumeno::linux_ui
