#include "ActivationEvents.h"

#include <vector>

namespace lumeno::win32 {

ActivationEvents::Subscription ActivationEvents::Listen(Listener listener) {
    return Subscription(*this, listeners_.insert(listeners_.end(), std::move(listener)));
}

void ActivationEvents::Notify(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    // Copies: a listener may end another's subscription (the About window closes).
    const std::vector<Listener> listeners(listeners_.begin(), listeners_.end());
    for (const Listener& listener : listeners) {
        report_.Guard([&] { listener(active); });
    }
}

}  // namespace lumeno::win32
