#pragma once

// The event side of WMI's scripting objects: the sink "WbemScripting.SWbemSink" with its
// events, the services object's ExecNotificationQueryAsync, and the WmiMonitorBrightnessEvent
// it raises when a display's level changes in the config file. Everything is logged to
// events.log, apart from the reads and changes.

#include <windows.h>
// after windows.h, which it needs
#include <oaidl.h>

#include <vector>

namespace standin {

// A new sink ("WbemScripting.SWbemSink"), with one reference for the caller.
IDispatch* NewSink();

// SWbemServices.ExecNotificationQueryAsync(objWbemSink, strQuery, [strQueryLanguage], ...),
// arguments in natural order: the sink's events start, and the call returns at once.
HRESULT ExecNotificationQueryAsync(const std::vector<VARIANT*>& args);

}  // namespace standin
