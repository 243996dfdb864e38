#include "rules/DdcMonitors.h"

#include <algorithm>
#include <utility>

#include "app/Errors.h"
#include "rules/MonitorErrors.h"
#include "rules/MonitorIdentity.h"

namespace lumeno::win32 {

DdcMonitorBackend::Handle::~Handle() {
    if (handle_ != 0) {
        system_->DestroyPhysicalMonitor(handle_);
    }
}

DdcMonitorBackend::Handle::Handle(Handle&& other) noexcept
    : system_(other.system_), handle_(std::exchange(other.handle_, 0)) {}

DdcMonitorBackend::Handle& DdcMonitorBackend::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Handle gone(std::move(*this));
        system_ = other.system_;
        handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
}

namespace {

// The error of a failed call to a monitor: one unplugged since the search is gone, not silent.
[[noreturn]] void Raise(std::uint32_t code) {
    if (code == kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS ||
        code == kERROR_GRAPHICS_INVALID_PHYSICAL_MONITOR_HANDLE) {
        throw EMonitorGone(MonitorErrorText(code));
    }
    throw Exception(MonitorErrorText(code));
}

}  // namespace

DdcMonitorBackend::~DdcMonitorBackend() = default;

MonitorSearch DdcMonitorBackend::FindMonitors() {
    // The handles of the last search go first: a monitor is found afresh with a new one.
    held_.clear();
    MonitorSearch search;
    if (unavailable_) {
        return search;
    }
    std::vector<Held> held;
    for (const DisplayMonitor& display : system_.DisplayMonitors()) {
        if (!Search(display, search, held)) {
            unavailable_ = true;
            return {};
        }
    }
    held_ = std::move(held);
    return search;
}

bool DdcMonitorBackend::Search(const DisplayMonitor& display, MonitorSearch& search,
                               std::vector<Held>& held) {
    std::vector<PhysicalMonitor> physical;
    const std::uint32_t listed = system_.PhysicalMonitors(display.handle, physical);
    std::vector<Handle> handles;
    for (const PhysicalMonitor& monitor : physical) {
        handles.emplace_back(system_, monitor.handle);
    }
    if (listed == kERROR_CALL_NOT_IMPLEMENTED) {
        return false;
    }
    if (listed != 0 || physical.empty()) {
        return true;
    }
    // The monitors the display device shows, in the same order as its physical monitors.
    const std::vector<std::string> interfaces = system_.MonitorInterfaces(display.device);
    for (std::size_t i = 0; i < physical.size(); ++i) {
        std::uint32_t current = 0;
        std::uint32_t maximum = 0;
        const std::uint32_t read =
            system_.GetVcpFeature(physical[i].handle, kVcpBrightness, current, maximum);
        if (read == kERROR_CALL_NOT_IMPLEMENTED) {
            return false;
        }
        if (read != 0) {
            // A built-in panel answers no DDC/CI either; it is set through WMI. A monitor
            // without brightness never will be; any other may be asleep. (Which maximum can be
            // set is the program's rule, the same on every system.)
            if (read != kERROR_GRAPHICS_DDCCI_VCP_NOT_SUPPORTED) {
                search.silentMonitorSeen = true;
            }
            continue;
        }
        const std::string instance = i < interfaces.size() ? DeviceInstance(interfaces[i]) : "";
        FoundMonitor found;
        found.connector = DisplayConnector(display.device, i, physical.size());
        // The device instance stays the monitor's across searches; without one, its place does.
        found.id = !instance.empty() ? instance : found.connector;
        if (!instance.empty()) {
            found.model =
                EdidMonitorName(system_.MachineValue(EdidKeyPath(instance), kEdidValueName));
        }
        if (found.model.empty() && !Generic(instance, physical[i].description)) {
            found.model = physical[i].description;
        }
        found.brightness = {static_cast<std::int32_t>(current), static_cast<std::int32_t>(maximum)};
        search.monitors.push_back(found);
        held.push_back({found.id, std::move(handles[i])});
    }
    return true;
}

bool DdcMonitorBackend::Generic(const std::string& instance, const std::string& description) {
    // The English words spare the registry; every language is told by the device.
    if (IsGenericDescription(description)) {
        return true;
    }
    if (instance.empty()) {
        return false;
    }
    const std::vector<std::uint8_t> value =
        system_.MachineValue(DeviceKeyPath(instance), kDeviceDescriptionValueName);
    const std::string deviceDescription(value.begin(), std::find(value.begin(), value.end(), 0));
    return IsGenericMonitorDriver(instance, deviceDescription);
}

std::uintptr_t DdcMonitorBackend::HandleOf(const std::string& id) const {
    for (const Held& monitor : held_) {
        if (monitor.id == id) {
            return monitor.handle.Get();
        }
    }
    throw EMonitorGone(MonitorErrorText(kERROR_GRAPHICS_MONITOR_NO_LONGER_EXISTS));
}

RawBrightness DdcMonitorBackend::Read(const std::string& id) {
    std::uint32_t current = 0;
    std::uint32_t maximum = 0;
    const std::uint32_t code =
        system_.GetVcpFeature(HandleOf(id), kVcpBrightness, current, maximum);
    if (code != 0) {
        Raise(code);
    }
    return {static_cast<std::int32_t>(current), static_cast<std::int32_t>(maximum)};
}

void DdcMonitorBackend::Write(const std::string& id, std::int32_t raw) {
    const std::uint32_t code =
        system_.SetVcpFeature(HandleOf(id), kVcpBrightness, static_cast<std::uint32_t>(raw));
    if (code != 0) {
        Raise(code);
    }
}

}  // namespace lumeno::win32
