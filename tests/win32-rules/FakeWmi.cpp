/*
 * Stands in for WMI's scripting objects, so that rules code reaching them through Dispatch can be
 * tested without a COM server. A test fills the public fields of FakeWmi; the code under test then
 * goes from class id to locator, services, object set and enumerator, each step handing out a
 * FakeObject that refers back to the same FakeWmi. Calls are logged there in order and failures
 * are read from there at the moment of the call. Sinks live in a map keyed by number, which
 * Advise, the event connection and the Raise methods share. The FakeWmi must outlive the objects
 * and connections it hands out, since their destructors write to it.
 */
#include "FakeWmi.h"

#include <algorithm>
#include <utility>

namespace lumeno::win32::testing {

namespace {

// The role a FakeObject plays. One class serves all of them: the kind decides which members
// Members() offers and whether the object registers a sink.
enum class Kind { Locator, Services, ObjectSet, EnumSource, Instance, Methods, Sink, Event };

// CLSIDFromProgID fills the whole class id with one of these bytes, and CoCreateInstance tells the
// classes apart by the first byte alone, so the two must differ.
constexpr std::uint8_t kLocatorClass = 0x42;
constexpr std::uint8_t kSinkClass = 0x43;

// Text for the call log only; ValueVariant makes the value that the code under test receives.
std::string ValueText(const FakeValue& value) {
    if (const auto* level = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*level);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return "null";
}

Variant ValueVariant(const FakeValue& value) {
    if (const auto* level = std::get_if<std::int32_t>(&value)) {
        return Variant::I4(*level);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return Variant::Str(*text);
    }
    return Variant::Null();
}

// Declared early because FakeObject::Invoke logs its arguments with it, while its body needs the
// complete FakeObject for a dynamic_cast.
std::string ArgText(const Variant& v);

std::string ArgTextOf(const Variant& v) {
    switch (v.type) {
        case VarType::Text:
            return v.text;
        case VarType::Integer:
            return std::to_string(v.integer);
        // Logs the number referred to, with "&" in front to tell it from a plain integer: a
        // reference to 40 gives "&40". The pointer is followed unchecked, so it must be valid
        // during the call.
        case VarType::I4Ref:
            // Appended: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
            return std::string("&").append(std::to_string(*v.ref));
        default:
            return "?";
    }
}

class FakeEventConnection : public EventConnection {
  public:
    FakeEventConnection(FakeWmi& wmi, int sink) : wmi_(wmi), sink_(sink) {}
    ~FakeEventConnection() override {
        wmi_.calls.push_back("Unadvise");
        // The sink object may have been released before its connection, and its entry erased with
        // it; hence a lookup that tolerates a missing number. Only the handler is cleared, so a
        // running query stays marked as running.
        if (auto it = wmi_.sinks.find(sink_); it != wmi_.sinks.end()) {
            it->second.handler = nullptr;
        }
    }

  private:
    FakeWmi& wmi_;
    int sink_;
};

// Keeps liveObjects equal to the number of objects and enumerators alive, which lets a test detect
// a leak. Copying is deleted because a copy would be counted down without having been counted up.
class Counted {
  public:
    explicit Counted(FakeWmi& wmi) : wmi_(wmi) { ++wmi_.liveObjects; }
    ~Counted() { --wmi_.liveObjects; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

  protected:
    FakeWmi& wmi_;
};

class FakeEnum : public EnumVariant, Counted {
  public:
    explicit FakeEnum(FakeWmi& wmi);
    HResult Next(Variant& element) override;

  private:
    std::size_t index_ = 0;
};

class FakeObject : public Dispatch, Counted {
  public:
    FakeObject(FakeWmi& wmi, Kind kind, std::size_t panel = 0, FakeValue event = NullValue{},
               std::string eventInstance = {})
        : Counted(wmi),
          kind_(kind),
          panel_(panel),
          event_(std::move(event)),
          eventInstance_(std::move(eventInstance)) {
        if (kind_ == Kind::Sink) {
            // Numbers start at 1 and are not reused after a sink dies, so a late connection cannot
            // touch a newer sink's entry. The 0 in sink_ marks an object that is no sink.
            sink_ = ++wmi_.sinksMade;
            wmi_.sinks[sink_];
        }
    }
    ~FakeObject() override {
        if (kind_ == Kind::Sink) {
            wmi_.sinks.erase(sink_);
        }
    }

    Kind TheKind() const { return kind_; }
    int SinkNumber() const { return sink_; }

    HResult GetIDsOfNames(std::string_view name, std::int32_t& dispId) override {
        const std::string member(name);
        // An injected lookup failure wins even for a name this kind of object does not have.
        if (auto it = wmi_.lookupFailures.find(member); it != wmi_.lookupFailures.end()) {
            return it->second;
        }
        const std::vector<std::string> known = Members();
        const auto at = std::find(known.begin(), known.end(), member);
        if (at == known.end()) {
            return kDISP_E_UNKNOWNNAME;
        }
        // The id is the position in Members() plus one: "InstanceName" is 2 on an instance but 3
        // on an event. An id is therefore valid only for objects of the same kind.
        dispId = static_cast<std::int32_t>(at - known.begin()) + 1;
        return kS_OK;
    }

    HResult Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                   Variant* result, ExcepInfo& excepInfo) override {
        // Turns the id back into a name. An id outside the list, 0 included, makes at() throw
        // std::out_of_range instead of returning a status.
        const std::string member = Members().at(static_cast<std::size_t>(dispId - 1));
        std::string line = member;
        // A call without arguments is logged as the bare name. With an integer 1 and a reference
        // to 40 the line reads "WmiSetBrightness(1,&40)".
        if (!args.empty()) {
            line += "(";
            for (std::size_t i = 0; i < args.size(); ++i) {
                line.append(i ? "," : "").append(ArgText(args[i]));
            }
            line += ")";
        }
        wmi_.calls.push_back(line);
        wmi_.invokeFlags.push_back(flags);
        // Checked after logging but before Answer, so a failed call appears in calls yet leaves no
        // trace in setLevels, setPaths or the sinks, and duringCall does not run for it.
        if (auto it = wmi_.invokeFailures.find(member); it != wmi_.invokeFailures.end()) {
            excepInfo = it->second.excepInfo;
            return it->second.status;
        }
        *result = Answer(member, args);
        // Comes after Answer, so the hook already sees the call's effects, such as a query marked
        // as running. Calls made by the hook pass through here too and can nest.
        if (wmi_.duringCall) {
            const auto run = wmi_.duringCall;  // it may replace itself
            run(member);
        }
        return kS_OK;
    }

    HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) override {
        if (kind_ != Kind::EnumSource) {
            return kE_NOINTERFACE;
        }
        if (wmi_.queryEnumStatus != kS_OK) {
            return wmi_.queryEnumStatus;
        }
        out = std::make_unique<FakeEnum>(wmi_);
        return kS_OK;
    }

  private:
    // The order is part of the contract between GetIDsOfNames and Invoke, which both index this
    // list.
    std::vector<std::string> Members() const {
        switch (kind_) {
            case Kind::Locator:
                return {"ConnectServer"};
            case Kind::Services:
                return {"ExecQuery", "Get", "ExecNotificationQueryAsync"};
            case Kind::ObjectSet:
                return {"_NewEnum", "Count"};
            case Kind::EnumSource:
                return {};
            case Kind::Instance:
                return {"CurrentBrightness", "InstanceName"};
            case Kind::Methods:
                return {"WmiSetBrightness", "InstanceName"};
            case Kind::Sink:
                return {"Cancel"};
            case Kind::Event:
                return {"Active", "Brightness", "InstanceName"};
        }
        return {};
    }

    Variant Answer(const std::string& member, std::vector<Variant>& args) {
        if (member == "ConnectServer") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Services));
        }
        if (member == "ExecQuery") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::ObjectSet));
        }
        if (member == "_NewEnum") {
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::EnumSource));
        }
        if (member == "Get") {
            wmi_.setPaths.push_back(args.at(0).text);
            return Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Methods));
        }
        if (member == "WmiSetBrightness") {
            // The level is copied out of the caller's variable now; a later change to that
            // variable does not alter the record.
            wmi_.setLevels.push_back(*args.at(1).ref);
            return Variant();
        }
        if (member == "ExecNotificationQueryAsync") {
            if (const auto* sink = dynamic_cast<FakeObject*>(args.at(0).Target())) {
                wmi_.sinks.at(sink->SinkNumber()).queryRunning = true;
            }
            return Variant();
        }
        if (member == "Cancel") {
            // WMI ends a cancelled call with OnCompleted(WBEM_E_CALL_CANCELLED).
            if (std::exchange(wmi_.sinks.at(sink_).queryRunning, false)) {
                wmi_.RaiseSinkEventOn(sink_, 2);
            }
            return Variant();
        }
        // Must precede the panel lookup below: an event carries its own brightness and instance
        // name and may be raised with no panels at all.
        if (kind_ == Kind::Event) {
            if (member == "InstanceName") {
                return Variant::Str(eventInstance_);
            }
            return member == "Brightness" ? ValueVariant(event_) : Variant::Bool(true);
        }
        // The panel is looked up on each read, so a test can change its brightness after
        // enumeration and the object reports the new value.
        const FakePanel& panel = wmi_.panels.at(panel_);
        if (member == "InstanceName") {
            return Variant::Str(panel.instanceName);
        }
        if (const auto* level = std::get_if<std::int32_t>(&panel.currentBrightness)) {
            return Variant::I4(*level);
        }
        if (const auto* text = std::get_if<std::string>(&panel.currentBrightness)) {
            return Variant::Str(*text);
        }
        return Variant::Null();
    }

    Kind kind_;
    std::size_t panel_;
    FakeValue event_;
    std::string eventInstance_;
    int sink_ = 0;
};

std::string ArgText(const Variant& v) {
    if (v.type == VarType::Object) {
        auto* object = dynamic_cast<FakeObject*>(v.Target());
        return object != nullptr && object->TheKind() == Kind::Sink ? "<sink>" : "<object>";
    }
    return ArgTextOf(v);
}

FakeEnum::FakeEnum(FakeWmi& wmi) : Counted(wmi) {}

HResult FakeEnum::Next(Variant& element) {
    wmi_.calls.push_back("Next");
    // Tested before the end of the list. With two panels and nextFailsAfter 1, the first call
    // yields panel 0 and the second fails; with 2, the failure replaces the normal kS_FALSE at the
    // end.
    if (wmi_.nextFailsAfter && index_ >= *wmi_.nextFailsAfter) {
        return kE_FAIL;
    }
    if (index_ >= wmi_.panels.size()) {
        return kS_FALSE;
    }
    element = Variant::Obj(std::make_unique<FakeObject>(wmi_, Kind::Instance, index_++));
    return kS_OK;
}

}  // namespace

HResult FakeWmi::CLSIDFromProgID(std::string_view progId, ClassId& clsid) {
    // An unregistered sink falls through to the next test and is refused like an unknown name.
    // progIdStatus applies to the locator alone.
    if (progId == "WbemScripting.SWbemSink" && sinkRegistered) {
        clsid.fill(kSinkClass);
        return kS_OK;
    }
    if (progId != "WbemScripting.SWbemLocator") {
        return kCO_E_CLASSSTRING;
    }
    clsid.fill(kLocatorClass);
    return progIdStatus;
}

HResult FakeWmi::CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                                  std::unique_ptr<Dispatch>& out) {
    const bool sink = clsid[0] == kSinkClass;
    calls.push_back(std::string(sink ? "CreateSink(" : "Create(")
                        .append(std::to_string(clsContext))
                        .append(")"));
    // createStatus is not consulted for sinks, so a test can fail the locator without affecting
    // them.
    if (sink) {
        out = std::make_unique<FakeObject>(*this, Kind::Sink);
        return kS_OK;
    }
    if (createStatus != kS_OK || clsid[0] != kLocatorClass) {
        return createStatus;
    }
    out = std::make_unique<FakeObject>(*this, Kind::Locator);
    return kS_OK;
}

HResult FakeWmi::Advise(Dispatch& source, const InterfaceId& events, EventHandler eventHandler,
                        std::unique_ptr<EventConnection>& out) {
    const auto* object = dynamic_cast<FakeObject*>(&source);
    const bool sinkEvents = events[0] == 0xa0 && events[15] == 0x23;
    // The attempt is logged before any refusal, so failed connections can be counted as well.
    calls.push_back(sinkEvents ? "Advise(ISWbemSinkEvents)" : "Advise(?)");
    if (adviseStatus != kS_OK) {
        return adviseStatus;
    }
    if (object == nullptr || object->TheKind() != Kind::Sink || !sinkEvents) {
        return static_cast<HResult>(0x80040200u);  // CONNECT_E_NOCONNECTION
    }
    sinks.at(object->SinkNumber()).handler = std::move(eventHandler);
    out = std::make_unique<FakeEventConnection>(*this, object->SinkNumber());
    return kS_OK;
}

bool FakeWmi::Connected() const {
    return std::any_of(sinks.begin(), sinks.end(),
                       [](const auto& sink) { return sink.second.handler != nullptr; });
}

bool FakeWmi::QueryRunning() const {
    return std::any_of(sinks.begin(), sinks.end(),
                       [](const auto& sink) { return sink.second.queryRunning; });
}

void FakeWmi::RaiseBrightnessEvent(FakeValue brightness, std::optional<std::string> instanceName) {
    const std::string instance =
        instanceName.value_or(panels.empty() ? "" : panels.back().instanceName);
    std::vector<EventHandler> listening;
    // The listeners are settled before the first handler runs. A handler may change the map
    // without disturbing this loop, but one that disconnects another sink does not spare it the
    // current event.
    for (const auto& [number, sink] : sinks) {
        if (sink.queryRunning && sink.handler) {
            listening.push_back(sink.handler);  // copies: a handler may end its own connection
        }
    }
    for (const EventHandler& run : listening) {
        calls.push_back("OnObjectReady(" + ValueText(brightness) + ")");
        // Built anew for each listener, so the event object dies at the end of the round and
        // liveObjects drops back unless the handler kept it.
        std::vector<Variant> args;
        args.push_back(Variant::Obj(
            std::make_unique<FakeObject>(*this, Kind::Event, 0, brightness, instance)));
        args.push_back(Variant::Null());  // no async context
        run(1, args);
    }
}

void FakeWmi::RaiseSinkEvent(std::int32_t dispId) {
    // Only numbers are collected, and RaiseSinkEventOn looks each one up again. A sink released or
    // disconnected by an earlier handler is therefore skipped, unlike in RaiseBrightnessEvent.
    std::vector<int> numbers;
    for (const auto& [number, sink] : sinks) {
        numbers.push_back(number);
    }
    for (const int number : numbers) {
        RaiseSinkEventOn(number, dispId);
    }
}

void FakeWmi::RaiseSinkEventOn(int sink, std::int32_t dispId) {
    const auto it = sinks.find(sink);
    if (it == sinks.end() || !it->second.handler) {
        return;
    }
    calls.push_back(std::string("SinkEvent(").append(std::to_string(dispId)).append(")"));
    std::vector<Variant> args;
    args.push_back(Variant::I4(static_cast<std::int32_t>(0x80041032u)));
    args.push_back(Variant::Null());
    args.push_back(Variant::Null());
    // Called through a copy, because the handler may end its own connection, which clears the
    // stored function while it would still be running.
    const EventHandler run = it->second.handler;
    run(dispId, args);
}

std::string FakeWmi::Message(HResult code) {
    auto it = systemMessages.find(code);
    return it == systemMessages.end() ? std::string() : it->second;
}

std::size_t FakeWmi::CountCalls(const std::string& prefix) const {
    // Matches at the start of a line only: "Create(" leaves out "CreateSink(", while "Create"
    // counts both. An empty prefix counts every line.
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
}

}  // namespace lumeno::win32::testing
