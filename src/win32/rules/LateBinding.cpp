/*
 * Creates automation objects and reaches their members by name. Method calls and property reads
 * share one path: the name becomes a dispatch id, the id is invoked, and a failure at either step
 * is thrown, so a returned Variant always comes from a call that succeeded.
 */
#include "rules/LateBinding.h"

#include <string>

namespace lumeno::win32 {

namespace {

[[noreturn]] void RaiseSysError(ComRuntime& com, HResult status) {
    throw EOleSysError(SystemText(com, status), status);
}

Variant Invoke(ComRuntime& com, Dispatch& object, std::string_view member, std::uint16_t flags,
               std::vector<Variant>& args) {
    std::int32_t dispId = 0;
    const HResult found = object.GetIDsOfNames(member, dispId);
    if (found == kDISP_E_UNKNOWNNAME) {
        throw EOleError(MethodNotSupportedMessage(std::string(member)));
    }
    if (found < 0) {
        RaiseSysError(com, found);
    }
    Variant result;
    ExcepInfo excepInfo;
    const HResult status = object.Invoke(dispId, flags, args, &result, excepInfo);
    // Tested before the general failure below, since this status is negative too and would
    // otherwise lose the description, source and help details the object supplied.
    if (status == kDISP_E_EXCEPTION) {
        throw EOleException(ExceptionReportMessage(com, excepInfo.description, excepInfo.scode),
                            excepInfo.scode, excepInfo.source, excepInfo.helpFile,
                            excepInfo.helpContext);
    }
    // Only negative statuses are failures; S_FALSE (1), for one, still returns the result.
    if (status < 0) {
        RaiseSysError(com, status);
    }
    return result;
}

}  // namespace

std::unique_ptr<Dispatch> CreateOleObject(ComRuntime& com, std::string_view progId) {
    ClassId clsid{};
    const HResult resolved = com.CLSIDFromProgID(progId, clsid);
    if (resolved < 0) {
        RaiseSysError(com, resolved);
    }
    std::unique_ptr<Dispatch> object;
    const HResult created =
        com.CoCreateInstance(clsid, kClsCtxInprocServer | kClsCtxLocalServer, object);
    if (created < 0) {
        RaiseSysError(com, created);
    }
    // A success status without an object is treated as a failure, so callers never get null.
    if (!object) {
        RaiseSysError(com, kE_NOINTERFACE);
    }
    return object;
}

Variant CallMethod(ComRuntime& com, Dispatch& object, std::string_view member,
                   std::vector<Variant> args) {
    return Invoke(com, object, member, kDispatchMethod, args);
}

Variant GetProperty(ComRuntime& com, Dispatch& object, std::string_view member) {
    std::vector<Variant> none;
    return Invoke(com, object, member, kDispatchMethod | kDispatchPropertyGet, none);
}

Dispatch& AsObject(Variant& value) {
    // The reference returned is to the object value holds, so value must keep holding it while the
    // reference is used.
    if (value.type != VarType::Object || value.Target() == nullptr) {
        throw EVariantTypeCastError(VarTypeName(value), "Dispatch");
    }
    return *value.Target();
}

}  // namespace lumeno::win32
