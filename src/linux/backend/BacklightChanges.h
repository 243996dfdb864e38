#pragma once

// Tells when the backlight may have been changed elsewhere (brightness keys, other programs,
// resume), so that its level can be read again.

#include <functional>

namespace lumeno::linux_backend {

class BacklightChanges {
  public:
    virtual ~BacklightChanges() = default;
    // From Start until Stop, calls onChange on the GUI thread whenever the level may have
    // changed; changes that arrive together may come as one call. Start again replaces onChange.
    virtual void Start(std::function<void()> onChange) = 0;
    virtual void Stop() = 0;
};

}  // namespace lumeno::linux_backend
