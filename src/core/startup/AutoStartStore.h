#pragma once

// Whether the program starts when the user logs on, kept where the system looks for it.

#include <string>

namespace lumeno {

class AutoStartStore {
  public:
    virtual ~AutoStartStore() = default;
    // Read afresh on every call.
    virtual bool IsOn() = 0;
    // Makes the executable at programPath start at log-on; raises an Exception whose message is
    // the user's text when it cannot.
    virtual void TurnOn(const std::string& programPath) = 0;
    // Stops it starting at log-on; quiet when there was nothing to remove or it cannot.
    virtual void TurnOff() = 0;
};

}  // namespace lumeno
