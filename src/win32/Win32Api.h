#pragma once

// The Windows headers without the A/W macros that would rename the core's own member
// functions.

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <objbase.h>
#include <oaidl.h>
#include <oleauto.h>
#include <windowsx.h>
// clang-format on

#undef FindWindow
#undef SendMessage
#undef ShellExecute
