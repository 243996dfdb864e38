/*
 * Gives late-bound objects their name lookup, id checks and error reports, so that a derived class
 * carries out members by index. A caller gets an id from GetIDsOfNames and passes it to Invoke,
 * which checks it and calls InvokeMember. An id is the name's place in the constructor's list plus
 * one, so reordering that list means changing the indices the derived class acts on. TextArg and
 * IntegerArg unpack arguments and return false for a type they do not take.
 */
#include "backend/DispatchObject.h"

#include <cctype>

#include "backend/BacklightAutomation.h"

namespace lumeno::linux_backend {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

DispatchObject::DispatchObject(std::initializer_list<const char*> members) {
    for (const char* member : members) {
        members_.emplace_back(member);
    }
}

HResult DispatchObject::GetIDsOfNames(std::string_view name, std::int32_t& dispId) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (SameName(members_[i], name)) {
            dispId = static_cast<std::int32_t>(i) + 1;
            return kS_OK;
        }
    }
    // Invoke turns -1 down, so a caller that overlooks the error code reaches no member.
    dispId = -1;
    return kDISP_E_UNKNOWNNAME;
}

HResult DispatchObject::Invoke(std::int32_t dispId, std::uint16_t flags, std::vector<Variant>& args,
                               Variant* result, ExcepInfo& excepInfo) {
    // The lower bound matters most for 0, which would otherwise pass the size test and wrap to a
    // huge index below.
    if (dispId < 1 || static_cast<std::size_t>(dispId) > members_.size()) {
        return kDISP_E_MEMBERNOTFOUND;
    }
    if ((flags & (kDispatchMethod | kDispatchPropertyGet)) == 0) {
        return kDISP_E_MEMBERNOTFOUND;  // nothing here can be assigned
    }
    // InvokeMember takes a reference, so this stands in when the caller wants no result.
    Variant ignored;
    return InvokeMember(static_cast<std::size_t>(dispId - 1), args, result ? *result : ignored,
                        excepInfo);
}

HResult DispatchObject::QueryEnumVariant(std::unique_ptr<EnumVariant>& out) {
    out.reset();
    return kE_NOINTERFACE;
}

HResult DispatchObject::Raise(ExcepInfo& excepInfo, HResult scode, std::string description) {
    // Starting afresh keeps fields of an earlier report out of this one.
    excepInfo = ExcepInfo{};
    excepInfo.scode = scode;
    excepInfo.source = kBacklightErrorSource;
    excepInfo.description = std::move(description);
    return kDISP_E_EXCEPTION;
}

bool TextArg(const Variant& value, std::string& text) {
    if (value.type == VarType::Text) {
        text = value.text;
        return true;
    }
    if (value.type == VarType::Empty) {
        text.clear();
        return true;
    }
    return false;
}

// When this returns false, integer keeps its former value.
bool IntegerArg(const Variant& value, std::int64_t& integer) {
    if (value.type == VarType::Integer) {
        integer = value.integer;
        return true;
    }
    if (value.type == VarType::I4Ref && value.ref != nullptr) {
        integer = *value.ref;
        return true;
    }
    return false;
}

}  // namespace lumeno::linux_backend
