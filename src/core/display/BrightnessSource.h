#pragma once

// Where the built-in panel's brightness comes from and goes to.

#include <cstdint>
#include <functional>

namespace lumeno {

class BrightnessSource {
  public:
    virtual ~BrightnessSource() = default;

    // The level in percent as the display reports it now (normally 0..100, passed on as it is).
    // Raises an Exception whose message is the text the user reads.
    virtual std::int32_t ReadLevel() = 0;

    // Sets the level in percent; raises as ReadLevel does.
    virtual void WriteLevel(std::int32_t level) = 0;

    // From StartWatching until StopWatching, a source that notices changes made elsewhere (the
    // keyboard's brightness keys, other programs, resume) reports each new level on the GUI
    // thread. A source that cannot notice them ignores both calls; stopping what was not started
    // does nothing.
    virtual void StartWatching(std::function<void(std::int32_t level)> onChanged) {
        static_cast<void>(onChanged);
    }
    virtual void StopWatching() {}

    // True when watching costs nothing while nothing changes (an event the system delivers
    // anyway): such a source is watched for the program's whole run, so that the tooltip is
    // always true. Any other is watched only while the panel is shown.
    virtual bool WatchesAtNoCost() const { return false; }
};

}  // namespace lumeno
