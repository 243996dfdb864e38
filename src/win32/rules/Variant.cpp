/*
 * Builds tagged variants and turns them into text. Each factory sets the type and the member that
 * goes with it, if any, and the readers choose the member by type, so the two must agree. Boolean
 * shares integer with Integer, and Other keeps its type name in text.
 */
#include "rules/Automation.h"

namespace lumeno::win32 {

Variant Variant::Null() {
    Variant v;
    v.type = VarType::Null;
    return v;
}

Variant Variant::I4(std::int32_t value) {
    Variant v;
    v.type = VarType::Integer;
    v.integer = value;
    return v;
}

Variant Variant::Str(std::string value) {
    Variant v;
    v.type = VarType::Text;
    v.text = std::move(value);
    return v;
}

Variant Variant::Bool(bool value) {
    Variant v;
    v.type = VarType::Boolean;
    v.integer = value ? 1 : 0;
    return v;
}

// Stores the address, not the number: the integer must outlive the variant, and VariantToText
// shows its value at the time of that call.
Variant Variant::RefI4(std::int32_t& value) {
    Variant v;
    v.type = VarType::I4Ref;
    v.ref = &value;
    return v;
}

Variant Variant::Obj(std::unique_ptr<Dispatch> value) {
    Variant v;
    v.type = VarType::Object;
    v.object = std::move(value);
    return v;
}

// Has the same type as Obj but fills borrowed instead of object, so the caller keeps ownership and
// value must outlive the variant.
Variant Variant::ObjRef(Dispatch& value) {
    Variant v;
    v.type = VarType::Object;
    v.borrowed = &value;
    return v;
}

Variant Variant::OtherType(std::string typeName) {
    Variant v;
    v.type = VarType::Other;
    v.text = std::move(typeName);
    return v;
}

std::string VarTypeName(const Variant& value) {
    switch (value.type) {
        case VarType::Empty:
            return "Empty";
        case VarType::Null:
            return "Null";
        case VarType::Integer:
            return "Integer";
        case VarType::Text:
            return "OleStr";
        case VarType::Boolean:
            return "Boolean";
        case VarType::Object:
            return "Dispatch";
        // A reference is named like a plain integer, so messages do not tell the two apart.
        case VarType::I4Ref:
            return "Integer";
        case VarType::Other:
            return value.text;
    }
    return "Unknown";
}

std::string VariantToText(const Variant& value) {
    switch (value.type) {
        case VarType::Empty:
            return "";
        case VarType::Integer:
            return std::to_string(value.integer);
        case VarType::Text:
            return value.text;
        case VarType::Boolean:
            return value.integer != 0 ? "True" : "False";
        case VarType::I4Ref:
            return std::to_string(*value.ref);
        // Unlike Empty, which gives an empty text, Null is an error: "Could not convert variant of
        // type (Null) into type (String)".
        case VarType::Null:
        case VarType::Object:
        case VarType::Other:
            break;
    }
    throw EVariantTypeCastError(VarTypeName(value), "String");
}

}  // namespace lumeno::win32
