#pragma once

// The types and functions of dxva2.dll's Monitor Configuration API that the program calls, as
// Microsoft documents them (physicalmonitorenumerationapi.h, lowlevelmonitorconfigurationapi.h):
// MinGW-w64 10 has no low-level header at all, and its enumeration header pulls in Direct3D 9.
// The program takes the functions from the system's own dxva2.dll when it first looks for
// monitors (see MonitorConfigurationAccess), so they are declared as the types of pointers.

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

// GetNumberOfPhysicalMonitorsFromHMONITOR
typedef BOOL(WINAPI* GetNumberOfPhysicalMonitorsFunction)(HMONITOR hMonitor,
                                                          LPDWORD pdwNumberOfPhysicalMonitors);
// GetPhysicalMonitorsFromHMONITOR
typedef BOOL(WINAPI* GetPhysicalMonitorsFunction)(HMONITOR hMonitor,
                                                  DWORD dwPhysicalMonitorArraySize,
                                                  LPPHYSICAL_MONITOR pPhysicalMonitorArray);
// DestroyPhysicalMonitor
typedef BOOL(WINAPI* DestroyPhysicalMonitorFunction)(HANDLE hMonitor);
// GetVCPFeatureAndVCPFeatureReply
typedef BOOL(WINAPI* GetVcpFeatureFunction)(HANDLE hMonitor, BYTE bVCPCode, LPMC_VCP_CODE_TYPE pvct,
                                            LPDWORD pdwCurrentValue, LPDWORD pdwMaximumValue);
// SetVCPFeature
typedef BOOL(WINAPI* SetVcpFeatureFunction)(HANDLE hMonitor, BYTE bVCPCode, DWORD dwNewValue);
}
