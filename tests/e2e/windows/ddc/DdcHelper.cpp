// A library that the system's dxva2.dll could import, for the stand-in that imports it
// (ImportsHelper.cpp). Each copy records where it was loaded from, one line per load in
// C:\lumeno-standin\helpers.log, so that a test sees which copy a program got: the system
// folder's, or one planted beside the program.

#include <windows.h>

namespace {

void RecordLoad(HINSTANCE self) {
    char path[MAX_PATH + 2] = {};
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    path[length] = '\n';
    const HANDLE log = CreateFileA("C:\\lumeno-standin\\helpers.log", FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(log, path, length + 1, &written, nullptr);
        CloseHandle(log);
    }
}

}  // namespace

extern "C" __declspec(dllexport) int WINAPI DdcHelperVersion() {
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        RecordLoad(self);
    }
    return TRUE;
}
