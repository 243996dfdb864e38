// A small automation client that makes the same late-bound calls as the program, so that the
// stand-in can be checked on its own:  probe read  |  probe set <level>
// Prints one line: the level, "ok", or "error <hex status> <description>".

#include <windows.h>
// after windows.h, which it needs
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Thrown by Call and Connect and caught in main, which prints status in hex, then description, and
// exits with 1.
struct Failure {
    HRESULT status;
    std::string description;
};

// With length -1 the size counts the terminating zero, so "abc" gives 4 and the string is made 3
// long. The second conversion still writes 4 bytes; the last one lands on the string's own
// terminator.
std::string Narrow(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

// The caller owns the BSTR. Here Str puts it into a VARIANT, and Call frees it with the other
// arguments.
BSTR Wide(const std::string& text) {
    if (text.empty()) {
        return nullptr;  // an empty text goes out as a null string, as the program sends it
    }
    const std::wstring wide(text.begin(), text.end());
    return SysAllocString(wide.c_str());
}

// Calls member by name; args in natural order. Throws Failure.
VARIANT Call(IDispatch* object, const wchar_t* member, std::vector<VARIANT> args, WORD flags) {
    // Late binding takes two steps: the name is turned into an id, then the id is invoked. Call
    // takes over args and clears them once Invoke returns, so callers must not clear them again.
    // The returned VARIANT belongs to the caller.
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT status = object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(status)) {
        throw Failure{status, "unknown name"};
    }
    // DISPPARAMS wants the last argument first: {I4(0), byRef} goes out as byRef, I4(0). The
    // copies share their BSTR pointers with args, so only one of the two vectors may be cleared.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info{};
    status =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &info, nullptr);
    // Comes before the status checks, so that a failed Invoke frees the arguments too. A VT_BYREF
    // argument does not own what it points to, and that stays untouched.
    for (VARIANT& arg : args) {
        VariantClear(&arg);
    }
    // DISP_E_EXCEPTION only says that info was filled in; the object's own error is in scode. The
    // three strings are the caller's to free, after Narrow has copied the description.
    if (status == DISP_E_EXCEPTION) {
        Failure failure{info.scode, Narrow(info.bstrDescription)};
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
        throw failure;
    }
    if (FAILED(status)) {
        throw Failure{status, ""};
    }
    return result;
}

VARIANT Str(const std::string& text) {
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = Wide(text);
    return value;
}

VARIANT I4(LONG number) {
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_I4;
    V_I4(&value) = number;
    return value;
}

// Returns a counted reference that the caller must Release. The services VARIANT is deliberately
// left uncleared, since its reference is the one handed out.
IDispatch* Connect() {
    CLSID clsid;
    HRESULT status = CLSIDFromProgID(L"WbemScripting.SWbemLocator", &clsid);
    if (FAILED(status)) {
        throw Failure{status, "CLSIDFromProgID"};
    }
    IDispatch* locator = nullptr;
    status = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IDispatch, reinterpret_cast<void**>(&locator));
    if (FAILED(status)) {
        throw Failure{status, "CoCreateInstance"};
    }
    VARIANT services =
        Call(locator, L"ConnectServer", {Str("localhost"), Str("root\\WMI"), Str(""), Str("")},
             DISPATCH_METHOD);
    locator->Release();
    return V_DISPATCH(&services);
}

// The text of a property of the last instance enumerated.
std::string ReadLast(const wchar_t* property) {
    IDispatch* services = Connect();
    VARIANT set =
        Call(services, L"ExecQuery",
             {Str("SELECT * FROM WmiMonitorBrightness"), Str("WQL"), I4(32)}, DISPATCH_METHOD);
    // Both flags are passed because a late-bound caller does not know whether the member is a
    // method or a property.
    VARIANT newEnum =
        Call(V_DISPATCH(&set), L"_NewEnum", {}, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    IEnumVARIANT* enumerator = nullptr;
    // _NewEnum yields a plain IUnknown. The queried interface carries a reference of its own,
    // released apart from newEnum.
    V_UNKNOWN(&newEnum)->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator));
    // Stays "none" when the query has no instances; main tests for this word before it builds a
    // path.
    std::string text = "none";
    VARIANT element;
    VariantInit(&element);
    ULONG fetched = 0;
    while (enumerator->Next(1, &element, &fetched) == S_OK) {
        VARIANT value =
            Call(V_DISPATCH(&element), property, {}, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
        // Converts in place, so a numeric level of 70 becomes the text "70" and one reader serves
        // both properties.
        VariantChangeType(&value, &value, 0, VT_BSTR);
        text = Narrow(V_BSTR(&value));
        VariantClear(&value);
        // Next overwrites element without releasing what it held, so it must be emptied on each
        // pass.
        VariantClear(&element);
    }
    enumerator->Release();
    VariantClear(&newEnum);
    VariantClear(&set);
    services->Release();
    return text;
}

void SetForPath(const std::string& path, LONG level) {
    IDispatch* services = Connect();
    VARIANT methods = Call(services, L"Get", {Str(path)}, DISPATCH_METHOD);
    // byRef points at this local, which therefore has to live until Call has returned.
    LONG copy = level;
    VARIANT byRef;
    VariantInit(&byRef);
    V_VT(&byRef) = VT_I4 | VT_BYREF;
    V_I4REF(&byRef) = &copy;
    VARIANT result =
        Call(V_DISPATCH(&methods), L"WmiSetBrightness", {I4(0), byRef}, DISPATCH_METHOD);
    VariantClear(&result);
    VariantClear(&methods);
    services->Release();
}

// Inside the quoted key of a WMI object path a backslash is an escape character, so A\B must be
// written A\\B.
std::string Escape(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        escaped += c;
        if (c == '\\') {
            escaped += '\\';
        }
    }
    return escaped;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::puts("usage: probe read | set <level>");
        return 2;
    }
    const std::string command = argv[1];
    // Has to precede the first COM call on this thread; CoUninitialize at the end balances it.
    CoInitialize(nullptr);
    int code = 0;
    try {
        if (command == "read") {
            std::puts(ReadLast(L"CurrentBrightness").c_str());
        } else if (command == "set" && argc > 2) {
            const std::string name = ReadLast(L"InstanceName");
            SetForPath("WmiMonitorBrightnessMethods.InstanceName=\"" +
                           Escape(name == "none" ? "" : name) + "\"",
                       std::atol(argv[2]));
            std::puts("ok");
        } else {
            // Also reached by "set" without a level.
            std::puts("unknown command");
            code = 2;
        }
    } catch (const Failure& failure) {
        std::printf("error %08lX %s\n", static_cast<unsigned long>(failure.status),
                    failure.description.c_str());
        code = 1;
    }
    std::fflush(stdout);
    CoUninitialize();
    return code;
}
