// Events across the COM boundary: connecting to an object's connection point, each event's
// arguments in natural order, errors kept on our side, and nothing after the connection ends.

#include <gtest/gtest.h>

#include <ocidl.h>
#include <olectl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ComEvents.h"
#include "app/ErrorReport.h"

// COM objects are released through Release, never deleted through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace lumeno::win32 {
namespace {

// Follows an event from a raw COM call to a C++ handler. AdviseEvents is given SourceObject, which
// passes interface requests on to ScriptedSource, and the source stores the sink that connects.
// Raise then calls that sink as a server would, and the call runs through the fixture's entry to
// the handler. The source keeps its reference after the connection ends, which makes late calls
// possible.
constexpr IID kEvents = {0x75718ca0, 0xf029, 0x11d1, {0xa1, 0xac, 0, 0xc0, 0x4f, 0xb6, 0xc2, 0x23}};

// An event source with one connection point; it keeps the advised object, as a server does,
// so that the test can call it after the connection has ended.
class ScriptedSource : public IConnectionPointContainer, public IConnectionPoint {
  public:
    // Gives back the reference taken in Advise; without this the sink would never be freed.
    virtual ~ScriptedSource() { Drop(); }

    HRESULT findStatus = S_OK;
    std::vector<std::string> calls;
    // Null until Advise succeeds, then an owned reference.
    IDispatch* client = nullptr;

    // Can run more than once, because the pointer is cleared after the release.
    void Drop() {
        if (client != nullptr) {
            client->Release();
            client = nullptr;
        }
    }
    // Raises the event with these arguments, given in COM's order (last first).
    HRESULT Raise(DISPID id, std::vector<VARIANT> comOrder) {
        // Needs an earlier successful Advise, as client is called unchecked. No named arguments
        // are passed, and an empty vector gives a count of 0.
        DISPPARAMS params{comOrder.data(), nullptr, static_cast<UINT>(comOrder.size()), 0};
        const HRESULT status = client->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                              &params, nullptr, nullptr, nullptr);
        // Arguments stay the caller's property in COM, so they are cleared here and must not be
        // freed by the sink.
        for (VARIANT& v : comOrder) {
            VariantClear(&v);
        }
        return status;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // Both bases derive from IUnknown, so one of them has to be chosen for it. The connection
        // point is not offered here; it is reached through FindConnectionPoint.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPointContainer)) {
            *out = static_cast<IConnectionPointContainer*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The source lives in the fixture and is not counted: the fixed numbers keep callers content,
    // and Release destroys nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
        // Records whether the caller asked for the expected event interface or for another one.
        calls.push_back(IsEqualIID(iid, kEvents) ? "find events" : "find other");
        *out = SUCCEEDED(findStatus) ? static_cast<IConnectionPoint*>(this) : nullptr;
        // A test sets findStatus to a failure to play an object without this connection point; the
        // pointer given out is then null.
        return findStatus;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        *iid = kEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    GetConnectionPointContainer(IConnectionPointContainer** out) override {
        *out = this;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        // As a connection point must: the sink is asked for the outgoing interface.
        if (FAILED(sink->QueryInterface(kEvents, reinterpret_cast<void**>(&client)))) {
            return CONNECT_E_CANNOTCONNECT;
        }
        // Reached only when the sink has answered for the interface; client then holds the
        // reference that QueryInterface added.
        calls.push_back("advise");
        *cookie = 7;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        // The cookie in the text shows that the 7 given out by Advise came back. client is
        // deliberately left alone, so an event can still be raised afterwards.
        calls.push_back("unadvise " + std::to_string(cookie));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
};

// The source seen as the automation object the program holds.
class SourceObject : public IDispatch {
  public:
    explicit SourceObject(ScriptedSource& source) : source_(source) {}
    virtual ~SourceObject() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // A request for the connection point container leads straight to the source, which is how
        // connecting gets from the automation object to its events.
        return source_.QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        // Connecting succeeds without the automation calls, so they have nothing to do here.
        return E_NOTIMPL;
    }

  private:
    ScriptedSource& source_;
};

class RecordingBoxes : public MessageBoxes {
  public:
    std::vector<std::string> shown;
    // Only the text is kept; the caption is not checked in these tests.
    void ShowError(const std::string&, const std::string& text) override { shown.push_back(text); }
};

VARIANT I4(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// Members are declared in the order they depend on each other: object refers to source, and report
// to boxes. The connections are locals of the tests, so they end while the source still exists.
struct Events : ::testing::Test {
    ScriptedSource source;
    SourceObject object{source};
    RecordingBoxes boxes;
    ErrorReport report{boxes, "Lumeno Tray"};
    int entered = 0;
    // As the form enters: through the report, then whatever follows an event.
    EventEntry entry = [this](const std::function<void()>& handler) {
        // Guard keeps the handler's exception from leaving, so the count below goes up after a
        // failed handler too.
        report.Guard(handler);
        ++entered;
    };
};

TEST_F(Events, EachEventReachesTheHandlerWithItsArgumentsInNaturalOrder) {
    std::vector<std::pair<std::int32_t, std::vector<std::int64_t>>> seen;
    std::unique_ptr<EventConnection> connection;
    ASSERT_EQ(AdviseEvents(
                  &object, kEvents,
                  [&](std::int32_t id, std::vector<Variant>& args) {
                      // The integers are copied out so that the check after the call does not
                      // depend on args.
                      std::vector<std::int64_t> values;
                      for (const Variant& arg : args) {
                          values.push_back(arg.integer);
                      }
                      seen.emplace_back(id, values);
                  },
                  entry, connection),
              S_OK);
    ASSERT_TRUE(connection);
    EXPECT_EQ(source.calls, (std::vector<std::string>{"find events", "advise"}));
    // Given last first, as COM wants it: the handler must see 1 and then 2.
    EXPECT_EQ(source.Raise(1, {I4(2), I4(1)}), S_OK);
    EXPECT_EQ(source.Raise(2, {}), S_OK);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_EQ(seen[0].second, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(seen[1].first, 2);
    EXPECT_TRUE(seen[1].second.empty());
    EXPECT_EQ(entered, 2);
}

TEST_F(Events, AnErrorInTheHandlerGoesToTheReportAndNotBackIntoCom) {
    std::unique_ptr<EventConnection> connection;
    AdviseEvents(
        &object, kEvents,
        [](std::int32_t, std::vector<Variant>&) { throw std::runtime_error("Event failed"); },
        entry, connection);
    // The handler throws, yet the source gets S_OK: no exception may cross a COM call, and the
    // error is shown in a box instead.
    EXPECT_EQ(source.Raise(1, {}), S_OK);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Event failed."});
}

TEST_F(Events, NothingReachesTheHandlerOnceTheConnectionHasGone) {
    int handled = 0;
    std::unique_ptr<EventConnection> connection;
    AdviseEvents(
        &object, kEvents, [&](std::int32_t, std::vector<Variant>&) { ++handled; }, entry,
        connection);
    // Destroying the connection is what ends it: Unadvise is called with the cookie from Advise.
    connection.reset();
    EXPECT_EQ(source.calls.back(), "unadvise 7");
    // The sink still exists through the source's reference, so the call is answered with S_OK but
    // goes no further.
    EXPECT_EQ(source.Raise(1, {}), S_OK);  // a call already on its way when it ended
    EXPECT_EQ(handled, 0);
    // Not even the entry is run, so whatever the form does after an event does not happen either.
    EXPECT_EQ(entered, 0);
}

TEST_F(Events, AnObjectWithoutThatConnectionPointGivesItsStatusAndNoConnection) {
    // The failure has to come back as it is, with connection left empty.
    source.findStatus = CONNECT_E_NOCONNECTION;
    std::unique_ptr<EventConnection> connection;
    EXPECT_EQ(AdviseEvents(
                  &object, kEvents, [](std::int32_t, std::vector<Variant>&) {}, entry, connection),
              CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(connection);
    // A null object is answered with a status as well, so the caller can treat it like an object
    // that has no events.
    EXPECT_EQ(AdviseEvents(
                  nullptr, kEvents, [](std::int32_t, std::vector<Variant>&) {}, entry, connection),
              E_NOINTERFACE);
    EXPECT_FALSE(connection);
}

}  // namespace
}  // namespace lumeno::win32

#pragma GCC diagnostic pop
