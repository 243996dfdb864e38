/*
 * Answers COM calls from fields a test sets beforehand and keeps what the caller asked for the
 * test to check. Each new call overwrites the last record, so the fields show only the latest one.
 */
#include "ScriptedDispatch.h"

namespace lumeno::win32::testing {

HRESULT ScriptedDispatch::QueryInterface(REFIID iid, void** out) {
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || (answersDispatch_ && IsEqualIID(iid, IID_IDispatch))) {
        *out = static_cast<IDispatch*>(this);
    } else if (IsEqualIID(iid, IID_IEnumVARIANT) && enumerator != nullptr) {
        *out = enumerator;
    } else {
        return E_NOINTERFACE;
    }
    // The reference goes to whichever object is handed out, so giving out the enumerator raises
    // its count, not this one's.
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
}

HRESULT ScriptedDispatch::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT ScriptedDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT ScriptedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // A call that also asks for argument names is refused before anything is recorded.
    if (count != 1) {
        return E_INVALIDARG;
    }
    nameAsked = names[0];
    ids[0] = idToGive;
    return S_OK;
}

HRESULT ScriptedDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* info, UINT*) {
    idInvoked = id;
    flagsInvoked = flags;
    resultRequested = result != nullptr;
    // Without a script the call succeeds and leaves result untouched.
    return onInvoke ? onInvoke(*params, result, info) : S_OK;
}

HRESULT EmptyEnumerator::QueryInterface(REFIID iid, void** out) {
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumVARIANT)) {
        *out = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT EmptyEnumerator::Next(ULONG, VARIANT*, ULONG* fetched) {
    if (fetched != nullptr) {
        *fetched = 0;
    }
    // S_FALSE means fewer items than requested, which ends a caller's loop at once.
    return S_FALSE;
}

HRESULT EmptyEnumerator::Clone(IEnumVARIANT** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

}  // namespace lumeno::win32::testing
