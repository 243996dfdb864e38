// The COM boundary: how the core's arguments reach an automation object, how its results and
// exception reports come back, and who holds which reference.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComRuntime.h"
#include "ScriptedDispatch.h"

namespace lumeno::win32 {
namespace {

using testing::EmptyEnumerator;
using testing::ScriptedDispatch;

// A ComDispatch over the scripted object, holding a reference of its own.
std::unique_ptr<ComDispatch> Wrap(ScriptedDispatch& object) {
    // The smart pointer takes over a reference and adds none, so one is added for it here. Without
    // this, releasing the wrapper would take away the reference the test itself holds on its local
    // object.
    object.AddRef();
    return std::make_unique<ComDispatch>(ComPtr<IDispatch>(&object));
}

// A copy of what one VARIANT held during the call. The argument array is only lent to the callee,
// so the text is copied out and checked after Invoke has returned.
struct SeenArgument {
    VARTYPE type;
    std::wstring text;  // VT_BSTR
    // Tells a null BSTR from an allocated empty one; text is empty for both.
    bool nullText = false;
    LONG integer = 0;  // VT_I4, VT_BOOL
    // The address itself is kept, so the test can check that it is the caller's integer and not a
    // temporary.
    LONG* reference = nullptr;
};

// The six arguments are built in natural order and COM receives them reversed: seen[0] is the Null
// pushed last, and seen[5] is the "root\WMI" pushed first.
TEST(ComDispatchInvoke, HandsArgumentsOverLastToFirstWithTheirComTypes) {
    ScriptedDispatch object;
    std::vector<SeenArgument> seen;
    // Starts at a value the call should not give, so the later check for 0 also proves that the
    // callback ran.
    UINT named = 99;
    object.onInvoke = [&](DISPPARAMS& params, VARIANT*, EXCEPINFO*) {
        named = params.cNamedArgs;
        for (UINT i = 0; i < params.cArgs; ++i) {
            const VARIANT& v = params.rgvarg[i];
            SeenArgument argument{v.vt, {}, false, 0, nullptr};
            if (v.vt == VT_BSTR) {
                argument.nullText = v.bstrVal == nullptr;
                // A null BSTR is a valid empty string in COM, but a std::wstring must not be built
                // from a null pointer.
                argument.text = v.bstrVal != nullptr ? v.bstrVal : L"";
            } else if (v.vt == VT_I4) {
                argument.integer = v.lVal;
            } else if (v.vt == VT_BOOL) {
                argument.integer = v.boolVal;
            } else if (v.vt == (VT_I4 | VT_BYREF)) {
                // The type is compared whole, flag included: VT_I4 alone was handled above, where
                // the value lies in the VARIANT itself and not behind a pointer.
                argument.reference = v.plVal;
                *v.plVal = 77;  // the server writes through the reference
            }
            seen.push_back(argument);
        }
        return S_OK;
    };
    std::int32_t level = 40;
    std::vector<Variant> args;
    args.push_back(Variant::Str("root\\WMI"));
    args.push_back(Variant::Str(""));
    args.push_back(Variant::I4(32));
    args.push_back(Variant::RefI4(level));
    args.push_back(Variant::Bool(true));
    args.push_back(Variant::Null());
    ExcepInfo info;
    const auto dispatch = Wrap(object);

    // No result is asked for here, and the object must see that too: resultRequested is checked
    // below.
    ASSERT_EQ(dispatch->Invoke(5, kDispatchMethod, args, nullptr, info), S_OK);

    EXPECT_EQ(object.idInvoked, 5);
    EXPECT_EQ(object.flagsInvoked, DISPATCH_METHOD);
    EXPECT_FALSE(object.resultRequested);
    EXPECT_EQ(named, 0u);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].type, VT_NULL);
    EXPECT_EQ(seen[1].type, VT_BOOL);
    // A COM boolean holds VARIANT_TRUE, which is -1, and not the 1 of a C++ bool.
    EXPECT_EQ(seen[1].integer, VARIANT_TRUE);
    EXPECT_EQ(seen[2].type, VT_I4 | VT_BYREF);
    // LONG and std::int32_t are both 32 bits wide but are different types on Windows, hence the
    // cast to compare the addresses.
    EXPECT_EQ(seen[2].reference, reinterpret_cast<LONG*>(&level));
    EXPECT_EQ(seen[3].type, VT_I4);
    EXPECT_EQ(seen[3].integer, 32);
    EXPECT_EQ(seen[4].type, VT_BSTR);
    EXPECT_TRUE(seen[4].nullText) << "empty text goes out as a null string";
    EXPECT_EQ(seen[5].type, VT_BSTR);
    EXPECT_EQ(seen[5].text, L"root\\WMI");
    EXPECT_EQ(level, 77) << "the by-reference argument is the caller's own integer";
}

TEST(ComDispatchInvoke, LooksMembersUpByTheirWideName) {
    ScriptedDispatch object;
    object.idToGive = 42;
    const auto dispatch = Wrap(object);
    // Starts at 0, so the 42 checked below can only have come from the object.
    std::int32_t id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames("CurrentBrightness", id), S_OK);
    EXPECT_EQ(object.nameAsked, L"CurrentBrightness");
    EXPECT_EQ(id, 42);
}

// One VARIANT as a server might fill it, and the Variant expected from it. Both integer and text
// are compared in each case, so the field that a type does not use must still be 0 or empty.
struct ResultCase {
    const char* name;
    std::function<void(VARIANT&)> fill;
    VarType type;
    std::int64_t integer;
    std::string text;
};

TEST(ComDispatchInvoke, ConvertsEveryKindOfResult) {
    // Static, so that the lambda below can take its address without a capture and the pointer
    // stays valid for the whole test.
    static LONG referenced = 55;
    const std::vector<ResultCase> cases = {
        {"I1",
         [](VARIANT& v) {
             v.vt = VT_I1;
             v.cVal = -5;
         },
         VarType::Integer, -5, ""},
        {"UI1",
         [](VARIANT& v) {
             v.vt = VT_UI1;
             // Above 127 on purpose: read as a signed byte, 200 would come out as -56.
             v.bVal = 200;
         },
         VarType::Integer, 200, ""},
        {"I2",
         [](VARIANT& v) {
             v.vt = VT_I2;
             v.iVal = -300;
         },
         VarType::Integer, -300, ""},
        {"UI2",
         [](VARIANT& v) {
             v.vt = VT_UI2;
             // Read as a signed 16-bit number, this would come out as -1.
             v.uiVal = 65535;
         },
         VarType::Integer, 65535, ""},
        {"I4",
         [](VARIANT& v) {
             v.vt = VT_I4;
             v.lVal = -7;
         },
         VarType::Integer, -7, ""},
        {"UI4",
         [](VARIANT& v) {
             v.vt = VT_UI4;
             // Does not fit a signed 32-bit integer, where it would turn into -294967296; the
             // core's integer therefore has to be 64 bits wide.
             v.ulVal = 4000000000u;
         },
         VarType::Integer, 4000000000, ""},
        {"I8",
         [](VARIANT& v) {
             v.vt = VT_I8;
             v.llVal = -50000000000;
         },
         VarType::Integer, -50000000000, ""},
        {"UI8",
         [](VARIANT& v) {
             v.vt = VT_UI8;
             v.ullVal = 1ull << 40;
         },
         VarType::Integer, std::int64_t{1} << 40, ""},
        {"INT",
         [](VARIANT& v) {
             v.vt = VT_INT;
             v.intVal = 9;
         },
         VarType::Integer, 9, ""},
        {"UINT",
         [](VARIANT& v) {
             v.vt = VT_UINT;
             v.uintVal = 10;
         },
         VarType::Integer, 10, ""},
        {"I4 by reference",
         [](VARIANT& v) {
             v.vt = VT_I4 | VT_BYREF;
             // The VARIANT holds only the address, so the conversion has to read the 55 through
             // it.
             v.plVal = &referenced;
         },
         VarType::Integer, 55, ""},
        {"BSTR",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             // The string belongs to the result from here on, and the side that made the call has
             // to free it.
             v.bstrVal = SysAllocString(L"DISPLAY\\BOE0747");
         },
         VarType::Text, 0, "DISPLAY\\BOE0747"},
        {"null BSTR",
         [](VARIANT& v) {
             v.vt = VT_BSTR;
             // Null stands for empty text, so the result is still Text and not Null.
             v.bstrVal = nullptr;
         },
         VarType::Text, 0, ""},
        {"whole double",
         [](VARIANT& v) {
             v.vt = VT_R8;
             // A floating-point result becomes text, not an integer, and a whole number loses its
             // decimals: 3.0 gives "3".
             v.dblVal = 3.0;
         },
         VarType::Text, 0, "3"},
        {"BOOL",
         [](VARIANT& v) {
             v.vt = VT_BOOL;
             // The -1 of VARIANT_TRUE is turned into 1.
             v.boolVal = VARIANT_TRUE;
         },
         VarType::Boolean, 1, ""},
        {"NULL", [](VARIANT& v) { v.vt = VT_NULL; }, VarType::Null, 0, ""},
        {"EMPTY", [](VARIANT& v) { v.vt = VT_EMPTY; }, VarType::Empty, 0, ""},
        {"ERROR",
         [](VARIANT& v) {
             v.vt = VT_ERROR;
             // A type the core has no use for is not a failure: the call still succeeds, and the
             // result is Other with the type's name as its text.
             v.scode = DISP_E_PARAMNOTFOUND;
         },
         VarType::Other, 0, "Error"},
        {"array",
         [](VARIANT& v) {
             v.vt = VT_ARRAY | VT_I4;
             // As with the string, the array passes to the receiver of the result. Its elements
             // are not converted; only the type name "Array Integer" comes through.
             v.parray = SafeArrayCreateVector(VT_I4, 0, 3);
         },
         VarType::Other, 0, "Array Integer"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDispatch object;
        object.onInvoke = [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
            c.fill(*result);
            return S_OK;
        };
        const auto dispatch = Wrap(object);
        std::vector<Variant> none;
        Variant result;
        ExcepInfo info;
        // Method and property get are asked for together, which lets an automation object answer a
        // plain name as either one.
        ASSERT_EQ(dispatch->Invoke(1, kDispatchMethod | kDispatchPropertyGet, none, &result, info),
                  S_OK);
        EXPECT_TRUE(object.resultRequested);
        EXPECT_EQ(result.type, c.type);
        EXPECT_EQ(result.integer, c.integer);
        EXPECT_EQ(result.text, c.text);
    }
}

TEST(ComDispatchInvoke, AnObjectResultHoldsItsOwnReferenceUntilReleased) {
    // Both objects are locals declared outside the inner block, so they outlive each wrapper that
    // points to them and their counts can still be read at the end.
    ScriptedDispatch inner;
    ScriptedDispatch object;
    object.onInvoke = [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        inner.AddRef();  // the result's reference, as a server hands it out
        result->vt = VT_DISPATCH;
        result->pdispVal = &inner;
        return S_OK;
    };
    {
        const auto dispatch = Wrap(object);
        std::vector<Variant> none;
        Variant result;
        ExcepInfo info;
        ASSERT_EQ(dispatch->Invoke(1, kDispatchMethod, none, &result, info), S_OK);
        ASSERT_EQ(result.type, VarType::Object);
        ASSERT_NE(result.object, nullptr);
        // The wrapper has to lead back to the very object the server returned.
        EXPECT_EQ(DispatchOf(result.object.get()), &inner);
        // One reference is the test's own and one belongs to result. A count of 3 would mean that
        // the VARIANT was never cleared, and 1 that the wrapper holds nothing.
        EXPECT_EQ(inner.References(), 2u) << "the returned VARIANT's reference was released";
    }
    EXPECT_EQ(inner.References(), 1u);
    EXPECT_EQ(object.References(), 1u);
}

TEST(ComDispatchInvoke, AnEnumeratorThatOnlyAnswersIUnknownStillGivesIEnumVariant) {
    EmptyEnumerator enumerator;
    ScriptedDispatch unknownOnly(false);
    unknownOnly.enumerator = &enumerator;
    ScriptedDispatch objectSet;
    objectSet.onInvoke = [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        // The reference that goes out with the result, to be released by the receiver.
        unknownOnly.AddRef();
        result->vt = VT_UNKNOWN;
        result->punkVal = static_cast<IDispatch*>(&unknownOnly);
        return S_OK;
    };
    {
        const auto dispatch = Wrap(objectSet);
        std::vector<Variant> none;
        Variant newEnum;
        ExcepInfo info;
        ASSERT_EQ(
            dispatch->Invoke(-4, kDispatchMethod | kDispatchPropertyGet, none, &newEnum, info),
            S_OK);
        ASSERT_EQ(newEnum.type, VarType::Object);
        ASSERT_NE(newEnum.object, nullptr);
        std::int32_t id = 0;
        // An object known only through IUnknown is still wrapped, but looking up a member fails
        // with a status.
        EXPECT_EQ(newEnum.object->GetIDsOfNames("Count", id), E_NOINTERFACE);
        std::unique_ptr<EnumVariant> elements;
        ASSERT_EQ(newEnum.object->QueryEnumVariant(elements), S_OK);
        ASSERT_NE(elements, nullptr);
        Variant element;
        // S_FALSE is the end of the enumeration, not an error. ForEachBrightnessInstance relies on
        // this, as it stops at whatever status is not S_OK.
        EXPECT_EQ(elements->Next(element), S_FALSE);
        // One reference is the test's own and the other is held by elements.
        EXPECT_EQ(enumerator.References(), 2u);
    }
    // The block has destroyed elements, newEnum and the wrapper, so only the test's own references
    // may be left.
    EXPECT_EQ(enumerator.References(), 1u);
    EXPECT_EQ(unknownOnly.References(), 1u);
}

// COM lets a server leave the report empty and name a function that fills it in. The caller has to
// run that function before it reads the fields, or the description and source below would be
// missing.
HRESULT STDAPICALLTYPE FillInLater(EXCEPINFO* info) {
    // The space at the end is deliberate: the test expects it back, so the boundary must not trim
    // the text.
    info->bstrDescription = SysAllocString(L"Invalid class ");
    info->bstrSource = SysAllocString(L"SWbemServicesEx");
    info->scode = static_cast<SCODE>(0x80041010);
    info->pfnDeferredFillIn = nullptr;
    return S_OK;
}

struct ReportCase {
    const char* name;
    std::function<void(EXCEPINFO&)> fill;
    HResult scode;
    std::string description;
    std::string source;
};

// The expected code is scode where the server gave one. Otherwise it is made from wCode, so that 5
// gives 0x80040200 + 5 = 0x80040205, and with neither of them it stays 0.
TEST(ComDispatchInvoke, ReadsTheExceptionReportOfAFailedCall) {
    const std::vector<ReportCase> cases = {
        {"filled in on request", [](EXCEPINFO& e) { e.pfnDeferredFillIn = &FillInLater; },
         static_cast<HResult>(0x80041010), "Invalid class ", "SWbemServicesEx"},
        {"status code given",
         [](EXCEPINFO& e) {
             e.scode = static_cast<SCODE>(0x80041002);
             e.bstrDescription = SysAllocString(L"Not found");
         },
         static_cast<HResult>(0x80041002), "Not found", ""},
        {"only an application code", [](EXCEPINFO& e) { e.wCode = 5; },
         static_cast<HResult>(0x80040205), "", ""},
        {"no code at all", [](EXCEPINFO&) {}, 0, "", ""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDispatch object;
        object.onInvoke = [&](DISPPARAMS&, VARIANT*, EXCEPINFO* info) {
            c.fill(*info);
            // The status that tells the caller to look into the EXCEPINFO.
            return DISP_E_EXCEPTION;
        };
        const auto dispatch = Wrap(object);
        std::vector<Variant> none;
        Variant result;
        ExcepInfo info;
        // The call's own status comes back unchanged; the server's code travels apart from it in
        // info.scode.
        ASSERT_EQ(dispatch->Invoke(1, kDispatchMethod, none, &result, info), DISP_E_EXCEPTION);
        EXPECT_EQ(info.scode, c.scode);
        EXPECT_EQ(info.description, c.description);
        EXPECT_EQ(info.source, c.source);
        EXPECT_EQ(result.type, VarType::Empty) << "a failed call has no result";
    }
}

TEST(ComRuntime, GivesTheSystemTextOrNothing) {
    ComRuntimeWin32 com;
    // The wording depends on the system's language, so the test asks only for some text.
    EXPECT_FALSE(com.Message(static_cast<HResult>(0x80070005)).empty());  // access denied
    // A code the system has no text for gives an empty string, so a caller that wants a message
    // has to find its own.
    EXPECT_EQ(com.Message(static_cast<HResult>(0xA0BCDEF1)), "");
}

}  // namespace
}  // namespace lumeno::win32
