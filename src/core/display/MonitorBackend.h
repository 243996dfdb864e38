#pragma once

// What the program needs of the system to set external monitors (DDC/CI, VCP feature 0x10,
// brightness). Every call blocks for as long as the monitor takes (a read about 100 ms, a
// verified write about 150 ms, finding monitors about half a second) and may raise; the program
// makes them only on its one worker thread (ExternalMonitors), never on the GUI thread, and
// never two at once.

#include <cstdint>
#include <string>
#include <vector>

namespace lumeno {

// A monitor's brightness as its own numbers: the current value and the largest it takes
// (often 100, sometimes 255 or another value).
struct RawBrightness {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
};

// An external monitor that answered when the monitors were looked for.
struct FoundMonitor {
    // Names this monitor for Read and Write for as long as it stays connected; the same monitor
    // keeps it across searches (for example the bus with the model and serial number).
    std::string id;
    // The model from the EDID's monitor-name descriptor ("U2720Q"); empty when it has none.
    std::string model;
    // Where it is connected, as the system names it ("DP-1", "HDMI-A-2"); the list is shown in
    // this order, and it tells two monitors of one model apart.
    std::string connector;
    RawBrightness brightness;
};

struct MonitorSearch {
    // The monitors that answered, in any order.
    std::vector<FoundMonitor> monitors;
    // A monitor was seen that did not answer (asleep, switched off): worth looking again when
    // the user opens the panel.
    bool silentMonitorSeen = false;
};

class MonitorBackend {
  public:
    virtual ~MonitorBackend() = default;

    // Looks for the monitors that answer. Where monitors cannot be reached at all (no buses,
    // no permission, no library) it returns none, having said why once wherever the platform
    // says such things (Linux: one line on stderr); that is no error.
    virtual MonitorSearch FindMonitors() = 0;

    // The monitor's brightness now. Raises an Exception whose message says what went wrong
    // (no answer, a bad reply, a timeout).
    virtual RawBrightness Read(const std::string& id) = 0;

    // Sets the monitor's brightness to raw (0..maximum); raises as Read does.
    virtual void Write(const std::string& id, std::int32_t raw) = 0;
};

}  // namespace lumeno
