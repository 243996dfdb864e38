#pragma once

// Changes of the panel's level made elsewhere (the brightness keys, the system's own slider, a
// power plan), as WMI reports them: WmiMonitorBrightnessEvent in root\WMI, through the scripting
// sink "WbemScripting.SWbemSink" and ExecNotificationQueryAsync. The sink delivers its events on
// the GUI thread while it handles messages: no thread of our own. The subscription's calls are
// its own; the 7 calls of a read and the 11 of a change stay as they are.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rules/Automation.h"

namespace lumeno::win32 {

inline constexpr const char* kSinkProgId = "WbemScripting.SWbemSink";
inline constexpr const char* kBrightnessEventQuery = "SELECT * FROM WmiMonitorBrightnessEvent";
// DIID_ISWbemSinkEvents, {75718CA0-F029-11D1-A1AC-00C04FB6C223}.
inline constexpr InterfaceId kSinkEventsId = {0xa0, 0x8c, 0x71, 0x75, 0x29, 0xf0, 0xd1, 0x11,
                                              0xa1, 0xac, 0x00, 0xc0, 0x4f, 0xb6, 0xc2, 0x23};
// ISWbemSinkEvents::OnObjectReady(objWbemObject, objWbemAsyncContext).
inline constexpr std::int32_t kOnObjectReady = 1;

class BrightnessEventSubscription {
  public:
    // Creates the sink, connects to its events, starts the notification query and learns the
    // instance the reads and writes use (the last one enumerated); raises the automation's
    // error when a step fails, ENoBrightnessInstance when there is no instance, holding nothing
    // then. onLevel gets the Brightness of each event of that instance; an event of another
    // instance, or whose level cannot be read, is passed over.
    BrightnessEventSubscription(ComRuntime& com, std::function<void(std::int32_t)> onLevel);
    // Cancels the query (it never ends by itself), ends the connection and releases every
    // object; quiet when WMI refuses the cancel.
    ~BrightnessEventSubscription();
    BrightnessEventSubscription(const BrightnessEventSubscription&) = delete;
    BrightnessEventSubscription& operator=(const BrightnessEventSubscription&) = delete;

  private:
    // Ends the query; quiet when WMI refuses.
    void Cancel();

    ComRuntime& com_;
    // The InstanceName whose events are reported, as WMI gives it; kept until every object
    // below is gone, since their release may let a late event in.
    std::string instance_;
    // Released in reverse order: the connection to WMI, the event connection, the sink.
    std::unique_ptr<Dispatch> sink_;
    std::unique_ptr<EventConnection> events_;
    std::unique_ptr<Dispatch> locator_;
    Variant services_;
};

}  // namespace lumeno::win32
