// Linked into the stand-in that imports a helper library (DdcHelper.cpp), as the system's
// dxva2.dll imports libraries that are not KnownDLLs: the loader resolves the import when the
// stand-in is loaded.

#include <windows.h>

extern "C" __declspec(dllimport) int WINAPI DdcHelperVersion();

namespace {

const int kHelperVersion = DdcHelperVersion();

}  // namespace
