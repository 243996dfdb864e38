#pragma once

// Recording fakes for external monitors: a backend whose monitors the test sets up, and a
// worker and GUI thread that run only when the test says, so that every interleaving of the
// user's actions with the monitors' answers can be set up exactly.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "app/ErrorReport.h"
#include "app/Errors.h"
#include "app/GuiThread.h"
#include "app/WorkerThread.h"
#include "display/ExternalMonitors.h"
#include "display/MonitorBackend.h"
#include "ui/PanelBands.h"

namespace lumeno::testing {

class FakeMonitorBackend : public MonitorBackend {
  public:
    struct Monitor {
        std::string model;
        std::string connector;
        std::int32_t current = 50;
        std::int32_t maximum = 100;
        // Every call raises Exception with this text (asleep, NAK, bad checksum…).
        std::optional<std::string> fault;
    };
    std::map<std::string, Monitor> monitors;  // by id
    bool silentMonitor = false;
    std::optional<std::string> searchFailure;
    std::vector<std::string> calls;  // "find", "read ID", "write ID RAW" in order

    void Plug(const std::string& id, const std::string& model, const std::string& connector,
              std::int32_t current = 50, std::int32_t maximum = 100) {
        monitors[id] = {model, connector, current, maximum, std::nullopt};
    }
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        for (const std::string& call : calls) {
            if (call.rfind("write ", 0) == 0) {
                writes.push_back(call);
            }
        }
        return writes;
    }
    std::size_t Reads() const {
        std::size_t reads = 0;
        for (const std::string& call : calls) {
            reads += call.rfind("read ", 0) == 0 ? 1u : 0u;
        }
        return reads;
    }

    MonitorSearch FindMonitors() override {
        calls.push_back("find");
        if (searchFailure) {
            throw Exception(*searchFailure);
        }
        MonitorSearch search;
        for (const auto& [id, monitor] : monitors) {
            if (monitor.fault) {
                search.silentMonitorSeen = true;
                continue;
            }
            search.monitors.push_back(
                {id, monitor.model, monitor.connector, {monitor.current, monitor.maximum}});
        }
        search.silentMonitorSeen = search.silentMonitorSeen || silentMonitor;
        return search;
    }
    RawBrightness Read(const std::string& id) override {
        calls.push_back("read " + id);
        const Monitor& monitor = Answering(id);
        return {monitor.current, monitor.maximum};
    }
    void Write(const std::string& id, std::int32_t raw) override {
        calls.push_back("write " + id + " " + std::to_string(raw));
        Answering(id).current = raw;
    }

  private:
    Monitor& Answering(const std::string& id) {
        auto found = monitors.find(id);
        if (found == monitors.end()) {
            throw EMonitorGone("no monitor " + id);
        }
        if (found->second.fault) {
            throw Exception(*found->second.fault);
        }
        return found->second;
    }
};

// The worker: jobs wait until the test runs them.
class ManualWork : public BackgroundWork {
  public:
    std::deque<std::function<void()>> jobs;
    void Run(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    bool RunNext() {
        if (jobs.empty()) {
            return false;
        }
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        return true;
    }
};

// The GUI thread: posted tasks wait until the test runs them, each inside the error report as
// the platforms run them.
class ManualGui : public GuiThread {
  public:
    explicit ManualGui(ErrorReport& report) : report_(report) {}
    std::deque<std::function<void()>> tasks;
    void Post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    bool RunNext() {
        if (tasks.empty()) {
            return false;
        }
        auto task = std::move(tasks.front());
        tasks.pop_front();
        report_.Guard(task);
        return true;
    }

  private:
    ErrorReport& report_;
};

// Runs the worker's jobs and the GUI's tasks until both are idle.
inline void Settle(ManualWork& work, ManualGui& gui) {
    while (work.RunNext() || gui.RunNext()) {
    }
}

// The external monitors over the fakes above, their failures shown in recorded boxes.
struct MonitorFakes {
    void Settle() { testing::Settle(work, gui); }

    FakeBoxes boxes;
    ErrorReport report{boxes, "Lumeno Tray"};
    FakeMonitorBackend backend;
    ManualWork work;
    ManualGui gui{report};
    FakeTimer readTimer;
    FakeTimer settleTimer;
    ExternalMonitors monitors{backend, work, gui, readTimer, settleTimer};
};

// The platform's bands: every control a recording fake; the window takes each layout's size
// with the Windows frame (12 by 13 pixels) around it.
class FakeBands : public PanelBands {
  public:
    struct Band {
        FakeLabel name;
        FakeButton dim;
        FakeButton brighten;
        FakeLabel level;
        TrackBar* slider = nullptr;
    };
    explicit FakeBands(FakeWindow& window) : window_(window) {}

    FakeLabel firstName;
    std::vector<std::unique_ptr<Band>> made;  // bands 1, 2, …
    std::vector<std::size_t> arranged;        // the display count of each Arrange
    std::optional<PanelLayout> layout;
    std::vector<std::size_t> order;  // the band shown in each slot at the last Arrange

    Label& FirstBandName() override { return firstName; }
    std::unique_ptr<Timer> MakeTimer() override { return std::make_unique<FakeTimer>(); }
    BandControls AddBand(std::size_t index, TrackBar& slider) override {
        EXPECT_EQ(index, made.size() + 1);
        made.push_back(std::make_unique<Band>());
        made.back()->slider = &slider;
        return {made.back()->name, made.back()->dim, made.back()->brighten, made.back()->level};
    }
    void Arrange(const PanelLayout& newLayout, const std::vector<std::size_t>& newOrder) override {
        EXPECT_EQ(newOrder.size(), newLayout.bands.size());
        arranged.push_back(newLayout.bands.size());
        layout = newLayout;
        order = newOrder;
        window_.width = newLayout.client.width + 12;
        window_.height = newLayout.client.height + 13;
    }

  private:
    FakeWindow& window_;
};

}  // namespace lumeno::testing
