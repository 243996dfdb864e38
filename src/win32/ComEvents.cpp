/*
 * Connects a handler function to the events of a COM object. AdviseEvents finds the source's
 * connection point for the event interface, registers an EventReceiver there and hands back a
 * ComEventConnection holding the point, the cookie and the receiver. From then on the source calls
 * Invoke, which unpacks the arguments and runs the handler through the EventEntry function.
 * Destroying the connection cuts the handler off and ends the registration; the receiver itself
 * lives until its last reference is released.
 */
#include "ComEvents.h"

#include <atomic>
#include <utility>
#include <vector>

#include "VariantConversion.h"

namespace lumeno::win32 {

// IDispatch for the outgoing interface: each Invoke becomes a call of the handler with the
// event's DISPID and its arguments in natural order. COM interfaces have no virtual destructor
// by design; the object deletes itself in Release, never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class EventReceiver : public IDispatch {
  public:
    EventReceiver(const IID& events, EventHandler handler, EventEntry entry)
        : events_(events), handler_(std::move(handler)), entry_(std::move(entry)) {}
    virtual ~EventReceiver() = default;
    EventReceiver(const EventReceiver&) = delete;
    EventReceiver& operator=(const EventReceiver&) = delete;

    // Later events find no handler and return S_OK, even if the source still holds a reference to
    // this receiver.
    void Disconnect() { handler_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        // The event interface's own IID is answered too, as a source may ask for it in Advise; the
        // IDispatch pointer serves for it, since events arrive through Invoke.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, events_)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local, because references_ is gone once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) {
            *info = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;  // events come by DISPID
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        // A copy: the handler may end this very connection.
        const EventHandler handler = handler_;
        if (!handler) {
            return S_OK;
        }
        std::vector<Variant> args;
        if (params != nullptr) {
            // i is unsigned, so it is tested before it is decremented: with cArgs 3 the body sees
            // 2, 1, 0, and rgvarg[2], the first argument, becomes args[0].
            for (UINT i = params->cArgs; i-- > 0;) {  // COM's arguments run last to first
                args.push_back(FromVariant(params->rgvarg[i]));
            }
        }
        // Holds references to locals, so the entry function has to call it before returning and
        // must not keep it.
        const auto run = [&] { handler(static_cast<std::int32_t>(id), args); };
        if (entry_) {
            entry_(run);
        }
        return S_OK;
    }

  private:
    IID events_;
    EventHandler handler_;
    EventEntry entry_;
    // Starts at one, for the creator's own reference.
    std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

ComEventConnection::ComEventConnection(ComPtr<IConnectionPoint> point, DWORD cookie,
                                       ComPtr<EventReceiver> receiver)
    : point_(std::move(point)), cookie_(cookie), receiver_(std::move(receiver)) {}

ComEventConnection::~ComEventConnection() {
    // Comes first, so that an event arriving during Unadvise no longer reaches the handler.
    receiver_->Disconnect();
    point_->Unadvise(cookie_);
}

HRESULT AdviseEvents(IDispatch* source, const IID& events, EventHandler handler,
                     const EventEntry& entry, std::unique_ptr<EventConnection>& out) {
    if (source == nullptr) {
        return E_NOINTERFACE;
    }
    ComPtr<IConnectionPointContainer> container;
    HRESULT status = source->QueryInterface(IID_IConnectionPointContainer,
                                            reinterpret_cast<void**>(container.Put()));
    // A success code without a pointer is turned into E_NOINTERFACE, so callers need to test only
    // the status.
    if (FAILED(status) || !container) {
        return FAILED(status) ? status : E_NOINTERFACE;
    }
    ComPtr<IConnectionPoint> point;
    status = container->FindConnectionPoint(events, point.Put());
    if (FAILED(status) || !point) {
        return FAILED(status) ? status : E_NOINTERFACE;
    }
    ComPtr<EventReceiver> receiver(new EventReceiver(events, std::move(handler), entry));
    DWORD cookie = 0;
    status = point->Advise(receiver.Get(), &cookie);
    if (FAILED(status)) {
        return status;
    }
    // out is set only here; each earlier return leaves it as it was.
    out = std::make_unique<ComEventConnection>(std::move(point), cookie, std::move(receiver));
    return S_OK;
}

}  // namespace lumeno::win32
