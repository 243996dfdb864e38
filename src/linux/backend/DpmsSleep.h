#pragma once

// Turning the monitor off through DPMS, and putting the user's DPMS setting back once it is on
// again: forcing a level needs DPMS enabled, and a user who had it disabled (no blanking at
// all) must not find it enabled, with the server's timeouts, afterwards.

#include <optional>

namespace lumeno::linux_backend {

class DpmsControl {
  public:
    virtual ~DpmsControl() = default;
    // The server has DPMS and the monitor supports it.
    virtual bool Capable() = 0;
    virtual bool Enabled() = 0;
    virtual bool MonitorOn() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Standby, then off.
    virtual void ForceOff() = 0;
};

class DpmsSleep {
  public:
    explicit DpmsSleep(DpmsControl& dpms) : dpms_(dpms) {}

    // false where there is no DPMS. Otherwise the monitor goes off (moving the mouse wakes it)
    // and CheckAwake is due until it returns true.
    bool TurnOff();
    // true once the monitor is on again and the user's setting is back.
    bool CheckAwake();

  private:
    DpmsControl& dpms_;
    std::optional<bool> userEnabled_;  // while the monitor is off: the setting to put back
};

}  // namespace lumeno::linux_backend
