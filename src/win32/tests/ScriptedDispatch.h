#pragma once

// An automation object whose answers the test scripts: it records the arguments of each
// Invoke as it received them and counts its references.

#include "Win32Api.h"

#include <functional>
#include <string>
#include <vector>

// COM objects are released through Release, never deleted through an interface pointer, and
// COM's interfaces have no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace lumeno::win32::testing {

class ScriptedDispatch : public IDispatch {
  public:
    // Whether QueryInterface answers IDispatch (an object that only has IUnknown otherwise).
    explicit ScriptedDispatch(bool answersDispatch = true) : answersDispatch_(answersDispatch) {}
    virtual ~ScriptedDispatch() = default;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* info, UINT* argError) override;

    ULONG References() const { return references_; }

    // Scripted answers.
    DISPID idToGive = 7;
    std::function<HRESULT(DISPPARAMS&, VARIANT*, EXCEPINFO*)> onInvoke;
    IEnumVARIANT* enumerator = nullptr;  // handed out for IID_IEnumVARIANT

    // What was seen.
    std::wstring nameAsked;
    DISPID idInvoked = 0;
    WORD flagsInvoked = 0;
    bool resultRequested = false;

  private:
    bool answersDispatch_;
    ULONG references_ = 1;  // the test's own
};

// An enumerator that hands out nothing; only its identity matters.
class EmptyEnumerator : public IEnumVARIANT {
  public:
    virtual ~EmptyEnumerator() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE Next(ULONG, VARIANT*, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;
    ULONG References() const { return references_; }

  private:
    ULONG references_ = 1;
};

}  // namespace lumeno::win32::testing

#pragma GCC diagnostic pop
