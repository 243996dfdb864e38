#include "backend/DpmsSleep.h"

namespace lumeno::linux_backend {

bool DpmsSleep::TurnOff() {
    if (!dpms_.Capable()) {
        return false;
    }
    // Turned off again before it woke: the setting to put back is still the one noted first,
    // not the one this program enabled.
    if (!userEnabled_) {
        userEnabled_ = dpms_.Enabled();
    }
    if (!dpms_.Enabled()) {
        dpms_.SetEnabled(true);
    }
    dpms_.ForceOff();
    return true;
}

bool DpmsSleep::CheckAwake() {
    if (!userEnabled_) {
        return true;
    }
    if (!dpms_.MonitorOn()) {
        return false;
    }
    if (!*userEnabled_) {
        dpms_.SetEnabled(false);
    }
    userEnabled_.reset();
    return true;
}

}  // namespace lumeno::linux_backend
