#include "PostedTasks.h"

#include <utility>

#include "WorkerThreadWin32.h"

namespace lumeno::win32 {

void PostedTasks::Post(std::function<void()> task) {
    bool first = false;
    {
        const ExclusiveLock hold(lock_);
        first = tasks_.empty();
        tasks_.push_back(std::move(task));
    }
    // A queue that was not empty has its message on the way already.
    if (first) {
        wake_();
    }
}

void PostedTasks::RunPosted() {
    for (;;) {
        std::function<void()> task;
        bool more = false;
        {
            const ExclusiveLock hold(lock_);
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
            more = !tasks_.empty();
        }
        // The task may show a message box: its own message loop runs the ones after it when a
        // message says they wait. Taken one at a time from the front, they keep their order.
        if (more) {
            wake_();
        }
        report_.Guard(task);
    }
}

}  // namespace lumeno::win32
