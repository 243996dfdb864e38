#pragma once

// External monitors over DDC/CI through the system's Monitor Configuration API: every display
// monitor's physical monitors are asked for their brightness (VCP 0x10), and those that answer
// are kept, their handles held until the next search. Like every MonitorBackend it is used on
// the worker thread only, which so owns the handles.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <string>
#include <vector>

#include "display/MonitorBackend.h"
#include "rules/MonitorConfiguration.h"

namespace lumeno::win32 {

class DdcMonitorBackend final : public MonitorBackend {
  public:
    explicit DdcMonitorBackend(MonitorConfiguration& system) : system_(system) {}
    // Destroys the handles still held (the worker has ended by then).
    ~DdcMonitorBackend() override;
    DdcMonitorBackend(const DdcMonitorBackend&) = delete;
    DdcMonitorBackend& operator=(const DdcMonitorBackend&) = delete;

    // Where the API is not implemented (Wine's own dxva2) it finds nothing, then and ever
    // after, and says nothing: the program is the one it was without external monitors. A
    // display monitor whose physical monitors cannot be listed (a remote session, a virtual
    // adapter) has none.
    MonitorSearch FindMonitors() override;
    // Raise an Exception saying why the monitor did not answer (MonitorErrorText); EMonitorGone
    // for a monitor no longer connected, or no longer found.
    RawBrightness Read(const std::string& id) override;
    void Write(const std::string& id, std::int32_t raw) override;

  private:
    // A physical monitor's handle, destroyed when it goes.
    class Handle {
      public:
        Handle(MonitorConfiguration& system, std::uintptr_t handle)
            : system_(&system), handle_(handle) {}
        ~Handle();
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        std::uintptr_t Get() const { return handle_; }

      private:
        MonitorConfiguration* system_;
        std::uintptr_t handle_;
    };
    struct Held {
        std::string id;
        Handle handle;
    };

    // Looks at one display monitor's physical monitors; false when the API is not there.
    bool Search(const DisplayMonitor& display, MonitorSearch& search, std::vector<Held>& held);
    // Whether a monitor's description is the generic driver's, naming no model: by its device
    // where the system listed it; the English words also where it did not.
    bool Generic(const std::string& instance, const std::string& description);
    std::uintptr_t HandleOf(const std::string& id) const;

    MonitorConfiguration& system_;
    std::vector<Held> held_;
    bool unavailable_ = false;
};

}  // namespace lumeno::win32
