#pragma once

// How work done elsewhere comes back to the GUI thread.

#include <functional>

namespace lumeno {

class GuiThread {
  public:
    virtual ~GuiThread() = default;
    // Callable from any thread: runs task later on the GUI thread, in the order posted, inside
    // the central error report (an error it raises is shown like any handler's).
    virtual void Post(std::function<void()> task) = 0;
};

}  // namespace lumeno
