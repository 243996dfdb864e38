#include "MonitorConfigurationAccess.h"

#include "MonitorConfigurationApi.h"

namespace lumeno::win32 {

namespace {

// The last error of a call that failed; a failure that set none is still one.
std::uint32_t LastError() {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
}

HANDLE PhysicalHandle(std::uintptr_t physicalMonitor) {
    return reinterpret_cast<HANDLE>(physicalMonitor);
}

BOOL CALLBACK AddDisplayMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<std::vector<DisplayMonitor>*>(found)->push_back(
            {reinterpret_cast<std::uintptr_t>(monitor), info.szDevice});
    }
    return TRUE;
}

// The system's code page, as every text of the program.
std::string Narrow(const WCHAR* text) {
    char narrow[256] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    return narrow;
}

class MachineKey {
  public:
    explicit MachineKey(const std::string& path) {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key_) !=
            ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~MachineKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    MachineKey(const MachineKey&) = delete;
    MachineKey& operator=(const MachineKey&) = delete;
    HKEY Get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

}  // namespace

std::vector<DisplayMonitor> MonitorConfigurationWin32::DisplayMonitors() {
    std::vector<DisplayMonitor> found;
    EnumDisplayMonitors(nullptr, nullptr, AddDisplayMonitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::uint32_t MonitorConfigurationWin32::PhysicalMonitors(std::uintptr_t displayMonitor,
                                                          std::vector<PhysicalMonitor>& out) {
    const auto monitor = reinterpret_cast<HMONITOR>(displayMonitor);
    DWORD count = 0;
    if (!GetNumberOfPhysicalMonitorsFromHMONITOR(monitor, &count)) {
        return LastError();
    }
    std::vector<PHYSICAL_MONITOR> physical(count);
    if (count > 0 && !GetPhysicalMonitorsFromHMONITOR(monitor, count, physical.data())) {
        return LastError();
    }
    for (const PHYSICAL_MONITOR& each : physical) {
        out.push_back({reinterpret_cast<std::uintptr_t>(each.hPhysicalMonitor),
                       Narrow(each.szPhysicalMonitorDescription)});
    }
    return 0;
}

void MonitorConfigurationWin32::DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) {
    ::DestroyPhysicalMonitor(PhysicalHandle(physicalMonitor));
}

std::uint32_t MonitorConfigurationWin32::GetVcpFeature(std::uintptr_t physicalMonitor,
                                                       std::uint8_t code, std::uint32_t& current,
                                                       std::uint32_t& maximum) {
    MC_VCP_CODE_TYPE type = MC_SET_PARAMETER;
    DWORD now = 0;
    DWORD most = 0;
    if (!GetVCPFeatureAndVCPFeatureReply(PhysicalHandle(physicalMonitor), code, &type, &now,
                                         &most)) {
        return LastError();
    }
    current = now;
    maximum = most;
    return 0;
}

std::uint32_t MonitorConfigurationWin32::SetVcpFeature(std::uintptr_t physicalMonitor,
                                                       std::uint8_t code, std::uint32_t value) {
    return SetVCPFeature(PhysicalHandle(physicalMonitor), code, value) ? 0 : LastError();
}

std::vector<std::string> MonitorConfigurationWin32::MonitorInterfaces(const std::string& device) {
    std::vector<std::string> names;
    DISPLAY_DEVICEA monitor{};
    monitor.cb = sizeof monitor;
    for (DWORD i = 0;
         EnumDisplayDevicesA(device.c_str(), i, &monitor, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        if ((monitor.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0) {
            names.emplace_back(monitor.DeviceID);
        }
        monitor.cb = sizeof monitor;
    }
    return names;
}

std::vector<std::uint8_t> MonitorConfigurationWin32::MachineBinaryValue(
    const std::string& keyPath, const std::string& valueName) {
    const MachineKey key(keyPath);
    DWORD type = 0;
    DWORD size = 0;
    if (key.Get() == nullptr ||
        RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY) {
        return {};
    }
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    data.resize(size);
    return data;
}

}  // namespace lumeno::win32
