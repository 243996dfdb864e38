#pragma once

// The core's Variant to and from COM's VARIANT.

#include "Win32Api.h"

#include <string>

#include "ComHandles.h"
#include "rules/Automation.h"

namespace lumeno::win32 {

// An argument going out: VT_I4, VT_BSTR (empty text as a null BSTR), VT_BOOL, VT_NULL,
// VT_EMPTY, VT_I4 | VT_BYREF, VT_DISPATCH. The VARIANT owns its BSTR.
void ToVariantArg(const Variant& value, VariantValue& out);

// A result coming back; VT_DISPATCH becomes an object that holds its own reference.
Variant FromVariant(const VARIANT& value);

// The BSTR as ANSI text; a null BSTR is empty text.
std::string BstrToAnsi(BSTR value);

// The name of a VARIANT type that has no counterpart in the core's Variant.
std::string VariantTypeName(VARTYPE type);

}  // namespace lumeno::win32
