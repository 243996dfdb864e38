/*
 * Converts argument values on their way into COM calls and results on their way back. Going out,
 * the target VARIANT is cleared and then filled by the value's type. Coming back, a reference is
 * resolved first, and the type then picks a direct copy, a wrapper object or a conversion to text.
 * A type that fits none of these comes back as a value carrying just its type's name, and sending
 * such a value out throws.
 */
#include "VariantConversion.h"

#include "ComRuntime.h"
#include "Text.h"

namespace lumeno::win32 {

std::string BstrToAnsi(BSTR value) {
    // The length comes from the BSTR's own count, so a zero character inside the text does not end
    // it early.
    return WideToAnsi(value, value != nullptr ? SysStringLen(value) : 0);
}

void ToVariantArg(const Variant& value, VariantValue& out) {
    VARIANT& v = out.Get();
    // Frees what an earlier use left in out, which must hold an initialised VARIANT; overwriting
    // vt first would leak that string or object.
    VariantClear(&v);
    switch (value.type) {
        case VarType::Empty:
            v.vt = VT_EMPTY;
            break;
        case VarType::Null:
            v.vt = VT_NULL;
            break;
        case VarType::Integer:
            v.vt = VT_I4;
            v.lVal = static_cast<LONG>(value.integer);
            break;
        case VarType::Text: {
            v.vt = VT_BSTR;
            const std::wstring wide = AnsiToWide(value.text);
            v.bstrVal = wide.empty()
                            ? nullptr
                            : SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            break;
        }
        case VarType::Boolean:
            v.vt = VT_BOOL;
            // VARIANT_TRUE is -1, not 1, so a plain bool must not be stored here.
            v.boolVal = value.integer != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VarType::I4Ref:
            v.vt = VT_I4 | VT_BYREF;
            // The callee writes straight into the caller's integer, which must outlive the call;
            // VariantClear leaves the memory behind a reference alone.
            v.plVal = reinterpret_cast<LONG*>(value.ref);
            break;
        case VarType::Object: {
            IDispatch* dispatch = DispatchOf(value.Target());
            v.vt = VT_DISPATCH;
            v.pdispVal = dispatch;
            if (dispatch != nullptr) {
                dispatch->AddRef();  // the VARIANT's own reference, released by VariantClear
            }
            break;
        }
        case VarType::Other:
            throw EVariantTypeCastError(value.text, "OleVariant");
    }
}

std::string VariantTypeName(VARTYPE type) {
    // Strips the array flag and names the element: VT_ARRAY | VT_BSTR gives "Array OleStr". The
    // mask removes the flag, so this recurses once at most.
    if ((type & VT_ARRAY) != 0) {
        return "Array " + VariantTypeName(static_cast<VARTYPE>(type & VT_TYPEMASK));
    }
    switch (type & VT_TYPEMASK) {
        case VT_EMPTY:
            return "Empty";
        case VT_NULL:
            return "Null";
        case VT_I2:
            return "Smallint";
        case VT_I4:
        case VT_INT:
            return "Integer";
        case VT_R4:
            return "Single";
        case VT_R8:
            return "Double";
        case VT_CY:
            return "Currency";
        case VT_DATE:
            return "Date";
        case VT_BSTR:
            return "OleStr";
        case VT_DISPATCH:
            return "Dispatch";
        case VT_ERROR:
            return "Error";
        case VT_BOOL:
            return "Boolean";
        case VT_VARIANT:
            return "Variant";
        case VT_UNKNOWN:
            return "Unknown";
        case VT_DECIMAL:
            return "Decimal";
        case VT_I1:
            return "ShortInt";
        case VT_UI1:
            return "Byte";
        case VT_UI2:
            return "Word";
        case VT_UI4:
        case VT_UINT:
            return "LongWord";
        case VT_I8:
            return "Int64";
        case VT_UI8:
            return "UInt64";
        default:
            return "Unknown";
    }
}

Variant FromVariant(const VARIANT& source) {
    // A result by reference is read through its reference.
    VariantValue direct;
    // Points at source or at the resolved copy; direct is declared outside the if so that the copy
    // lives until the switch is done.
    const VARIANT* value = &source;
    if ((source.vt & VT_BYREF) != 0) {
        if (FAILED(VariantCopyInd(&direct.Get(), const_cast<VARIANT*>(&source)))) {
            return Variant::OtherType(VariantTypeName(static_cast<VARTYPE>(source.vt & ~VT_BYREF)));
        }
        value = &direct.Get();
    }
    switch (value->vt) {
        case VT_EMPTY:
            return Variant{};
        case VT_NULL:
            return Variant::Null();
        case VT_I1:
            return Variant::I4(value->cVal);
        case VT_UI1:
            return Variant::I4(value->bVal);
        case VT_I2:
            return Variant::I4(value->iVal);
        case VT_UI2:
            return Variant::I4(value->uiVal);
        case VT_I4:
            return Variant::I4(value->lVal);
        case VT_INT:
            return Variant::I4(value->intVal);
        // Stored in the 64-bit field directly, since I4 takes a signed 32-bit number: 4294967295
        // would arrive there as -1.
        case VT_UI4:
        case VT_UINT: {
            Variant v;
            v.type = VarType::Integer;
            v.integer = value->vt == VT_UI4 ? value->ulVal : value->uintVal;
            return v;
        }
        case VT_I8: {
            Variant v;
            v.type = VarType::Integer;
            v.integer = value->llVal;
            return v;
        }
        case VT_UI8: {
            Variant v;
            v.type = VarType::Integer;
            v.integer = static_cast<std::int64_t>(value->ullVal);
            return v;
        }
        case VT_BSTR:
            return Variant::Str(BstrToAnsi(value->bstrVal));
        case VT_BOOL:
            return Variant::Bool(value->boolVal != VARIANT_FALSE);
        case VT_UNKNOWN:
            // What _NewEnum hands back; the caller asks it for IEnumVARIANT.
            return Variant::Obj(value->punkVal != nullptr ? WrapUnknown(value->punkVal) : nullptr);
        case VT_DISPATCH:
            return Variant::Obj(value->pdispVal != nullptr ? WrapDispatch(value->pdispVal)
                                                           : nullptr);
        // These kinds travel as text. VariantChangeType formats by the user's locale, so 0.5 may
        // come back as "0,5".
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE:
        case VT_DECIMAL: {
            VariantValue text;
            // Converts into a second VARIANT, so that value, which may be the caller's source, is
            // not changed.
            if (FAILED(VariantChangeType(&text.Get(), const_cast<VARIANT*>(value), 0, VT_BSTR))) {
                return Variant::OtherType(VariantTypeName(value->vt));
            }
            return Variant::Str(BstrToAnsi(text.Get().bstrVal));
        }
        // VT_ERROR and arrays end up here, an array of VARIANTs as "Array Variant".
        default:
            return Variant::OtherType(VariantTypeName(value->vt));
    }
}

}  // namespace lumeno::win32
