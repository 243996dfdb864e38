#pragma once

#include <windows.h>

namespace standin {

// A new locator ("WbemScripting.SWbemLocator"), with one reference for the caller.
IDispatch* NewLocator();

}  // namespace standin
