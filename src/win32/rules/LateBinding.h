#pragma once

// Late-bound calls by name, turning every failing status into the error the user sees.

#include <memory>
#include <string_view>
#include <vector>

#include "rules/Automation.h"

namespace lumeno::win32 {

// Resolves the ProgID and creates the object for in-process or local use, as IDispatch.
std::unique_ptr<Dispatch> CreateOleObject(ComRuntime& com, std::string_view progId);

// Looks the member up by name and invokes it as a method; returns its result.
Variant CallMethod(ComRuntime& com, Dispatch& object, std::string_view member,
                   std::vector<Variant> args);

// Looks the member up by name and invokes it as method-or-property-get without arguments.
Variant GetProperty(ComRuntime& com, Dispatch& object, std::string_view member);

// The object a value holds; raises EVariantTypeCastError for anything else.
Dispatch& AsObject(Variant& value);

}  // namespace lumeno::win32
