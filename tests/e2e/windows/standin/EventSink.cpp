#include "EventSink.h"

// The documented behaviour each part follows:
//
// - SWbemSink (ProgID "WbemScripting.SWbemSink"): an automation object whose method Cancel the
//   program calls; its events, the dispinterface ISWbemSinkEvents
//   {75718CA0-F029-11D1-A1AC-00C04FB6C223}, reach a client through COM's connection points:
//   IConnectionPointContainer::FindConnectionPoint for that interface (CONNECT_E_NOCONNECTION
//   for another), then IConnectionPoint::Advise, which asks the client's object for the
//   outgoing interface (CONNECT_E_CANNOTCONNECT when it has none) and returns a cookie;
//   Unadvise with the cookie ends the connection (CONNECT_E_NOCONNECTION for an unknown one).
// - SWbemServices.ExecNotificationQueryAsync(objWbemSink, strQuery, [strQueryLanguage],
//   [iFlags], [objwbemNamedValueSet], [objWbemAsyncContext]): returns at once; each event the
//   query selects goes to the sink as OnObjectReady(objWbemObject, objWbemAsyncContext), DISPID
//   1 (WBEMS_DISPID_OBJECT_READY), the context being the one given (none here). A notification
//   query never completes by itself. A query for another class is accepted and brings nothing.
// - WmiMonitorBrightnessEvent (root\WMI): "a change in the brightness of a monitor", with
//   Active (boolean), Brightness (uint8, percent) and InstanceName (string). One is raised for
//   every change, whoever made it: the program's own WmiSetBrightness too.
// - SWbemSink.Cancel: cancels every outstanding call made with the sink; it must be called to
//   end a notification query. WMI reports a call cancelled before its end to the sink
//   (IWbemServices::CancelAsyncCall: SetStatus with WBEM_E_CALL_CANCELLED), which the sink
//   raises as OnCompleted(iHResult, objWbemErrorObject, objWbemAsyncContext), DISPID 2.
// - Delivery: the sink belongs to the single-threaded apartment of the thread that made it, and
//   COM brings its events there through that thread's message queue: they arrive while the
//   program's GUI thread handles messages, never on a thread of the program's. Here a thread of
//   the stand-in (WMI's side) waits for the config file to change, takes the levels it holds
//   then, and posts to a message-only window of the subscribing thread, which raises the events
//   for them. With "events late <ms>" in the config each change is told that much later, in
//   order: WMI's delivery lags behind during fast input, so the event of one write can come
//   after the next write was made.

#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "DispatchObject.h"
#include "StandinFiles.h"

namespace standin {

namespace {

// DIID_ISWbemSinkEvents.
constexpr IID kSinkEventsIid = {
    0x75718ca0, 0xf029, 0x11d1, {0xa1, 0xac, 0x00, 0xc0, 0x4f, 0xb6, 0xc2, 0x23}};
// The stand-in's own mark on its sinks, so that a sink handed back to the services is known.
constexpr IID kStandinSinkIid = {
    0x6c0d2a43, 0x5e3b, 0x4f7c, {0x9a, 0x1d, 0x2b, 0x8e, 0x4c, 0x7f, 0x0a, 0x53}};
constexpr DISPID kOnObjectReady = 1;
constexpr DISPID kOnCompleted = 2;
constexpr HRESULT kCallCancelled = static_cast<HRESULT>(0x80041032u);
constexpr UINT kConfigChanged = WM_APP + 1;
constexpr const char* kWindowClass = "LumenoStandinEvents";

// A WmiMonitorBrightnessEvent as delivered.
class BrightnessEvent : public DispatchObject {
  public:
    explicit BrightnessEvent(Panel panel)
        : DispatchObject({{"Active", 1}, {"Brightness", 2}, {"InstanceName", 3}}),
          panel_(std::move(panel)) {}

  protected:
    void Record(const std::string& line) override { LogEvent(line); }

    HRESULT Call(const std::string& member, const std::vector<VARIANT*>&, VARIANT* result,
                 EXCEPINFO*, std::string& shown) override {
        if (member == "Brightness") {
            shown = panel_.level;
            SetLevel(result, panel_.level);
        } else if (member == "InstanceName") {
            shown = panel_.instanceName;
            SetText(result, panel_.instanceName);
        } else if (result != nullptr) {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = VARIANT_TRUE;
        }
        return S_OK;
    }

  private:
    Panel panel_;
};

// A change of the config file: the levels it held, when it was seen and when it is told.
struct Change {
    ULONGLONG due = 0;
    ULONGLONG changedAt = 0;
    std::vector<Panel> panels;
};

// The config file's size and time of last writing, to tell its changes from the logs'.
std::string FileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return {};
    }
    return std::to_string(data.nFileSizeLow) + ":" +
           std::to_string(data.ftLastWriteTime.dwLowDateTime) + ":" +
           std::to_string(data.ftLastWriteTime.dwHighDateTime);
}

class Sink : public DispatchObject, public IConnectionPointContainer, public IConnectionPoint {
  public:
    Sink() : DispatchObject({{"Cancel", 1}}) {}
    ~Sink() override {
        StopDelivery();
        for (auto& client : clients_) {
            client.second->Release();
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(riid, IID_IConnectionPointContainer)) {
            *out = static_cast<IConnectionPointContainer*>(this);
        } else if (IsEqualIID(riid, IID_IConnectionPoint)) {
            *out = static_cast<IConnectionPoint*>(this);
        } else if (IsEqualIID(riid, kStandinSinkIid)) {
            *out = this;  // not counted: only ExecNotificationQueryAsync asks, within a call
            return S_OK;
        } else {
            return DispatchObject::QueryInterface(riid, out);
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return DispatchObject::Release(); }

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override {
        *out = nullptr;
        return E_NOTIMPL;  // nothing the program asks
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (!IsEqualIID(riid, kSinkEventsIid)) {
            LogEvent("FindConnectionPoint other -> CONNECT_E_NOCONNECTION");
            return CONNECT_E_NOCONNECTION;
        }
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        LogEvent("FindConnectionPoint ISWbemSinkEvents -> ok");
        return S_OK;
    }

    // IConnectionPoint
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        *iid = kSinkEventsIid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** out) override {
        *out = static_cast<IConnectionPointContainer*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* client, DWORD* cookie) override {
        if (client == nullptr || cookie == nullptr) {
            return E_POINTER;
        }
        IDispatch* events = nullptr;
        if (FAILED(client->QueryInterface(kSinkEventsIid, reinterpret_cast<void**>(&events))) ||
            events == nullptr) {
            LogEvent("Advise -> CONNECT_E_CANNOTCONNECT");
            return CONNECT_E_CANNOTCONNECT;
        }
        *cookie = ++lastCookie_;
        clients_.emplace_back(*cookie, events);
        LogEvent(std::string("Advise -> cookie ").append(std::to_string(*cookie)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        const auto found = std::find_if(clients_.begin(), clients_.end(),
                                        [cookie](const auto& c) { return c.first == cookie; });
        if (found == clients_.end()) {
            LogEvent(std::string("Unadvise ")
                         .append(std::to_string(cookie))
                         .append(" -> CONNECT_E_NOCONNECTION"));
            return CONNECT_E_NOCONNECTION;
        }
        found->second->Release();
        clients_.erase(found);
        LogEvent(std::string("Unadvise ").append(std::to_string(cookie)).append(" -> ok"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override {
        *out = nullptr;
        return E_NOTIMPL;  // nothing the program asks
    }

    // A notification query made with this sink; events flow when it selects the brightness
    // event.
    void Subscribe(bool brightnessEvents) {
        ++queries_;
        if (brightnessEvents && window_ == nullptr) {
            StartDelivery();
        }
    }

  protected:
    void Record(const std::string& line) override { LogEvent(line); }

    HRESULT Call(const std::string&, const std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*,
                 std::string&) override {
        // Cancel: every query of this sink ends, each reported as cancelled.
        StopDelivery();
        for (; queries_ > 0; --queries_) {
            VARIANT args[3];
            for (VARIANT& arg : args) {
                VariantInit(&arg);
            }
            V_VT(&args[2]) = VT_I4;  // iHResult; COM's arguments run last to first
            V_I4(&args[2]) = kCallCancelled;
            V_VT(&args[1]) = VT_DISPATCH;  // objWbemErrorObject: none
            V_VT(&args[0]) = VT_DISPATCH;  // objWbemAsyncContext: none
            LogEvent("OnCompleted 80041032");
            Raise(kOnCompleted, args, 3);
        }
        return S_OK;
    }

  private:
    void Raise(DISPID event, VARIANT* args, UINT count) {
        DISPPARAMS params{args, nullptr, count, 0};
        // A copy: a handler may end its own connection.
        const auto clients = clients_;
        for (const auto& client : clients) {
            client.second->AddRef();
            client.second->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                  nullptr, nullptr, nullptr);
            client.second->Release();
        }
    }

    void StartDelivery() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Sink::WindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassA(&windowClass);  // fails harmlessly when registered already
        window_ = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        delivered_ = LoadConfig().panels;
        changes_.clear();
        stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        const std::string config = std::string(StandinFolder()) + "\\config.txt";
        const HWND window = window_;
        const HANDLE stop = stop_;
        watcher_ = std::thread([this, config, window, stop] { Watch(config, window, stop); });
    }

    void StopDelivery() {
        if (window_ == nullptr) {
            return;
        }
        SetEvent(stop_);
        watcher_.join();
        CloseHandle(stop_);
        DestroyWindow(window_);
        window_ = nullptr;
    }

    // WMI's side: waits for a change of the config file, takes the levels it holds and tells the
    // subscribing thread when the change is due.
    void Watch(const std::string& config, HWND window, HANDLE stop) {
        const HANDLE change = FindFirstChangeNotificationA(
            StandinFolder(), FALSE, FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
        if (change == INVALID_HANDLE_VALUE) {
            LogEvent("no change notification for the config file");
            return;
        }
        std::string stamp = FileStamp(config);
        std::deque<Change> waiting;  // taken, not yet due
        const HANDLE waits[] = {stop, change};
        for (;;) {
            DWORD timeout = INFINITE;
            if (!waiting.empty()) {
                const ULONGLONG now = GetTickCount64();
                timeout =
                    waiting.front().due > now ? static_cast<DWORD>(waiting.front().due - now) : 0;
            }
            const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, timeout);
            if (woken == WAIT_OBJECT_0) {
                break;
            }
            if (woken == WAIT_OBJECT_0 + 1) {
                // Armed again before the file is looked at: a change made meanwhile is seen
                // now or wakes the next wait.
                FindNextChangeNotification(change);
                const std::string now = FileStamp(config);
                if (now != stamp) {
                    stamp = now;
                    const Config levels = LoadConfig();
                    const ULONGLONG at = GetTickCount64();
                    // Read while being rewritten: the next change brings the levels.
                    if (!levels.panels.empty()) {
                        waiting.push_back({at + levels.eventsLateMs, at, levels.panels});
                    }
                }
            }
            while (!waiting.empty() && waiting.front().due <= GetTickCount64()) {
                {
                    const std::lock_guard<std::mutex> hold(changesLock_);
                    changes_.push_back(std::move(waiting.front()));
                }
                waiting.pop_front();
                PostMessageA(window, kConfigChanged, 0, 0);
            }
        }
        FindCloseChangeNotification(change);
    }

    // On the subscribing thread: one OnObjectReady for each panel whose level changed.
    void Deliver() {
        Change due;
        {
            const std::lock_guard<std::mutex> hold(changesLock_);
            if (changes_.empty()) {
                return;
            }
            due = std::move(changes_.front());
            changes_.pop_front();
        }
        const std::vector<Panel>& panels = due.panels;
        for (const Panel& panel : panels) {
            const auto before =
                std::find_if(delivered_.begin(), delivered_.end(),
                             [&](const Panel& p) { return p.instanceName == panel.instanceName; });
            if (before != delivered_.end() && before->level == panel.level) {
                continue;
            }
            VARIANT args[2];
            VariantInit(&args[0]);
            VariantInit(&args[1]);
            V_VT(&args[1]) = VT_DISPATCH;  // objWbemObject
            V_DISPATCH(&args[1]) = new BrightnessEvent(panel);
            V_VT(&args[0]) = VT_DISPATCH;  // objWbemAsyncContext: none was given
            LogEvent(std::string("OnObjectReady Brightness ")
                         .append(panel.level)
                         .append(" ")
                         .append(panel.instanceName));
            Raise(kOnObjectReady, args, 2);
            VariantClear(&args[1]);
            if (window_ == nullptr) {
                return;  // cancelled by the handler
            }
            const ULONGLONG took = GetTickCount64() - due.changedAt;
            LogEvent(std::string("OnObjectReady handled ")
                         .append(std::to_string(took))
                         .append(" ms after the change"));
        }
        delivered_ = panels;
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
        if (message == kConfigChanged) {
            auto* sink = reinterpret_cast<Sink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (sink != nullptr) {
                sink->Deliver();
            }
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::vector<std::pair<DWORD, IDispatch*>> clients_;
    DWORD lastCookie_ = 0;
    int queries_ = 0;
    HWND window_ = nullptr;
    HANDLE stop_ = nullptr;
    std::thread watcher_;
    // The changes due, from the watching thread to the subscribing one.
    std::mutex changesLock_;
    std::deque<Change> changes_;
    std::vector<Panel> delivered_;
};

bool NamesBrightnessEvent(std::string query) {
    std::transform(query.begin(), query.end(), query.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return query.find("wmimonitorbrightnessevent") != std::string::npos;
}

}  // namespace

IDispatch* NewSink() {
    LogEvent("create SWbemSink");
    return static_cast<DispatchObject*>(new Sink());
}

HRESULT ExecNotificationQueryAsync(const std::vector<VARIANT*>& args) {
    std::string query;
    if (args.size() < 2 || V_VT(args[0]) != VT_DISPATCH || V_DISPATCH(args[0]) == nullptr ||
        !ArgumentText(args[1], query) || query.empty()) {
        return DISP_E_TYPEMISMATCH;
    }
    Sink* sink = nullptr;
    if (FAILED(V_DISPATCH(args[0])->QueryInterface(kStandinSinkIid,
                                                   reinterpret_cast<void**>(&sink)))) {
        return DISP_E_TYPEMISMATCH;  // not a sink of WMI's
    }
    sink->Subscribe(NamesBrightnessEvent(query));
    return S_OK;
}

}  // namespace standin
