/*
 * Simulates WMI's automation objects for reading and setting display brightness, backed by the
 * config file. A locator gives a services object; its ExecQuery gives a set whose enumerator hands
 * out one Instance per panel, and its Get gives a Methods object whose call writes a new level
 * back. Query results are snapshots, so a change shows only in a query made after it. The objects
 * reached from one locator share its ConnectionLog through a shared_ptr, which keeps the log alive
 * until the last of them is gone.
 */
#include "WmiObjects.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DispatchObject.h"
#include "EventSink.h"
#include "StandinFiles.h"

namespace standin {

namespace {

constexpr HRESULT kWbemNotFound = static_cast<HRESULT>(0x80041002u);
constexpr const char* kMethodsPathPrefix = "WmiMonitorBrightnessMethods.InstanceName=\"";

// Takes over the caller's reference to the object: it passes on to the result, or is released here
// when the caller wants no result, so that the object does not leak.
void SetObject(VARIANT* result, IDispatch* object) {
    if (result == nullptr) {
        object->Release();
        return;
    }
    V_VT(result) = VT_DISPATCH;
    V_DISPATCH(result) = object;
}

// Undoes the doubling of backslashes in an object path's key.
std::string Unescape(const std::string& escaped) {
    // A pair of backslashes becomes one, and a single one is kept as it is. With three in a row,
    // the first is copied and the second skipped, then the third is copied, which leaves two.
    std::string name;
    for (size_t i = 0; i < escaped.size(); ++i) {
        name += escaped[i];
        if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '\\') {
            ++i;
        }
    }
    return name;
}

// Both strings are taken by value because they are lowered in place. The unsigned char parameter
// matters: tolower is undefined for negative values, which a plain char outside ASCII can have.
bool ContainsNoCase(std::string text, std::string part) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

// The calls of one connection, a locator, the services object it gave and every object they
// gave in turn, go to calls.log or,
// when the connection serves the event subscription, to events.log: the subscription's calls
// are counted apart from the reads and changes. Which it is shows at the first call on the
// services object; until then the lines wait here. A connection used for nothing else counts
// with the calls.
class ConnectionLog {
  public:
    // Runs when the last object holding the log is gone. If no services call ever decided, the
    // waiting lines are written to calls.log here instead of being lost; otherwise this does
    // nothing.
    ~ConnectionLog() { Decide(false); }
    void Record(const std::string& line) {
        if (decided_) {
            Write(line);
        } else {
            pending_.push_back(line);
        }
    }
    // The first decision holds for the whole connection, and later ones are ignored. The waiting
    // lines are written in the order they came, before any newer line can be.
    void Decide(bool events) {
        if (decided_) {
            return;
        }
        decided_ = true;
        // Must be set before the loop, because Write picks the file by it.
        events_ = events;
        for (const std::string& line : pending_) {
            Write(line);
        }
        pending_.clear();
    }

  private:
    void Write(const std::string& line) const {
        if (events_) {
            LogEvent(line);
        } else {
            LogCall(line);
        }
    }

    std::vector<std::string> pending_;
    bool decided_ = false;
    bool events_ = false;
};

// A WmiMonitorBrightness instance as enumerated: the panel as it was at query time.
class Instance : public DispatchObject {
  public:
    Instance(Panel panel, std::shared_ptr<ConnectionLog> log)
        : DispatchObject({{"CurrentBrightness", 1}, {"InstanceName", 2}, {"Active", 3}}),
          panel_(std::move(panel)),
          log_(std::move(log)) {}

  protected:
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string& member, const std::vector<VARIANT*>&, VARIANT* result,
                 EXCEPINFO*, std::string& shown) override {
        if (member == "CurrentBrightness") {
            shown = panel_.level;
            SetLevel(result, panel_.level);
        } else if (member == "InstanceName") {
            shown = panel_.instanceName;
            SetText(result, panel_.instanceName);
        } else if (result != nullptr) {
            // Of the three names given to the constructor only Active is left here, and every
            // panel counts as active.
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = VARIANT_TRUE;
        }
        return S_OK;
    }

  private:
    Panel panel_;
    std::shared_ptr<ConnectionLog> log_;
};

// IEnumVARIANT over a snapshot of the panels.
class Enumerator : public IEnumVARIANT {
  public:
    Enumerator(std::vector<Panel> panels, std::shared_ptr<ConnectionLog> log)
        : panels_(std::move(panels)), log_(std::move(log)) {}
    virtual ~Enumerator() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // Hands out up to count new Instance objects, whose references belong to the caller. With two
    // panels, Next(1) answers S_OK twice and then S_FALSE with nothing fetched, while Next(5) at
    // the start fetches two and answers S_FALSE at once.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* elements, ULONG* fetched) override {
        ULONG done = 0;
        while (done < count && next_ < panels_.size()) {
            VariantInit(&elements[done]);
            V_VT(&elements[done]) = VT_DISPATCH;
            V_DISPATCH(&elements[done]) = new Instance(panels_[next_], log_);
            ++next_;
            ++done;
        }
        // A caller may pass null here, which COM allows when it asks for a single element.
        if (fetched != nullptr) {
            *fetched = done;
        }
        const HRESULT status = done == count ? S_OK : S_FALSE;
        log_->Record("Next " + std::to_string(count) + " -> " +
                     (status == S_OK ? "S_OK" : "S_FALSE"));
        return status;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        next_ = std::min(panels_.size(), next_ + count);
        return next_ < panels_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }

  private:
    std::vector<Panel> panels_;
    std::shared_ptr<ConnectionLog> log_;
    size_t next_ = 0;
    // Starts at one, the reference of whoever created the enumerator, so it is handed out without
    // a further AddRef.
    std::atomic<ULONG> references_{1};
};

// An enumerator handed out as an automation object (VT_DISPATCH) instead of WMI's plain
// IUnknown, for the "newenum dispatch" switch.
class DispatchEnumerator : public DispatchObject {
  public:
    DispatchEnumerator(std::vector<Panel> panels, std::shared_ptr<ConnectionLog> log)
        : DispatchObject({}), panels_(std::move(panels)), log_(std::move(log)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        // Each request gets an Enumerator of its own that starts at the first panel, so two
        // callers do not move each other's position. Other interfaces are left to the base class.
        if (out != nullptr && IsEqualIID(riid, IID_IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT*>(new Enumerator(panels_, log_));
            return S_OK;
        }
        return DispatchObject::QueryInterface(riid, out);
    }

  protected:
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string&, const std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*,
                 std::string&) override {
        return DISP_E_MEMBERNOTFOUND;
    }

  private:
    std::vector<Panel> panels_;
    std::shared_ptr<ConnectionLog> log_;
};

// The result of a query. The panels are fixed when the set is made, so Count and every enumerator
// taken from it agree even if the config file changes in between. The newenum switch, however, is
// read at the moment _NewEnum is called.
class ObjectSet : public DispatchObject {
  public:
    ObjectSet(std::vector<Panel> panels, std::shared_ptr<ConnectionLog> log)
        : DispatchObject({{"_NewEnum", DISPID_NEWENUM}, {"Count", 1}}),
          panels_(std::move(panels)),
          log_(std::move(log)) {}

  protected:
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string& member, const std::vector<VARIANT*>&, VARIANT* result,
                 EXCEPINFO*, std::string&) override {
        // Checked before anything is created, since a new enumerator would have no owner without a
        // result to hold it.
        if (result == nullptr) {
            return S_OK;
        }
        if (member == "Count") {
            V_VT(result) = VT_I4;
            V_I4(result) = static_cast<LONG>(panels_.size());
            return S_OK;
        }
        // WMI's _NewEnum is an IUnknown that answers for IEnumVARIANT.
        if (LoadConfig().newEnumAsDispatch) {
            V_VT(result) = VT_DISPATCH;
            V_DISPATCH(result) = new DispatchEnumerator(panels_, log_);
        } else {
            V_VT(result) = VT_UNKNOWN;
            V_UNKNOWN(result) = new Enumerator(panels_, log_);
        }
        return S_OK;
    }

  private:
    std::vector<Panel> panels_;
    std::shared_ptr<ConnectionLog> log_;
};

// The WmiMonitorBrightnessMethods object of one panel.
class Methods : public DispatchObject {
  public:
    Methods(std::string instanceName, std::shared_ptr<ConnectionLog> log)
        : DispatchObject({{"WmiSetBrightness", 1}}),
          instanceName_(std::move(instanceName)),
          log_(std::move(log)) {}

  protected:
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string&, const std::vector<VARIANT*>& args, VARIANT*, EXCEPINFO*,
                 std::string&) override {
        long timeout = 0;
        long level = 0;
        // The order is timeout first, then level, and both must convert to integers. The timeout
        // has no further effect: the level is stored at once.
        if (args.size() != 2 || !ArgumentInteger(args[0], timeout) ||
            !ArgumentInteger(args[1], level)) {
            return DISP_E_TYPEMISMATCH;
        }
        // The change goes to the config file and not to any object, so Instance objects already
        // handed out keep reporting the old level.
        StoreLevel(instanceName_, std::to_string(level));
        return S_OK;
    }

  private:
    std::string instanceName_;
    std::shared_ptr<ConnectionLog> log_;
};

class Services : public DispatchObject {
  public:
    explicit Services(std::shared_ptr<ConnectionLog> log)
        : DispatchObject({{"ExecQuery", 1}, {"Get", 2}, {"ExecNotificationQueryAsync", 3}}),
          log_(std::move(log)) {}

  protected:
    void BeforeCall(const std::string& member) override {
        // Comes to matter only at the connection's first services call, because Decide ignores the
        // rest. A connection that starts with ExecQuery therefore stays in calls.log.
        log_->Decide(member == "ExecNotificationQueryAsync");
    }
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string& member, const std::vector<VARIANT*>& args, VARIANT* result,
                 EXCEPINFO* excepInfo, std::string&) override {
        if (member == "ExecNotificationQueryAsync") {
            return ExecNotificationQueryAsync(args);
        }
        std::string text;
        // ExecQuery and Get both need a text as their first argument, the query or the object
        // path; further arguments are ignored.
        if (args.empty() || !ArgumentText(args[0], text)) {
            return DISP_E_TYPEMISMATCH;
        }
        if (member == "ExecQuery") {
            // Like WMI, a query for a class that does not exist gives an empty set.
            std::vector<Panel> panels;
            // A plain substring test, not a parse of the query: "select * from
            // wmimonitorbrightness" matches, and conditions in the query do not filter the panels.
            if (ContainsNoCase(text, "WmiMonitorBrightness")) {
                panels = LoadConfig().panels;
            }
            SetObject(result, new ObjectSet(std::move(panels), log_));
            return S_OK;
        }
        const std::string prefix = kMethodsPathPrefix;
        // The prefix itself ends in a quote, so the text must be longer than it for the last
        // character to be a separate closing quote. That also keeps the length below from
        // wrapping: the prefix has 42 characters, so a path for the name "A" has 44, and 44 - 42 -
        // 1 leaves 1.
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
            text.back() == '"') {
            const std::string name =
                Unescape(text.substr(prefix.size(), text.size() - prefix.size() - 1));
            // The config is read again here, so a panel added or removed since the query is seen.
            // The name must match exactly, including case.
            for (const Panel& panel : LoadConfig().panels) {
                if (panel.instanceName == name) {
                    SetObject(result, new Methods(name, log_));
                    return S_OK;
                }
            }
        }
        // What WMI answers for an object that does not exist: not found, with empty texts.
        return RaiseException(excepInfo, kWbemNotFound, "");
    }

  private:
    std::shared_ptr<ConnectionLog> log_;
};

class Locator : public DispatchObject {
  public:
    // The log starts here, and its "create" line waits in it until the first services call picks a
    // file.
    Locator() : DispatchObject({{"ConnectServer", 1}}), log_(std::make_shared<ConnectionLog>()) {
        log_->Record("create");
    }

  protected:
    void Record(const std::string& line) override { log_->Record(line); }

    HRESULT Call(const std::string&, const std::vector<VARIANT*>&, VARIANT* result, EXCEPINFO*,
                 std::string&) override {
        // Passes on the same log, so every services object from one locator shares a single
        // decision about the file.
        SetObject(result, new Services(log_));
        return S_OK;
    }

  private:
    std::shared_ptr<ConnectionLog> log_;
};

}  // namespace

// Each locator starts its own log, so a program that uses one locator for reads and another for
// the subscription gets them in separate files.
IDispatch* NewLocator() {
    return new Locator();
}

}  // namespace standin
