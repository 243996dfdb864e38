#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/MonitorConfiguration.h"

namespace lumeno::win32::testing {

// Display monitors with physical monitors behind them, as the test sets them up; every call
// recorded, every handle handed out tracked until it is destroyed.
class FakeMonitorConfiguration : public MonitorConfiguration {
  public:
    struct Monitor {
        std::string description = "Generic PnP Monitor";
        // The device interface the display device lists for it; empty: none.
        std::string interfaceName;
        std::uint32_t current = 50;
        std::uint32_t maximum = 100;
        // What GetVcpFeature and SetVcpFeature answer; 0: they work.
        std::uint32_t error = 0;
    };
    struct Display {
        std::string device;
        std::vector<Monitor> monitors;
        // What listing the physical monitors answers; 0: it works.
        std::uint32_t listError = 0;
    };

    std::vector<Display> displays;
    // EDIDs by key path.
    std::map<std::string, std::vector<std::uint8_t>> edids;
    // Devices' descriptions (DeviceDesc) by key path.
    std::map<std::string, std::string> deviceDescriptions;
    std::vector<std::string> calls;
    // Handles handed out and not destroyed yet.
    std::set<std::uintptr_t> live;

    std::vector<DisplayMonitor> DisplayMonitors() override {
        calls.push_back("displays");
        std::vector<DisplayMonitor> found;
        for (std::size_t i = 0; i < displays.size(); ++i) {
            found.push_back({i + 1, displays[i].device});
        }
        return found;
    }
    std::uint32_t PhysicalMonitors(std::uintptr_t displayMonitor,
                                   std::vector<PhysicalMonitor>& out) override {
        calls.push_back("physical " + std::to_string(displayMonitor));
        const Display& display = displays.at(displayMonitor - 1);
        if (display.listError != 0) {
            return display.listError;
        }
        for (std::size_t i = 0; i < display.monitors.size(); ++i) {
            const std::uintptr_t handle = nextHandle_++;
            handles_[handle] = {displayMonitor - 1, i};
            live.insert(handle);
            out.push_back({handle, display.monitors[i].description});
        }
        return 0;
    }
    void DestroyPhysicalMonitor(std::uintptr_t physicalMonitor) override {
        calls.push_back("destroy " + std::to_string(physicalMonitor));
        EXPECT_EQ(live.erase(physicalMonitor), 1u) << "destroyed twice or never made";
    }
    std::uint32_t GetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t& current, std::uint32_t& maximum) override {
        calls.push_back("get " + std::to_string(physicalMonitor) + " " + std::to_string(code));
        Monitor& monitor = At(physicalMonitor);
        if (monitor.error != 0) {
            return monitor.error;
        }
        current = monitor.current;
        maximum = monitor.maximum;
        return 0;
    }
    std::uint32_t SetVcpFeature(std::uintptr_t physicalMonitor, std::uint8_t code,
                                std::uint32_t value) override {
        calls.push_back("set " + std::to_string(physicalMonitor) + " " + std::to_string(code) +
                        " " + std::to_string(value));
        Monitor& monitor = At(physicalMonitor);
        if (monitor.error != 0) {
            return monitor.error;
        }
        monitor.current = value;
        return 0;
    }
    std::vector<std::string> MonitorInterfaces(const std::string& device) override {
        calls.push_back("interfaces " + device);
        std::vector<std::string> names;
        for (const Display& display : displays) {
            if (display.device != device) {
                continue;
            }
            for (const Monitor& monitor : display.monitors) {
                if (!monitor.interfaceName.empty()) {
                    names.push_back(monitor.interfaceName);
                }
            }
        }
        return names;
    }
    std::vector<std::uint8_t> MachineValue(const std::string& keyPath,
                                           const std::string& valueName) override {
        calls.push_back("registry " + keyPath + " " + valueName);
        if (const auto found = edids.find(keyPath); found != edids.end() && valueName == "EDID") {
            return found->second;
        }
        if (const auto found = deviceDescriptions.find(keyPath);
            found != deviceDescriptions.end() && valueName == "DeviceDesc") {
            std::vector<std::uint8_t> text(found->second.begin(), found->second.end());
            text.push_back(0);  // as it is stored, with its end
            return text;
        }
        return {};
    }

    // The calls of one kind ("get", "set", "destroy", ...), in order.
    std::vector<std::string> Calls(const std::string& kind) const {
        std::vector<std::string> some;
        for (const std::string& call : calls) {
            if (call.rfind(kind + " ", 0) == 0 || call == kind) {
                some.push_back(call);
            }
        }
        return some;
    }

  private:
    Monitor& At(std::uintptr_t handle) {
        EXPECT_EQ(live.count(handle), 1u) << "handle " << handle << " used after it was destroyed";
        const auto [display, index] = handles_.at(handle);
        return displays.at(display).monitors.at(index);
    }

    std::uintptr_t nextHandle_ = 1001;
    std::map<std::uintptr_t, std::pair<std::size_t, std::size_t>> handles_;
};

// A 128-byte EDID base block whose monitor-name descriptor holds name (up to 13 characters),
// in the third descriptor as most monitors have it; the first two are timings.
inline std::vector<std::uint8_t> EdidNamed(const std::string& name) {
    std::vector<std::uint8_t> edid(128, 0);
    const std::uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), edid.begin());
    edid[54] = 0x02;  // a detailed timing: its pixel clock is not zero
    edid[55] = 0x3A;
    edid[72] = 0x01;
    const std::size_t at = 90;
    edid[at + 3] = 0xFC;
    for (std::size_t i = 0; i < 13; ++i) {
        edid[at + 5 + i] =
            i < name.size() ? static_cast<std::uint8_t>(name[i]) : (i == name.size() ? '\n' : ' ');
    }
    return edid;
}

}  // namespace lumeno::win32::testing
