// The DLL's COM entry points: two classes, the locator and the event sink, each created through
// a class factory.

#include <windows.h>

#include <atomic>

#include "EventSink.h"
#include "WmiObjects.h"

namespace {

// {6C0D2A41-5E3B-4F7C-9A1D-2B8E4C7F0A53}, registered for "WbemScripting.SWbemLocator".
constexpr CLSID kLocatorClsid = {
    0x6c0d2a41, 0x5e3b, 0x4f7c, {0x9a, 0x1d, 0x2b, 0x8e, 0x4c, 0x7f, 0x0a, 0x53}};
// {6C0D2A42-5E3B-4F7C-9A1D-2B8E4C7F0A53}, registered for "WbemScripting.SWbemSink".
constexpr CLSID kSinkClsid = {
    0x6c0d2a42, 0x5e3b, 0x4f7c, {0x9a, 0x1d, 0x2b, 0x8e, 0x4c, 0x7f, 0x0a, 0x53}};

std::atomic<long> liveLocks{0};

class Factory : public IClassFactory {
  public:
    using Create = IDispatch* (*)();
    explicit Factory(Create create) : create_(create) {}
    virtual ~Factory() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // A static object: references are not counted.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        *out = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        IDispatch* object = create_();
        const HRESULT status = object->QueryInterface(riid, out);
        object->Release();
        return status;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        liveLocks += lock ? 1 : -1;
        return S_OK;
    }

  private:
    Create create_;
};

Factory locatorFactory(&standin::NewLocator);
Factory sinkFactory(&standin::NewSink);

}  // namespace

extern "C" HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
    if (IsEqualCLSID(clsid, kLocatorClsid)) {
        return locatorFactory.QueryInterface(riid, out);
    }
    if (IsEqualCLSID(clsid, kSinkClsid)) {
        return sinkFactory.QueryInterface(riid, out);
    }
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Never unloaded: objects handed out are not counted, and the DLL holds no state worth freeing.
extern "C" HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    return S_FALSE;
}
