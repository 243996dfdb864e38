#pragma once

// Work done on the worker thread comes back to the GUI thread as a posted message: the tasks
// wait in a queue of their own, and one message wakes the GUI thread for all that are waiting.

#include <deque>
#include <functional>

#include "Win32Api.h"

#include "app/ErrorReport.h"
#include "app/GuiThread.h"

namespace lumeno::win32 {

class PostedTasks final : public GuiThread {
  public:
    // wake posts the message on which the GUI thread calls RunPosted; it is called from any
    // thread.
    PostedTasks(ErrorReport& report, std::function<void()> wake)
        : report_(report), wake_(std::move(wake)) {}

    // Tasks still waiting when this goes are dropped.
    void Post(std::function<void()> task) override;
    // On the GUI thread: runs the waiting tasks in the order posted, each inside the error
    // report. A task that shows a message box lets the next ones run inside the box's own
    // message loop, still in order.
    void RunPosted();

  private:
    ErrorReport& report_;
    std::function<void()> wake_;
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace lumeno::win32
