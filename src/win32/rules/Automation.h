#pragma once

// The late-bound automation interface the WMI brightness routines talk through: a mirror of
// COM's IDispatch, IEnumVARIANT, object creation and connection points, reduced to what they
// use. The program
// forwards each call to COM; the tests answer with recording fakes. Releasing an object is
// destroying its std::unique_ptr.

#include "rules/WindowsOnly.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/OleErrors.h"

namespace lumeno::win32 {

inline constexpr HResult kS_OK = 0;
inline constexpr HResult kS_FALSE = 1;
inline constexpr HResult kE_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult kE_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult kE_ACCESSDENIED = static_cast<HResult>(0x80070005u);
inline constexpr HResult kDISP_E_UNKNOWNNAME = static_cast<HResult>(0x80020006u);
inline constexpr HResult kDISP_E_EXCEPTION = static_cast<HResult>(0x80020009u);
inline constexpr HResult kDISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003u);
inline constexpr HResult kREGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);
inline constexpr HResult kCO_E_CLASSSTRING = static_cast<HResult>(0x800401F3u);
inline constexpr HResult kWBEM_E_NOT_FOUND = static_cast<HResult>(0x80041002u);

inline constexpr std::uint16_t kDispatchMethod = 1;
inline constexpr std::uint16_t kDispatchPropertyGet = 2;

inline constexpr std::uint32_t kClsCtxInprocServer = 0x1;
inline constexpr std::uint32_t kClsCtxLocalServer = 0x4;

class Dispatch;

enum class VarType {
    Empty,    // VT_EMPTY
    Null,     // VT_NULL
    Integer,  // any integer type (VT_I1..VT_UI8, VT_I4 going out)
    Text,     // VT_BSTR; empty text goes out as a null string
    Boolean,  // VT_BOOL
    Object,   // VT_DISPATCH
    I4Ref,    // VT_I4 | VT_BYREF, pointing at the caller's own integer
    Other,    // anything else; TypeName says what
};

// A VARIANT. Move-only, since it may own an object.
struct Variant {
    VarType type = VarType::Empty;
    std::int64_t integer = 0;
    std::string text;                  // Text; the type's name for Other
    std::int32_t* ref = nullptr;       // I4Ref
    std::unique_ptr<Dispatch> object;  // Object, owned
    Dispatch* borrowed = nullptr;      // Object held by the caller, for an argument going out

    static Variant Null();
    static Variant I4(std::int32_t value);
    static Variant Str(std::string value);
    static Variant Bool(bool value);
    static Variant RefI4(std::int32_t& value);
    static Variant Obj(std::unique_ptr<Dispatch> value);
    // An object passed as an argument while the caller keeps it.
    static Variant ObjRef(Dispatch& value);
    static Variant OtherType(std::string typeName);

    // The object, owned or borrowed; null for any other type.
    Dispatch* Target() const { return object ? object.get() : borrowed; }
};

// The type's name as the automation layer spells it in conversion errors.
std::string VarTypeName(const Variant& value);

// A value as text: a number becomes its decimal digits. Raises EVariantTypeCastError for a
// value without a text form (null, objects).
std::string VariantToText(const Variant& value);

// An exception report (EXCEPINFO), deferred fill-in already done.
struct ExcepInfo {
    HResult scode = 0;
    std::string source;
    std::string description;
    std::string helpFile;
    std::uint32_t helpContext = 0;
};

// IEnumVARIANT, fetching one element at a time.
class EnumVariant {
  public:
    virtual ~EnumVariant() = default;
    // Next(1, element, fetched): S_OK with one element while elements remain.
    virtual HResult Next(Variant& element) = 0;
};

// IDispatch.
class Dispatch {
  public:
    virtual ~Dispatch() = default;
    virtual HResult GetIDsOfNames(std::string_view name, std::int32_t& dispId) = 0;
    // Arguments in natural order (COM's reverse order is the backend's business), no named
    // arguments. result may be null when no result is requested.
    virtual HResult Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                           Variant* result, ExcepInfo& excepInfo) = 0;
    // QueryInterface for IEnumVARIANT.
    virtual HResult QueryEnumVariant(std::unique_ptr<EnumVariant>& out) = 0;
};

// A GUID as its 16 bytes in memory (Data1 to Data3 little-endian).
using ClassId = std::array<std::uint8_t, 16>;
using InterfaceId = ClassId;

// A connection of a handler to an object's events; destroying it ends the connection.
class EventConnection {
  public:
    virtual ~EventConnection() = default;
};

// One event: its DISPID and its arguments in natural order.
using EventHandler = std::function<void(std::int32_t dispId, std::vector<Variant>& args)>;

// Object creation, events and the system's message texts.
class ComRuntime : public SystemMessages {
  public:
    virtual HResult CLSIDFromProgID(std::string_view progId, ClassId& clsid) = 0;
    virtual HResult CoCreateInstance(const ClassId& clsid, std::uint32_t clsContext,
                                     std::unique_ptr<Dispatch>& out) = 0;
    // Connects handler to what the object raises through its outgoing (event) interface events:
    // IConnectionPointContainer::FindConnectionPoint, then IConnectionPoint::Advise with an
    // object of ours answering for that interface. Events arrive on the GUI thread while it
    // handles messages.
    virtual HResult Advise(Dispatch& source, const InterfaceId& events, EventHandler handler,
                           std::unique_ptr<EventConnection>& out) = 0;
};

}  // namespace lumeno::win32
