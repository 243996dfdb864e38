#pragma once

// The stand-in's monitors, kept in a state file that the test writes and the stand-in re-reads
// on every call, so that a test plugs, unplugs, wakes and sends to sleep the monitors of a
// running program; and the log of every call.

#include <cstdint>
#include <string>
#include <vector>

namespace ddcstandin {

// How a monitor answers DDC/CI.
enum class Answer {
    On,       // it answers
    Asleep,   // no acknowledgement on the bus: I2C transmit error
    NoDdc,    // it has no brightness control: VCP code not supported
    Garbled,  // its reply fails the checksum
    Slow,     // it answers after the timeout: ERROR_TIMEOUT
};

struct Monitor {
    std::string key;  // names it in the file and the log
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    Answer answer = Answer::On;
    std::string description;
};

struct State {
    std::vector<Monitor> monitors;
    // Every call answers FALSE with ERROR_CALL_NOT_IMPLEMENTED, as Wine's own dxva2 does.
    bool unavailable = false;
    // How long a read and a write take, as DDC/CI's own waits make them take.
    std::uint32_t readMs = 40;
    std::uint32_t writeMs = 50;

    const Monitor* Find(const std::string& key) const;
};

// C:\lumeno-standin\monitors.txt, one directive a line ('#' starts a comment):
//   monitor <key> <current> <maximum> on|asleep|noddc|garbled|slow <description to the end>
//   unavailable
//   delay read|write <milliseconds>
State LoadState();

// Rewrites the current value of the monitor with that key; false when there is none.
bool StoreCurrent(const std::string& key, std::uint32_t current);

// Appends "<milliseconds since 1970> <line>" to C:\lumeno-standin\ddc.log.
void Log(const std::string& line);

}  // namespace ddcstandin
