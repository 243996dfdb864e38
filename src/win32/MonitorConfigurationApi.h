#pragma once

// The functions of dxva2.dll's Monitor Configuration API that the program calls, declared as
// Microsoft documents them (physicalmonitorenumerationapi.h, lowlevelmonitorconfigurationapi.h).
// MinGW-w64 10 has no low-level header at all, and its enumeration header pulls in Direct3D 9
// for functions the program does not use; its libdxva2.a exports them all.

#include "Win32Api.h"

extern "C" {

#pragma pack(push, 1)
typedef struct _PHYSICAL_MONITOR {
    HANDLE hPhysicalMonitor;
    WCHAR szPhysicalMonitorDescription[128];
} PHYSICAL_MONITOR, *LPPHYSICAL_MONITOR;
#pragma pack(pop)

typedef enum _MC_VCP_CODE_TYPE {
    MC_MOMENTARY,
    MC_SET_PARAMETER
} MC_VCP_CODE_TYPE,
    *LPMC_VCP_CODE_TYPE;

__declspec(dllimport) BOOL WINAPI
    GetNumberOfPhysicalMonitorsFromHMONITOR(HMONITOR hMonitor, LPDWORD pdwNumberOfPhysicalMonitors);
__declspec(dllimport) BOOL WINAPI
    GetPhysicalMonitorsFromHMONITOR(HMONITOR hMonitor, DWORD dwPhysicalMonitorArraySize,
                                    LPPHYSICAL_MONITOR pPhysicalMonitorArray);
__declspec(dllimport) BOOL WINAPI DestroyPhysicalMonitor(HANDLE hMonitor);
__declspec(dllimport) BOOL WINAPI
    GetVCPFeatureAndVCPFeatureReply(HANDLE hMonitor, BYTE bVCPCode, LPMC_VCP_CODE_TYPE pvct,
                                    LPDWORD pdwCurrentValue, LPDWORD pdwMaximumValue);
__declspec(dllimport) BOOL WINAPI SetVCPFeature(HANDLE hMonitor, BYTE bVCPCode, DWORD dwNewValue);
}
