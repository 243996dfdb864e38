#pragma once

// A scripted WMI behind the automation seam: panels to enumerate, every call recorded, every
// object counted while alive, and failures to inject per member.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rules/Automation.h"

namespace lumeno::win32::testing {

struct NullValue {};
using FakeValue = std::variant<std::int32_t, std::string, NullValue>;

struct FakePanel {
    std::string instanceName;
    FakeValue currentBrightness;
};

struct InjectedFailure {
    HResult status = 0;
    ExcepInfo excepInfo;
};

class FakeWmi : public ComRuntime {
  public:
    std::vector<FakePanel> panels;
    std::vector<std::string> calls;  // one line per creation, invoke and Next
    std::vector<std::uint16_t> invokeFlags;
    int liveObjects = 0;

    HResult progIdStatus = kS_OK;
    HResult createStatus = kS_OK;
    HResult queryEnumStatus = kS_OK;
    std::map<std::string, HResult> lookupFailures;          // member -> GetIDsOfNames status
    std::map<std::string, InjectedFailure> invokeFailures;  // member -> Invoke outcome
    std::optional<std::size_t> nextFailsAfter;              // Next fails after this many
    std::map<HResult, std::string> systemMessages;

    std::vector<std::string> setPaths;
    std::vector<std::int32_t> setLevels;

    // Runs inside each call once WMI has answered it, as the messages a program handles while
    // its outgoing call waits (events, activation changes) run on the same thread.
    std::function<void(const std::string& member)> duringCall;

    // The event side: whether "WbemScripting.SWbemSink" is registered (Wine registers none)
    // and what Advise answers. Each sink keeps its own handler, while its connection lasts, and
    // its own query, from ExecNotificationQueryAsync until Cancel.
    bool sinkRegistered = true;
    HResult adviseStatus = kS_OK;
    struct Sink {
        EventHandler handler;
        bool queryRunning = false;
    };
    std::map<int, Sink> sinks;  // the sinks alive, by the order they were made
    int sinksMade = 0;

    // Whether any sink has its events connected, or its query running.
    bool Connected() const;
    bool QueryRunning() const;

    HResult CLSIDFromProgID(std::string_view progId, ClassId& clsid) override;
    HResult CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                             std::unique_ptr<Dispatch>& out) override;
    std::string Message(HResult code) override;
    HResult Advise(Dispatch& source, const InterfaceId& events, EventHandler handler,
                   std::unique_ptr<EventConnection>& out) override;

    // WMI raises OnObjectReady with a WmiMonitorBrightnessEvent of this Brightness, from the
    // instance named (by default the last panel's), on every sink whose query runs and whose
    // events are connected; or another event of a sink.
    void RaiseBrightnessEvent(FakeValue brightness,
                              std::optional<std::string> instanceName = std::nullopt);
    void RaiseSinkEvent(std::int32_t dispId);
    void RaiseSinkEventOn(int sink, std::int32_t dispId);

    std::size_t CountCalls(const std::string& prefix) const;
};

}  // namespace lumeno::win32::testing
