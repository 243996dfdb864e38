/*
 * Reads and sets monitor features through dxva2.dll, and finds display monitors, device interface
 * names and registry values through the system's own calls. The library is loaded when physical
 * monitors are first asked for, and its entry points are kept together until this object is
 * destroyed. A caller goes from a display monitor to its physical monitors, then uses their
 * handles for the feature calls and finally gives them back. Those later calls use the loaded
 * table without a check, so they depend on an earlier success of PhysicalMonitors. Failures come
 * back as Windows error codes or as empty lists.
 */
#include "MonitorConfigurationAccess.h"

#include <utility>

#include "MonitorConfigurationApi.h"
#include "rules/SystemLibrary.h"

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

// The last parameter carries the address of the caller's vector. A monitor whose information
// cannot be read is left out, and TRUE keeps the enumeration going to the next one.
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
    // The array starts zeroed and its last byte is withheld from the conversion, so the text stays
    // terminated. A description of 127 characters in a double-byte code page needs at most 127 * 2
    // + 1 = 255 bytes, exactly the size passed.
    char narrow[256] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    return narrow;
}

// A function of the module as the type the program declares for it.
template <class Function>
Function Entry(HMODULE module, const char* name) {
    // A name the module does not export gives a null pointer, which Api() checks for before it
    // keeps the table.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Owns a key under HKEY_LOCAL_MACHINE opened for querying values only. A key that cannot be opened
// leaves Get() null, which the user of the object has to check.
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

// The function pointers are valid only while the module stays loaded, so both live in one object.
// Its destructor also unloads a module whose entry points turned out to be incomplete.
struct MonitorConfigurationWin32::Dxva2 {
    HMODULE module = nullptr;
    GetNumberOfPhysicalMonitorsFunction getNumberOfPhysicalMonitors = nullptr;
    GetPhysicalMonitorsFunction getPhysicalMonitors = nullptr;
    DestroyPhysicalMonitorFunction destroyPhysicalMonitor = nullptr;
    GetVcpFeatureFunction getVcpFeature = nullptr;
    SetVcpFeatureFunction setVcpFeature = nullptr;

    ~Dxva2() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
};

MonitorConfigurationWin32::MonitorConfigurationWin32() = default;

// Defined here, where Dxva2 is a complete type; the unique_ptr could not delete it from the
// header, which only declares it.
MonitorConfigurationWin32::~MonitorConfigurationWin32() = default;

const MonitorConfigurationWin32::Dxva2* MonitorConfigurationWin32::Api() {
    // The flag is set before the attempt, so a failure is remembered too: later calls return null
    // without trying to load again. Nothing locks the flag or the pointer, so calls must come from
    // one thread at a time.
    if (std::exchange(loaded_, true)) {
        return dxva2_.get();
    }
    // From the system's folder, with the libraries it imports: neither a dxva2.dll nor a library
    // of its beside the program, or in the current folder, is ever taken. Loaded here rather
    // than imported, so that the start (the icon) does not wait for it.
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // The 11 leaves room for the ten characters of "\dxva2.dll" and the terminator. With MAX_PATH
    // at 260 the longest folder accepted has 248 characters, giving a path of 258. A length of
    // MAX_PATH or more means the folder did not fit the buffer.
    if (length == 0 || length >= MAX_PATH - 11) {
        return nullptr;
    }
    auto api = std::make_unique<Dxva2>();
    // Adapts LoadLibraryExA to the loader that LoadSystemLibrary calls: the flags come from there,
    // and the handle and the error go back as plain integers.
    const auto load = [](const std::string& path, std::uint32_t flags, std::uint32_t& error) {
        const HMODULE module = LoadLibraryExA(path.c_str(), nullptr, flags);
        error = module != nullptr ? 0 : LastError();
        return reinterpret_cast<std::uintptr_t>(module);
    };
    api->module =
        reinterpret_cast<HMODULE>(LoadSystemLibrary(load, std::string(folder) + "\\dxva2.dll"));
    if (api->module == nullptr) {
        return nullptr;
    }
    api->getNumberOfPhysicalMonitors = Entry<GetNumberOfPhysicalMonitorsFunction>(
        api->module, "GetNumberOfPhysicalMonitorsFromHMONITOR");
    api->getPhysicalMonitors =
        Entry<GetPhysicalMonitorsFunction>(api->module, "GetPhysicalMonitorsFromHMONITOR");
    api->destroyPhysicalMonitor =
        Entry<DestroyPhysicalMonitorFunction>(api->module, "DestroyPhysicalMonitor");
    api->getVcpFeature =
        Entry<GetVcpFeatureFunction>(api->module, "GetVCPFeatureAndVCPFeatureReply");
    api->setVcpFeature = Entry<SetVcpFeatureFunction>(api->module, "SetVCPFeature");
    // All five functions or none: returning here destroys the local table and unloads the module,
    // so dxva2_ is never set to a partly filled one.
    if (api->getNumberOfPhysicalMonitors == nullptr || api->getPhysicalMonitors == nullptr ||
        api->destroyPhysicalMonitor == nullptr || api->getVcpFeature == nullptr ||
        api->setVcpFeature == nullptr) {
        return nullptr;
    }
    dxva2_ = std::move(api);
    return dxva2_.get();
}

std::vector<DisplayMonitor> MonitorConfigurationWin32::DisplayMonitors() {
    std::vector<DisplayMonitor> found;
    EnumDisplayMonitors(nullptr, nullptr, AddDisplayMonitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Appends to the list and returns 0, or returns an error and leaves the list as it was. A count of
// zero is a success that adds nothing. The handles added belong to the caller, who returns each
// through DestroyPhysicalMonitor.
std::uint32_t MonitorConfigurationWin32::PhysicalMonitors(std::uintptr_t displayMonitor,
                                                          std::vector<PhysicalMonitor>& out) {
    const Dxva2* api = Api();
    if (api == nullptr) {
        // Without the API the program is the one of the built-in panel alone.
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
    const auto monitor = reinterpret_cast<HMONITOR>(displayMonitor);
    DWORD count = 0;
    if (!api->getNumberOfPhysicalMonitors(monitor, &count)) {
        return LastError();
    }
    std::vector<PHYSICAL_MONITOR> physical(count);
    if (count > 0 && !api->getPhysicalMonitors(monitor, count, physical.data())) {
        return LastError();
    }
    for (const PHYSICAL_MONITOR& each : physical) {
        out.push_back({reinterpret_cast<std::uintptr_t>(each.hPhysicalMonitor),
                       Narrow(each.szPhysicalMonitorDescription)});
    }
    return 0;
}

// The calls below come only with handles that PhysicalMonitors gave, so the API is loaded.
void MonitorConfigurationWin32::DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) {
    dxva2_->destroyPhysicalMonitor(PhysicalHandle(physicalMonitor));
}

// The two results are written only on success; after an error the caller's variables keep their
// former values.
std::uint32_t MonitorConfigurationWin32::GetVcpFeature(std::uintptr_t physicalMonitor,
                                                       std::uint8_t code, std::uint32_t& current,
                                                       std::uint32_t& maximum) {
    MC_VCP_CODE_TYPE type = MC_SET_PARAMETER;
    DWORD now = 0;
    DWORD most = 0;
    if (!dxva2_->getVcpFeature(PhysicalHandle(physicalMonitor), code, &type, &now, &most)) {
        return LastError();
    }
    current = now;
    maximum = most;
    return 0;
}

std::uint32_t MonitorConfigurationWin32::SetVcpFeature(std::uintptr_t physicalMonitor,
                                                       std::uint8_t code, std::uint32_t value) {
    return dxva2_->setVcpFeature(PhysicalHandle(physicalMonitor), code, value) ? 0 : LastError();
}

std::vector<std::string> MonitorConfigurationWin32::MonitorInterfaces(const std::string& device) {
    std::vector<std::string> names;
    DISPLAY_DEVICEA monitor{};
    monitor.cb = sizeof monitor;
    for (DWORD i = 0;
         EnumDisplayDevicesA(device.c_str(), i, &monitor, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        // Inactive devices are passed over. With the interface flag given above, DeviceID holds
        // the device interface name.
        if ((monitor.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0) {
            names.emplace_back(monitor.DeviceID);
        }
        // The call requires the structure's size on entry, so it is set again before the next
        // round.
        monitor.cb = sizeof monitor;
    }
    return names;
}

// Asks for the size first and then for the bytes. A missing key, a missing value and a failed read
// all give an empty result.
std::vector<std::uint8_t> MonitorConfigurationWin32::MachineValue(const std::string& keyPath,
                                                                  const std::string& valueName) {
    const MachineKey key(keyPath);
    DWORD size = 0;
    if (key.Get() == nullptr || RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, nullptr,
                                                 nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, nullptr, data.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    // The second query stores the number of bytes it really wrote: a value that shrank from 256 to
    // 128 bytes in between leaves 128 here.
    data.resize(size);
    return data;
}

}  // namespace lumeno::win32
