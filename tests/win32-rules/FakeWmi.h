#pragma once

// A scripted WMI behind the automation seam: panels to enumerate, every call recorded, every
// object counted while alive, and failures to inject per member.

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

    // The event side: whether "WbemScripting.SWbemSink" is registered (Wine registers none),
    // what Advise answers, and the handler while a connection lasts.
    bool sinkRegistered = true;
    HResult adviseStatus = kS_OK;
    EventHandler handler;
    bool connected = false;
    bool queryRunning = false;  // from ExecNotificationQueryAsync until Cancel

    HResult CLSIDFromProgID(std::string_view progId, ClassId& clsid) override;
    HResult CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                             std::unique_ptr<Dispatch>& out) override;
    std::string Message(HResult code) override;
    HResult Advise(Dispatch& source, const InterfaceId& events, EventHandler handler,
                   std::unique_ptr<EventConnection>& out) override;

    // WMI raises OnObjectReady with a WmiMonitorBrightnessEvent of this Brightness, if the
    // query runs and a handler is connected; or any other event of the sink.
    void RaiseBrightnessEvent(FakeValue brightness);
    void RaiseSinkEvent(std::int32_t dispId);

    std::size_t CountCalls(const std::string& prefix) const;
};

}  // namespace lumeno::win32::testing
