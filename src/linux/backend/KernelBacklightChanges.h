#pragma once

// Changes of the backlight made elsewhere, as the system announces them: the kernel's uevents of
// the backlight class (brightness keys, other programs, logind; a device that comes or goes) on
// a socket notifier, and logind's wake-up signal. Neither costs anything while nothing happens:
// no timer, no polling. Firmware that changes the panel without telling the kernel goes
// unnoticed until the next read. The same socket and signal also tell when monitors may have
// come or gone: a DRM card's hotplug uevent, and the wake-up.

#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "backend/BacklightChanges.h"
#include "backend/ResumeSignal.h"
#include "backend/UeventSocket.h"

namespace lumeno::linux_backend {

class KernelBacklightChanges final : public BacklightChanges {
  public:
    // entry runs each call into the program inside its error report; open gives the socket the
    // uevents come from (the kernel's, unless a test hands another).
    explicit KernelBacklightChanges(std::function<void(const std::function<void()>&)> entry,
                                    std::function<UeventSocket()> open = UeventSocket::OpenKernel);
    ~KernelBacklightChanges() override;

    void Start(std::function<void()> onChange) override;
    void Stop() override;

    // From now on, calls onChange on the GUI thread whenever a monitor may have been plugged in
    // or out, or the system woke; whether the backlight is watched or not.
    void WatchConnectors(std::function<void()> onChange);

  private:
    void Listen();
    void Received();
    void Report();
    void Resumed();

    std::function<void(const std::function<void()>&)> entry_;
    std::function<UeventSocket()> open_;
    std::function<void()> onChange_;
    std::function<void()> onConnectorsChange_;
    UeventSocket socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<ResumeSignal> resume_;
};

}  // namespace lumeno::linux_backend
