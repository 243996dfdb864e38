/*
 * Keeps the list of external monitors and moves their brightness between the GUI thread and the
 * slow calls to the backend. Each search, read or write goes through InBackground: the call runs
 * on the worker, and its outcome comes back to Found, ReadDone or WriteDone on the GUI thread,
 * where all monitor state is changed. Outcomes find their monitor again by id, since a search may
 * have dropped it meanwhile. Flags allow one search at a time, and one read and one write per
 * monitor. Errors are thrown last from these handlers, for the GUI thread's central report to
 * show.
 */
#include "display/ExternalMonitors.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/Errors.h"
#include "display/MonitorNames.h"
#include "display/MonitorScale.h"

namespace lumeno {

// ("Left", "timeout") gives "Left is not answering: timeout"; with no reason the text ends after
// "answering".
std::string NotAnsweringText(const std::string& name, const std::string& why) {
    std::string text = name;
    text.append(" is not answering");
    if (!why.empty()) {
        text.append(": ").append(why);
    }
    return text;
}

ExternalMonitor::ExternalMonitor(ExternalMonitors& owner, const FoundMonitor& found,
                                 std::string name)
    : owner_(owner),
      id_(found.id),
      connector_(found.connector),
      name_(std::move(name)),
      maximum_(found.brightness.maximum),
      level_(RawToPercent(found.brightness.current, found.brightness.maximum)) {}

// Returns before the monitor is set. While a write is under way only the newest value is kept:
// with 40 being written, 50 and then 60 leave just 60 to go next.
void ExternalMonitor::WriteLevel(std::int32_t level) {
    level_ = std::clamp(level, 0, 100);
    const std::int32_t raw = PercentToRaw(level_, maximum_);
    // Level, raw value and maximum are kept together for LevelOfRaw, which gets them when a later
    // read or search returns a raw value.
    asked_ = AskedLevel{level_, raw, maximum_};
    if (writing_) {
        pendingRaw_ = raw;
        return;
    }
    owner_.StartWrite(*this, raw);
}

// Reads at once as well, so that the watcher need not wait a whole timer interval for a change
// made before it began.
void ExternalMonitor::StartWatching(std::function<void(std::int32_t level)> onChanged) {
    watcher_ = std::move(onChanged);
    if (!watched_) {
        watched_ = true;
        owner_.WatchChanged();
    }
    owner_.StartRead(*this);
}

void ExternalMonitor::StopWatching() {
    watcher_ = nullptr;
    if (watched_) {
        watched_ = false;
        owner_.WatchChanged();
    }
}

ExternalMonitors::ExternalMonitors(MonitorBackend& backend, BackgroundWork& worker, GuiThread& gui,
                                   Timer& readTimer, Timer& settleTimer)
    : backend_(backend),
      worker_(worker),
      gui_(gui),
      readTimer_(readTimer),
      settleTimer_(settleTimer) {}

// The timers' callbacks capture this, so they must not fire any more. Outcomes still on their way
// are held back by the alive check in InBackground.
ExternalMonitors::~ExternalMonitors() {
    readTimer_.Stop();
    settleTimer_.Stop();
}

// The call runs on the worker and must not touch this object, which may be gone by then; callers
// capture the backend by reference and the id by copy. The backend and the GUI thread object must
// therefore outlive the worker's jobs.
template <class Value>
void ExternalMonitors::InBackground(std::function<Value()> call,
                                    std::function<void(const Outcome<Value>&)> done) {
    worker_.Run([call = std::move(call), done = std::move(done), alive = std::weak_ptr(alive_),
                 &gui = gui_] {
        Outcome<Value> outcome;
        try {
            outcome.value = call();
        } catch (const EMonitorGone& error) {
            outcome.error = error.what();
            outcome.gone = true;
        } catch (const std::exception& error) {
            outcome.error = error.what();
        } catch (...) {
            outcome.error = "unknown error";
        }
        gui.Post([done, outcome = std::move(outcome), alive] {
            // Tested on the GUI thread just before use, so done never runs on a destroyed list as
            // long as that is destroyed on the GUI thread too.
            if (!alive.expired()) {
                done(outcome);
            }
        });
    });
}

// Requests made during a search collapse into one more search after it, because the running one
// may have looked before the change. A search still waiting on the settle timer is covered by this
// one.
void ExternalMonitors::FindNow() {
    settleTimer_.Stop();
    if (searching_) {
        searchAgain_ = true;
        return;
    }
    searching_ = true;
    InBackground<MonitorSearch>([&backend = backend_] { return backend.FindMonitors(); },
                                [this](const Outcome<MonitorSearch>& outcome) { Found(outcome); });
}

void ExternalMonitors::FindAfterStart() {
    settleTimer_.Start(kMonitorStartDelayMs, [this] { FindNow(); });
}

void ExternalMonitors::FindSoon() {
    settleTimer_.Start(kMonitorSettleMs, [this] { FindNow(); });
}

// A monitor that was silent in the last search may answer by now; without one, showing the panel
// starts no search.
void ExternalMonitors::PanelShown() {
    if (silentMonitorSeen_) {
        FindNow();
    }
}

// Hovering reads at most once per interval: pace_ stays AfterHover until the timer fires, and
// further calls return early. While the panel watches, its own timer does the reading.
void ExternalMonitors::PointerOverIcon() {
    if (pace_ != ReadPace::Idle || (monitors_.empty() && !silentMonitorSeen_)) {
        return;
    }
    pace_ = ReadPace::AfterHover;
    readTimer_.Start(kMonitorHoverReadIntervalMs, [this] {
        readTimer_.Stop();
        pace_ = ReadPace::Idle;
    });
    if (silentMonitorSeen_) {
        FindNow();
        return;
    }
    for (const auto& monitor : monitors_) {
        StartRead(*monitor);
    }
}

void ExternalMonitors::Found(const Outcome<MonitorSearch>& outcome) {
    searching_ = false;
    searched_ = true;
    std::optional<std::string> report;
    if (!outcome.value) {
        // The list stays as it was; the next plug or wake looks again.
        if (!std::exchange(searchFailureReported_, true)) {
            report = "External monitors could not be looked for: " + outcome.error;
        }
    } else {
        std::vector<FoundMonitor> found = outcome.value->monitors;
        std::sort(found.begin(), found.end(), [](const FoundMonitor& a, const FoundMonitor& b) {
            if (a.connector != b.connector) {
                return ConnectorBefore(a.connector, b.connector);
            }
            return a.id < b.id;
        });
        // Named after sorting, so that names[i] belongs to found[i].
        const std::vector<std::string> names = MonitorNames(found);
        std::vector<std::unique_ptr<ExternalMonitor>> kept;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const FoundMonitor& monitor = found[i];
            // Entries already moved to kept are null, hence the test before id_ is read.
            auto same = std::find_if(monitors_.begin(), monitors_.end(), [&](const auto& known) {
                return known && known->id_ == monitor.id;
            });
            if (same == monitors_.end()) {
                // A monitor reporting no maximum has nothing to set: every level would be 0.
                if (!UsableMaximum(monitor.brightness.maximum)) {
                    continue;
                }
                kept.push_back(std::make_unique<ExternalMonitor>(*this, monitor, names[i]));
                continue;
            }
            ExternalMonitor& known = **same;
            known.name_ = names[i];
            known.connector_ = monitor.connector;
            known.answering_ = true;
            // An unusable maximum leaves the earlier one in place, as the level is computed from
            // it.
            if (UsableMaximum(monitor.brightness.maximum)) {
                known.maximum_ = monitor.brightness.maximum;
            }
            // A level being written is newer than the search. So is a read still outstanding: the
            // worker runs jobs in order, so it was queued after the search.
            if (!known.WriteOutstanding() && !known.reading_) {
                known.level_ = LevelOfRaw(monitor.brightness.current, known.maximum_, known.asked_);
            }
            // The object itself is kept, so source pointers handed out for this monitor stay
            // valid. Those to dropped monitors do not, and Changed tells the listener to fetch the
            // list again.
            kept.push_back(std::move(*same));
        }
        // Monitors no longer found go here, with whatever was still in flight for them.
        monitors_ = std::move(kept);
        silentMonitorSeen_ = outcome.value->silentMonitorSeen;
        // The watched monitor may have been among those dropped, and then the read timer has to
        // stop.
        WatchChanged();
        Changed();
    }
    if (std::exchange(searchAgain_, false)) {
        FindNow();
    }
    // Thrown after the list and any follow-up search are settled, since nothing after a throw
    // would run.
    if (report) {
        throw Exception(*report);
    }
}

void ExternalMonitors::StartWrite(ExternalMonitor& monitor, std::int32_t raw) {
    monitor.writing_ = true;
    InBackground<bool>(
        [&backend = backend_, id = monitor.id_, raw] {
            backend.Write(id, raw);
            return true;
        },
        [this, id = monitor.id_](const Outcome<bool>& outcome) { WriteDone(id, outcome); });
}

void ExternalMonitors::WriteDone(const std::string& id, const Outcome<bool>& outcome) {
    ExternalMonitor* monitor = Find(id);
    if (monitor == nullptr) {
        return;
    }
    // Cleared first, so that on each path below the next WriteLevel can start a write again.
    monitor->writing_ = false;
    if (outcome.gone) {
        Gone(*monitor);
        return;
    }
    std::optional<std::string> report;
    if (outcome.value) {
        Answered(*monitor);
    } else {
        report = Failed(*monitor, outcome.error);
    }
    // The newest level goes next, whatever became of this one: the last one always lands.
    if (monitor->pendingRaw_) {
        // Emptied before the write starts, or the same value would be sent again when that one is
        // done.
        const std::int32_t raw = *std::exchange(monitor->pendingRaw_, std::nullopt);
        StartWrite(*monitor, raw);
    }
    if (report) {
        throw Exception(*report);
    }
}

// A read asked for while one is outstanding is dropped, so a slow monitor does not pile up jobs
// from the timer.
void ExternalMonitors::StartRead(ExternalMonitor& monitor) {
    if (monitor.reading_) {
        return;
    }
    monitor.reading_ = true;
    InBackground<RawBrightness>(
        [&backend = backend_, id = monitor.id_] { return backend.Read(id); },
        [this, id = monitor.id_](const Outcome<RawBrightness>& outcome) { ReadDone(id, outcome); });
}

void ExternalMonitors::ReadDone(const std::string& id, const Outcome<RawBrightness>& outcome) {
    ExternalMonitor* monitor = Find(id);
    if (monitor == nullptr) {
        return;
    }
    monitor->reading_ = false;
    if (outcome.gone) {
        Gone(*monitor);
        return;
    }
    if (!outcome.value) {
        if (std::optional<std::string> report = Failed(*monitor, outcome.error)) {
            throw Exception(*report);
        }
        return;
    }
    // Updated before the conversion below, which needs the maximum that belongs to this reading.
    if (UsableMaximum(outcome.value->maximum)) {
        monitor->maximum_ = outcome.value->maximum;
    }
    // A level still on its way is newer than what was read. (A level asked for after the read
    // began is still on its way when its outcome arrives: the worker runs jobs in order.)
    bool levelChanged = false;
    if (!monitor->WriteOutstanding()) {
        const std::int32_t level =
            LevelOfRaw(outcome.value->current, monitor->maximum_, monitor->asked_);
        // Stores the new level and compares it with the old one in one step, so an unchanged
        // reading tells nobody.
        levelChanged = level != std::exchange(monitor->level_, level);
    }
    if (!monitor->answering_) {
        Answered(*monitor);  // tells of the level too
    } else if (levelChanged && monitor->watcher_) {
        monitor->watcher_(monitor->level_);
    } else if (levelChanged && onLevelRead) {
        onLevelRead(monitor->id_, monitor->level_);
    }
}

// Brings the read timer in line with the watched_ flags. It acts only on a change of state, so a
// second watched monitor does not restart the interval; watching takes the timer over from a hover
// pause.
void ExternalMonitors::WatchChanged() {
    const bool watched = std::any_of(monitors_.begin(), monitors_.end(),
                                     [](const auto& monitor) { return monitor->watched_; });
    if (watched && pace_ != ReadPace::Watching) {
        pace_ = ReadPace::Watching;
        readTimer_.Start(kMonitorReadIntervalMs, [this] {
            for (const auto& monitor : monitors_) {
                if (monitor->watched_) {
                    StartRead(*monitor);
                }
            }
        });
    } else if (!watched && pace_ == ReadPace::Watching) {
        pace_ = ReadPace::Idle;
        readTimer_.Stop();
    }
}

// Leaves the monitor in the list; the search started here decides whether it goes.
void ExternalMonitors::Gone(ExternalMonitor& monitor) {
    // Levels still waiting have nowhere to go.
    monitor.pendingRaw_.reset();
    FindNow();
}

ExternalMonitor* ExternalMonitors::Find(const std::string& id) const {
    for (const auto& monitor : monitors_) {
        if (monitor->id_ == id) {
            return monitor.get();
        }
    }
    return nullptr;
}

// Returns the text instead of throwing, so that WriteDone can still send the waiting level first.
// Changed is called only when the monitor answered until now.
std::optional<std::string> ExternalMonitors::Failed(ExternalMonitor& monitor,
                                                    const std::string& why) {
    if (std::exchange(monitor.answering_, false)) {
        Changed();
    }
    // Reported once for each monitor in a run: a monitor switched off every evening must not
    // bring the box back; its band and the tooltip keep saying it.
    if (reported_.insert(monitor.id_).second) {
        return NotAnsweringText(monitor.name_, why);
    }
    return std::nullopt;
}

void ExternalMonitors::Answered(ExternalMonitor& monitor) {
    if (!std::exchange(monitor.answering_, true)) {
        Changed();
    }
}

void ExternalMonitors::Changed() {
    if (onChanged) {
        onChanged();
    }
}

}  // namespace lumeno
