#pragma once

// The application's activation notices (WM_ACTIVATEAPP). Every top-level window of the program
// forwards the message here; listeners hear each change of state once, however many windows
// reported it, and each runs inside the error report's guard so one failing listener does not
// silence the others.

#include <cstddef>
#include <functional>
#include <list>

#include "app/ErrorReport.h"

namespace lumeno::win32 {

class ActivationEvents {
  public:
    using Listener = std::function<void(bool active)>;

    explicit ActivationEvents(ErrorReport& report) : report_(report) {}

    // Listens until the returned subscription is destroyed.
    class Subscription {
      public:
        Subscription(ActivationEvents& events, std::list<Listener>::iterator at)
            : events_(events), at_(at) {}
        ~Subscription() { events_.listeners_.erase(at_); }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

      private:
        ActivationEvents& events_;
        std::list<Listener>::iterator at_;
    };

    Subscription Listen(Listener listener);
    void Notify(bool active);
    bool Active() const { return active_; }

  private:
    ErrorReport& report_;
    std::list<Listener> listeners_;
    bool active_ = false;
};

}  // namespace lumeno::win32
