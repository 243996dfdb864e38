/*
 * Carries automation requests from the program's own types to COM and back, converting names,
 * arguments and class ids on the way in, results and exception reports on the way out. A class id
 * from CLSIDFromProgID goes to CoCreateInstance, whose object then turns a name into an id with
 * GetIDsOfNames for use in Invoke. COM failures travel as the returned HRESULT. References, BSTRs
 * and VARIANTs sit in owner objects, so every return path releases them.
 */
#include "ComRuntime.h"

#include <cstring>

#include "Text.h"
#include "VariantConversion.h"

namespace lumeno::win32 {

std::unique_ptr<Dispatch> WrapDispatch(IDispatch* dispatch) {
    // The ComPtr constructor takes over a reference without adding one, so this AddRef supplies it
    // and the caller keeps its own.
    dispatch->AddRef();
    return std::make_unique<ComDispatch>(ComPtr<IDispatch>(dispatch));
}

// QueryInterface already adds a reference to the pointer it hands out, so only the fallback, which
// stores the caller's pointer itself, needs AddRef.
std::unique_ptr<Dispatch> WrapUnknown(IUnknown* unknown) {
    ComPtr<IDispatch> dispatch;
    if (SUCCEEDED(
            unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Put()))) &&
        dispatch) {
        return std::make_unique<ComDispatch>(std::move(dispatch));
    }
    unknown->AddRef();
    return std::make_unique<ComDispatch>(ComPtr<IUnknown>(unknown));
}

// Each constructor fills one of the two pointers. IDispatch derives from IUnknown, so either kind
// can be queried for IEnumVARIANT.
IUnknown* ComDispatch::Unknown() const {
    return dispatch_ ? static_cast<IUnknown*>(dispatch_.Get()) : unknown_.Get();
}

IDispatch* DispatchOf(Dispatch* object) {
    auto* com = dynamic_cast<ComDispatch*>(object);
    return com != nullptr ? com->Get() : nullptr;
}

HResult ExceptionCode(const EXCEPINFO& info) {
    if (info.scode != 0) {
        return info.scode;
    }
    // With scode 0, a wCode of 5 becomes 0x80040000 + 0x200 + 5 = 0x80040205. When both fields are
    // 0 the result is 0.
    if (info.wCode != 0) {
        // The automation convention for application-defined codes: 0x80040200 upwards.
        return static_cast<HResult>(
            MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200u + info.wCode));
    }
    return 0;
}

HResult ComDispatch::GetIDsOfNames(std::string_view name, std::int32_t& dispId) {
    if (!dispatch_) {
        return E_NOINTERFACE;
    }
    std::wstring wide = AnsiToWide(std::string(name));
    // COM wants a writable string pointer, hence the local wide copy, which has to outlive the
    // call.
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT status = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    dispId = id;
    return status;
}

HResult ComDispatch::Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                            Variant* result, ExcepInfo& excepInfo) {
    if (!dispatch_) {
        return E_NOINTERFACE;
    }
    // COM takes the arguments last to first.
    std::vector<VariantValue> values(args.size());
    // With three arguments, args[0] lands in values[2] and args[2] in values[0].
    for (std::size_t i = 0; i < args.size(); ++i) {
        ToVariantArg(args[i], values[args.size() - 1 - i]);
    }
    std::vector<VARIANTARG> raw(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        raw[i] = values[i].Get();  // a shallow copy: the owners in values free them
    }
    DISPPARAMS params{};
    params.rgvarg = raw.empty() ? nullptr : raw.data();
    params.cArgs = static_cast<UINT>(raw.size());

    VariantValue returned;
    ExcepInfoValue info;
    UINT argError = 0;
    const HRESULT status =
        dispatch_->Invoke(dispId, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                          result != nullptr ? &returned.Get() : nullptr, &info.Get(), &argError);
    if (status == DISP_E_EXCEPTION) {
        EXCEPINFO& e = info.Get();
        // A server may postpone filling in the report, so its callback has to run before any field
        // is read.
        if (e.pfnDeferredFillIn != nullptr) {
            e.pfnDeferredFillIn(&e);
        }
        excepInfo.scode = ExceptionCode(e);
        excepInfo.source = BstrToAnsi(e.bstrSource);
        excepInfo.description = BstrToAnsi(e.bstrDescription);
        excepInfo.helpFile = BstrToAnsi(e.bstrHelpFile);
        excepInfo.helpContext = e.dwHelpContext;
    }
    // On failure *result keeps its old value. A null result means the caller wants none, and COM
    // was then given a null pointer too.
    if (SUCCEEDED(status) && result != nullptr) {
        *result = FromVariant(returned.Get());
    }
    return status;
}

HResult ComDispatch::QueryEnumVariant(std::unique_ptr<EnumVariant>& out) {
    ComPtr<IEnumVARIANT> enumerator;
    const HRESULT status =
        Unknown()->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.Put()));
    if (SUCCEEDED(status) && enumerator) {
        out = std::make_unique<ComEnumVariant>(std::move(enumerator));
    }
    return status;
}

HResult ComEnumVariant::Next(Variant& element) {
    VariantValue value;
    ULONG fetched = 0;
    const HRESULT status = enumerator_->Next(1, &value.Get(), &fetched);
    // S_FALSE marks the end of the enumeration and would pass SUCCEEDED, so the test is for S_OK
    // exactly; otherwise element stays as it was.
    if (status == S_OK) {
        element = FromVariant(value.Get());
    }
    return status;
}

HResult ComRuntimeWin32::CLSIDFromProgID(std::string_view progId, ClassId& clsid) {
    const std::wstring wide = AnsiToWide(std::string(progId));
    CLSID id{};
    const HRESULT status = ::CLSIDFromProgID(wide.c_str(), &id);
    static_assert(sizeof id == sizeof clsid);
    std::memcpy(clsid.data(), &id, sizeof id);
    return status;
}

HResult ComRuntimeWin32::CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                                          std::unique_ptr<Dispatch>& out) {
    CLSID id{};
    std::memcpy(&id, clsid.data(), sizeof id);
    ComPtr<IDispatch> dispatch;
    const HRESULT status = ::CoCreateInstance(id, nullptr, clsContext, IID_IDispatch,
                                              reinterpret_cast<void**>(dispatch.Put()));
    if (SUCCEEDED(status) && dispatch) {
        out = std::make_unique<ComDispatch>(std::move(dispatch));
    }
    return status;
}

HResult ComRuntimeWin32::Advise(Dispatch& source, const InterfaceId& events, EventHandler handler,
                                std::unique_ptr<EventConnection>& out) {
    IID id{};
    static_assert(sizeof id == sizeof events);
    // InterfaceId is held as plain bytes, so it is copied into a real IID; the assertion above
    // keeps the two sizes equal.
    std::memcpy(&id, events.data(), sizeof id);
    return AdviseEvents(DispatchOf(&source), id, std::move(handler), eventEntry_, out);
}

std::string ComRuntimeWin32::Message(HResult code) {
    char buffer[257] = {};
    // No insert arguments are passed, so IGNORE_INSERTS keeps placeholders such as %1 as text. A
    // code the system has no message for gives length 0 and so an empty string.
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer,
                       sizeof buffer - 1, nullptr);
    return std::string(buffer, length);
}

}  // namespace lumeno::win32
