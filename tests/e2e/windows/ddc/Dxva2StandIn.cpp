// A stand-in for dxva2.dll's Monitor Configuration API, written from its documentation: the
// physical monitors of the primary display are the monitors of the state file, each answering
// DDC/CI as the file says, and every call is logged. Loaded by Wine instead of its own dxva2
// when it lies in the prefix's system folder and WINEDLLOVERRIDES says "dxva2=n,b".

#include <windows.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "MonitorState.h"

// The API's types as documented (physicalmonitorenumerationapi.h,
// lowlevelmonitorconfigurationapi.h).
#pragma pack(push, 1)
struct PHYSICAL_MONITOR {
    HANDLE hPhysicalMonitor;
    // The terminator counts among the 128, so at most 127 characters of a description fit.
    WCHAR szPhysicalMonitorDescription[128];
};
#pragma pack(pop)
using LPPHYSICAL_MONITOR = PHYSICAL_MONITOR*;
enum MC_VCP_CODE_TYPE { MC_MOMENTARY, MC_SET_PARAMETER };
using LPMC_VCP_CODE_TYPE = MC_VCP_CODE_TYPE*;

namespace {

using ddcstandin::Answer;

// The one VCP code that can be read or written here; any other fails with kVcpNotSupported.
constexpr BYTE kBrightness = 0x10;
constexpr DWORD kTransmitError = 0xC0262582;
constexpr DWORD kVcpNotSupported = 0xC0262584;
constexpr DWORD kChecksumError = 0xC026258B;
constexpr DWORD kNoLongerExists = 0xC026258D;

// The handles given out and not destroyed, and the monitor each stands for.
std::mutex handlesLock;
// Each enumeration adds new entries, so one monitor can have several handles at once. An entry
// stays until DestroyPhysicalMonitor erases it. Guarded by handlesLock, as is nextHandle.
std::map<HANDLE, std::string> handles;
// Incremented before use, so the first handle given out is 0x1001, and a destroyed handle's value
// is not handed out again.
std::uintptr_t nextHandle = 0x1000;

std::string Hex(std::uintptr_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Gives "key#0x1001" for the log, or "?#0x1001" when the handle is not in the table. It takes
// handlesLock itself and the mutex is not recursive, so a caller must not already hold it.
std::string Named(HANDLE handle) {
    const std::lock_guard lock(handlesLock);
    const auto found = handles.find(handle);
    return (found != handles.end() ? found->second : "?") + "#" +
           Hex(reinterpret_cast<std::uintptr_t>(handle));
}

// The primary display holds every monitor; any other none.
bool Primary(HMONITOR monitor) {
    return monitor == MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

// Logs first and sets the error last, because the file work in Log can itself change the thread's
// last error.
BOOL Fail(DWORD error, const std::string& call) {
    ddcstandin::Log(call + " -> error " + Hex(error));
    SetLastError(error);
    return FALSE;
}

// The monitor a handle stands for, as the file has it now; nullptr (error set) when it has left
// the file or the handle is unknown.
const ddcstandin::Monitor* MonitorOf(const ddcstandin::State& state, HANDLE handle) {
    // The key is copied out so that the lock covers only the table lookup and not the search of
    // the state.
    std::string key;
    {
        const std::lock_guard lock(handlesLock);
        const auto found = handles.find(handle);
        if (found == handles.end()) {
            return nullptr;
        }
        key = found->second;
    }
    // The result points into the caller's state, so that state must outlive it. Both callers turn
    // nullptr into kNoLongerExists.
    return state.Find(key);
}

// Returns 0 for a monitor that answers, which lets callers test the result directly in an if.
DWORD AnswerError(Answer answer) {
    switch (answer) {
        case Answer::Asleep:
            return kTransmitError;
        case Answer::NoDdc:
            return kVcpNotSupported;
        case Answer::Garbled:
            return kChecksumError;
        case Answer::Slow:
            // Slow changes only the error: the call still waits just readMs or writeMs, not a real
            // timeout.
            return ERROR_TIMEOUT;
        case Answer::On:
        default:
            return 0;
    }
}

}  // namespace

// Exported by name through dxva2.def.
extern "C" {

// A display other than the primary is no error: the call succeeds with a count of 0.
BOOL WINAPI GetNumberOfPhysicalMonitorsFromHMONITOR(HMONITOR monitor, LPDWORD count) {
    const ddcstandin::State state = ddcstandin::LoadState();
    const std::string call =
        "GetNumberOfPhysicalMonitorsFromHMONITOR " + Hex(reinterpret_cast<std::uintptr_t>(monitor));
    if (state.unavailable) {
        return Fail(ERROR_CALL_NOT_IMPLEMENTED, call);
    }
    if (count == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER, call);
    }
    *count = Primary(monitor) ? static_cast<DWORD>(state.monitors.size()) : 0;
    ddcstandin::Log(call + " -> " + std::to_string(*count));
    return TRUE;
}

BOOL WINAPI GetPhysicalMonitorsFromHMONITOR(HMONITOR monitor, DWORD size,
                                            LPPHYSICAL_MONITOR array) {
    const ddcstandin::State state = ddcstandin::LoadState();
    std::string call = "GetPhysicalMonitorsFromHMONITOR " +
                       Hex(reinterpret_cast<std::uintptr_t>(monitor)) + " " + std::to_string(size);
    if (state.unavailable) {
        return Fail(ERROR_CALL_NOT_IMPLEMENTED, call);
    }
    const std::size_t count = Primary(monitor) ? state.monitors.size() : 0;
    // The file is read again here, so the count can differ from the one asked for earlier: with
    // room for 1 and 2 monitors now listed, the call fails before any handle is made. A larger
    // array is accepted and its extra entries stay untouched.
    if (array == nullptr || size < count) {
        return Fail(ERROR_INVALID_PARAMETER, call);
    }
    call += " ->";
    for (std::size_t i = 0; i < count; ++i) {
        const ddcstandin::Monitor& each = state.monitors[i];
        HANDLE handle = nullptr;
        {
            // This block must end before Named below, which takes the same lock.
            const std::lock_guard lock(handlesLock);
            handle = reinterpret_cast<HANDLE>(++nextHandle);
            handles[handle] = each.key;
        }
        array[i].hPhysicalMonitor = handle;
        MultiByteToWideChar(CP_ACP, 0, each.description.c_str(), -1,
                            array[i].szPhysicalMonitorDescription, 128);
        // A description too long for the array makes the conversion fail, possibly with no
        // terminator written, so one is forced into the last place.
        array[i].szPhysicalMonitorDescription[127] = L'\0';
        call += ' ';
        call += Named(handle);
    }
    ddcstandin::Log(call);
    return TRUE;
}

BOOL WINAPI DestroyPhysicalMonitor(HANDLE handle) {
    // Built before the erase, while the table still knows the key; afterwards the log would show
    // "?".
    const std::string call = "DestroyPhysicalMonitor " + Named(handle);
    if (ddcstandin::LoadState().unavailable) {
        return Fail(ERROR_CALL_NOT_IMPLEMENTED, call);
    }
    {
        const std::lock_guard lock(handlesLock);
        if (handles.erase(handle) == 0) {
            // Fail runs with handlesLock held here, so neither it nor Log may take that lock. A
            // second destroy of the same handle ends up here.
            return Fail(ERROR_INVALID_HANDLE, call);
        }
    }
    ddcstandin::Log(call + " -> ok");
    return TRUE;
}

BOOL WINAPI DestroyPhysicalMonitors(DWORD size, LPPHYSICAL_MONITOR array) {
    BOOL all = TRUE;
    for (DWORD i = 0; i < size; ++i) {
        // The call stands left of && so that every handle is tried even after one has failed; the
        // result is TRUE only if all succeeded, or if size is 0.
        all = DestroyPhysicalMonitor(array[i].hPhysicalMonitor) && all;
    }
    return all;
}

BOOL WINAPI GetVCPFeatureAndVCPFeatureReply(HANDLE handle, BYTE code, LPMC_VCP_CODE_TYPE type,
                                            LPDWORD current, LPDWORD maximum) {
    const ddcstandin::State state = ddcstandin::LoadState();
    const std::string call = "GetVCPFeatureAndVCPFeatureReply " + Named(handle) + " " + Hex(code);
    if (state.unavailable) {
        return Fail(ERROR_CALL_NOT_IMPLEMENTED, call);
    }
    const ddcstandin::Monitor* monitor = MonitorOf(state, handle);
    if (monitor == nullptr) {
        return Fail(kNoLongerExists, call);
    }
    // The wait comes before the answer is looked at, so failing reads take as long as good ones.
    // Unknown handles and unplugged monitors have already returned without waiting.
    Sleep(state.readMs);
    if (const DWORD error = AnswerError(monitor->answer)) {
        return Fail(error, call);
    }
    // Checked after the monitor's answer, so a sleeping monitor gives the transmit error whatever
    // the code.
    if (code != kBrightness) {
        return Fail(kVcpNotSupported, call);
    }
    // Each of the three results is optional; a null pointer is skipped.
    if (type != nullptr) {
        *type = MC_SET_PARAMETER;
    }
    if (current != nullptr) {
        *current = monitor->current;
    }
    if (maximum != nullptr) {
        *maximum = monitor->maximum;
    }
    ddcstandin::Log(call + " -> " + std::to_string(monitor->current) + "/" +
                    std::to_string(monitor->maximum));
    return TRUE;
}

BOOL WINAPI SetVCPFeature(HANDLE handle, BYTE code, DWORD value) {
    const ddcstandin::State state = ddcstandin::LoadState();
    const std::string call =
        "SetVCPFeature " + Named(handle) + " " + Hex(code) + " " + std::to_string(value);
    if (state.unavailable) {
        return Fail(ERROR_CALL_NOT_IMPLEMENTED, call);
    }
    const ddcstandin::Monitor* monitor = MonitorOf(state, handle);
    if (monitor == nullptr) {
        return Fail(kNoLongerExists, call);
    }
    Sleep(state.writeMs);
    if (const DWORD error = AnswerError(monitor->answer)) {
        return Fail(error, call);
    }
    if (code != kBrightness) {
        return Fail(kVcpNotSupported, call);
    }
    // Writes to the file, not to the state loaded above, so the next read of any handle to this
    // monitor finds the new value. The file is read afresh for this, which keeps edits the test
    // made during the wait.
    ddcstandin::StoreCurrent(monitor->key, value);
    ddcstandin::Log(call + " -> ok");
    return TRUE;
}

}  // extern "C"
