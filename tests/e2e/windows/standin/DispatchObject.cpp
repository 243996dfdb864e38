/*
 * Answers late-bound calls for objects whose behaviour a subclass supplies in Call. A client first
 * gets an id from GetIDsOfNames, then passes it to Invoke, which finds the member name again, puts
 * the arguments in natural order and either raises a failure set in the config or runs Call. Both
 * outcomes go to Record as one line, built with the Describe helpers. Subclasses read arguments
 * and fill results through the remaining free functions. The object starts with one reference and
 * deletes itself when the last is released.
 */
#include "DispatchObject.h"

#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {

// Travels in the scode of a configured failure; Invoke itself then returns DISP_E_EXCEPTION.
constexpr HRESULT kWbemFailed = static_cast<HRESULT>(0x80041001u);

}  // namespace

// A negative length means zero-terminated text, whose size includes the terminator: "abc" gives 4
// bytes and one is dropped. With length 3 it gives 3 and nothing is dropped. A length of 0 yields
// an empty string.
std::string Narrow(const wchar_t* text, int length) {
    if (text == nullptr) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), size, nullptr, nullptr);
    if (length < 0 && !narrow.empty()) {
        narrow.pop_back();  // the terminating zero
    }
    return narrow;
}

// A null BSTR and an empty one are logged differently, as BSTR:null and BSTR:"", although
// automation treats them as equal. The switch compares the whole type, by-reference bit included,
// so a type not listed shows as its number.
std::string DescribeArgument(const VARIANT& value) {
    switch (V_VT(&value)) {
        case VT_BSTR:
            if (V_BSTR(&value) == nullptr) {
                return "BSTR:null";
            }
            return std::string("BSTR:\"")
                .append(Narrow(V_BSTR(&value), static_cast<int>(SysStringLen(V_BSTR(&value)))))
                .append("\"");
        case VT_I4:
            return std::string("I4:").append(std::to_string(V_I4(&value)));
        case VT_I4 | VT_BYREF:
            return std::string("I4REF:").append(std::to_string(*V_I4REF(&value)));
        case VT_DISPATCH:
            return V_DISPATCH(&value) == nullptr ? "DISPATCH:null" : "DISPATCH";
        default:
            return std::string("VT").append(std::to_string(V_VT(&value)));
    }
}

// Flags combine: a call made with DISPATCH_METHOD and DISPATCH_PROPERTYGET gives "method|get".
// Both kinds of put read "put".
std::string DescribeFlags(WORD flags) {
    std::string text;
    if ((flags & DISPATCH_METHOD) != 0) {
        text = "method";
    }
    if ((flags & DISPATCH_PROPERTYGET) != 0) {
        text += text.empty() ? "get" : "|get";
    }
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        text += text.empty() ? "put" : "|put";
    }
    return text;
}

// A null result means the caller wants none. The old content is overwritten without being freed,
// so result must be initialised first, as Invoke does; the new BSTR is the caller's to free.
void SetText(VARIANT* result, const std::string& text) {
    if (result != nullptr) {
        const std::wstring wide(text.begin(), text.end());
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = SysAllocString(wide.c_str());
    }
}

void SetLevel(VARIANT* result, const std::string& level) {
    if (result == nullptr) {
        return;
    }
    char* end = nullptr;
    const long number = std::strtol(level.c_str(), &end, 10);
    // The whole text must be a number: "70" becomes a byte, "300" a VT_I4, and "70%" stays text.
    // The empty check is needed because strtol stops at the terminator there too, which would pass
    // for 0.
    if (level.empty() || *end != '\0') {
        SetText(result, level);
    } else if (number >= 0 && number <= 255) {
        V_VT(result) = VT_UI1;
        V_UI1(result) = static_cast<BYTE>(number);
    } else {
        V_VT(result) = VT_I4;
        V_I4(result) = number;
    }
}

// A null BSTR counts as text and gives an empty string, since SysStringLen returns 0 for it. For
// other types text is left as it was.
bool ArgumentText(const VARIANT* value, std::string& text) {
    if (V_VT(value) == VT_BSTR) {
        text = Narrow(V_BSTR(value), static_cast<int>(SysStringLen(V_BSTR(value))));
        return true;
    }
    if (V_VT(value) == (VT_BSTR | VT_BYREF)) {
        text = Narrow(*V_BSTRREF(value), static_cast<int>(SysStringLen(*V_BSTRREF(value))));
        return true;
    }
    return false;
}

// Converts into a separate VARIANT, so the caller's argument keeps its type. Text such as "70" is
// accepted too. A VT_I4 owns nothing, so converted needs no clearing.
bool ArgumentInteger(const VARIANT* value, long& number) {
    VARIANT converted;
    VariantInit(&converted);
    // VariantChangeType follows VT_BYREF itself.
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_I4))) {
        return false;
    }
    number = V_I4(&converted);
    return true;
}

// Whoever passed excepInfo must free its strings. Without a description both strings stay null,
// and with a null excepInfo only the return code tells of the failure.
HRESULT RaiseException(EXCEPINFO* excepInfo, HRESULT scode, const std::string& description) {
    if (excepInfo != nullptr) {
        *excepInfo = EXCEPINFO{};
        excepInfo->scode = scode;
        if (!description.empty()) {
            const std::wstring wide(description.begin(), description.end());
            excepInfo->bstrDescription = SysAllocString(wide.c_str());
            excepInfo->bstrSource = SysAllocString(L"SWbemServicesEx");
        }
    }
    return DISP_E_EXCEPTION;
}

HRESULT DispatchObject::QueryInterface(REFIID riid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG DispatchObject::AddRef() {
    return ++references_;
}

ULONG DispatchObject::Release() {
    // Kept in a local because references_ is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

// Only names[0] can be a member; further names would be parameter names, and none are known here.
// With count 2 and a known member, ids[0] is filled but the call still returns DISP_E_UNKNOWNNAME.
HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    if (count == 0) {
        return DISP_E_UNKNOWNNAME;
    }
    const std::string name = Narrow(names[0]);
    for (const auto& [member, id] : members_) {
        // Automation names ignore case, so "cancel" finds "Cancel".
        if (_stricmp(member.c_str(), name.c_str()) == 0) {
            ids[0] = id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
    const std::string* member = nullptr;
    for (const auto& entry : members_) {
        if (entry.second == id) {
            member = &entry.first;
        }
    }
    if (member == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (argErr != nullptr) {
        *argErr = 0;
    }
    // Pointers into the caller's array, not copies; they are valid only during this call.
    std::vector<VARIANT*> args;
    // Appended: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
    std::string line = *member;
    line.append(" ").append(DescribeFlags(flags));
    if (params != nullptr) {
        if (params->cNamedArgs != 0) {
            line.append(" named-args:").append(std::to_string(params->cNamedArgs));
        }
        // Undoes the reversed order of DISPPARAMS: with two arguments i runs 1, 0. Testing before
        // the decrement keeps the unsigned index from wrapping when there are none.
        for (UINT i = params->cArgs; i-- > 0;) {
            args.push_back(&params->rgvarg[i]);
            line.append(" ").append(DescribeArgument(params->rgvarg[i]));
        }
    }
    // Leaves VT_EMPTY for a member that sets no result, and gives SetText and SetLevel a VARIANT
    // they may overwrite.
    if (result != nullptr) {
        VariantInit(result);
    }
    BeforeCall(*member);
    const Config config = LoadConfig();
    // A configured failure returns before Call, so the member has no effect.
    if (const Failure* failure = config.FailureFor(*member)) {
        Record(line.append(" -> DISP_E_EXCEPTION \"").append(failure->description).append("\""));
        return RaiseException(excepInfo, kWbemFailed, failure->description);
    }
    std::string shown;
    const HRESULT status = Call(*member, args, result, excepInfo, shown);
    char code[16];
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(status));
    // Written after Call has returned, so lines logged inside it come first: a sink's OnCompleted
    // lines precede the line of the Cancel that caused them. Success shows the result text or
    // "ok", failure the status in hex.
    Record(line.append(" -> ").append(SUCCEEDED(status) ? (shown.empty() ? "ok" : shown) : code));
    return status;
}

}  // namespace standin
