#pragma once

// Events from an automation object: an object of ours answering for the source's outgoing
// (event) interface, connected with IConnectionPoint::Advise. Each event reaches the handler on
// the GUI thread through the entry given, which keeps errors from crossing back into COM.

#include "Win32Api.h"

#include <ocidl.h>

#include <functional>

#include "ComHandles.h"
#include "rules/Automation.h"

namespace lumeno::win32 {

// Runs a handler called from outside: inside the central error report, then whatever the
// program does after an event (redrawing).
using EventEntry = std::function<void(const std::function<void()>& handler)>;

class EventReceiver;

// Advised until destroyed; the handler is cut off first, so that no late call reaches it.
class ComEventConnection : public EventConnection {
  public:
    ComEventConnection(ComPtr<IConnectionPoint> point, DWORD cookie,
                       ComPtr<EventReceiver> receiver);
    ~ComEventConnection() override;

  private:
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_;
    ComPtr<EventReceiver> receiver_;
};

// IConnectionPointContainer::FindConnectionPoint(events) on the object behind source, then
// Advise with a receiver that hands each Invoke to handler through entry.
HRESULT AdviseEvents(IDispatch* source, const IID& events, EventHandler handler,
                     const EventEntry& entry, std::unique_ptr<EventConnection>& out);

}  // namespace lumeno::win32
