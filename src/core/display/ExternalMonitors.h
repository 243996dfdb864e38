#pragma once

// The external monitors as the program keeps them on the GUI thread: looked for in the
// background, named and ordered by connector, each a brightness source that never waits. Every
// call to the backend runs on the one worker; its outcome comes back through the GUI thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GuiThread.h"
#include "app/WorkerThread.h"
#include "display/BrightnessSource.h"
#include "display/MonitorBackend.h"
#include "display/MonitorScale.h"
#include "ui/Input.h"

namespace lumeno {

// While the panel is shown its monitors are read this often, to follow changes made with their
// own buttons; while it is hidden they are read only when the pointer comes over the icon.
inline constexpr std::uint32_t kMonitorReadIntervalMs = 3000;
// A hover over the icon reads the monitors at most this often: a pointer resting on the icon
// reports movement after movement, and a read keeps each monitor busy for up to 200 ms.
inline constexpr std::uint32_t kMonitorHoverReadIntervalMs = 3000;
// After a monitor is plugged in or the system wakes, the monitors are looked for this much
// later: a monitor takes a moment to answer.
inline constexpr std::uint32_t kMonitorSettleMs = 2000;
// At start the monitors are looked for this much after the icon was added: the search (loading
// the library, asking every bus) would otherwise take the processor from the tray host while it
// docks the icon, and a machine is at its busiest just after log-in.
inline constexpr std::uint32_t kMonitorStartDelayMs = 500;

class ExternalMonitors;

class ExternalMonitor final : public BrightnessSource {
  public:
    ExternalMonitor(ExternalMonitors& owner, const FoundMonitor& found, std::string name);

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& Connector() const { return connector_; }
    // False from a failed read or write until the next one that succeeds.
    bool Answering() const { return answering_; }

    // The level last read or last asked for: never waits for the monitor.
    std::int32_t ReadLevel() override { return level_; }
    // Sets the level in the background. While a write is in flight only the newest level waits
    // for it, so that the last level asked for always lands while a held key or a turning wheel
    // costs a few writes, not one per step. A failure comes later, through the owner.
    void WriteLevel(std::int32_t level) override;
    // Reads now and every few seconds until StopWatching; a level that differs from the one
    // held is reported on the GUI thread.
    void StartWatching(std::function<void(std::int32_t level)> onChanged) override;
    void StopWatching() override;

  private:
    friend class ExternalMonitors;

    bool WriteOutstanding() const { return writing_ || pendingRaw_.has_value(); }

    ExternalMonitors& owner_;
    std::string id_;
    std::string connector_;
    std::string name_;
    std::int32_t maximum_;
    std::int32_t level_;
    std::optional<AskedLevel> asked_;
    bool answering_ = true;
    bool writing_ = false;
    std::optional<std::int32_t> pendingRaw_;
    bool reading_ = false;
    bool watched_ = false;
    std::function<void(std::int32_t)> watcher_;
};

// What the display list and the panel ask of the external monitors.
class ExternalMonitorList {
  public:
    virtual ~ExternalMonitorList() = default;

    // Looks for the monitors in the background. A search asked for while one runs follows it.
    virtual void FindNow() = 0;
    // Looks for them kMonitorStartDelayMs after the icon was added at start.
    virtual void FindAfterStart() = 0;
    // Looks for them after kMonitorSettleMs: a monitor was plugged in or out, or the system
    // woke. Several calls within that time lead to one search.
    virtual void FindSoon() = 0;
    // The panel is shown: when the last search saw a monitor that did not answer, it looks
    // again, so that a monitor woken since appears in the panel.
    virtual void PanelShown() = 0;
    // The pointer is over the tray icon. Unless the shown panel reads them already, the
    // monitors are read in the background, or looked for again when the last search saw a
    // monitor that did not answer (the search reads every level too), so that the tooltip and
    // the wheel start from the levels the monitors hold; then not again for
    // kMonitorHoverReadIntervalMs. Never waits.
    virtual void PointerOverIcon() = 0;

    // In connector order.
    virtual const std::vector<std::unique_ptr<ExternalMonitor>>& Monitors() const = 0;
    // Whether a search has ended: until then, no monitor listed does not mean none is there.
    virtual bool Searched() const = 0;

    // Monitors came, went or were renamed, or one started or stopped answering.
    std::function<void()> onChanged;
    // A level read of a monitor nothing watches (after a hover) differs from the one held.
    std::function<void(const std::string& id, std::int32_t level)> onLevelRead;
};

class ExternalMonitors final : public ExternalMonitorList {
  public:
    // The worker must have ended (its destructor returned) before backend and gui go.
    // readTimer paces the reads while the panel is shown, and after a hover; settleTimer waits
    // after a plug and at start.
    ExternalMonitors(MonitorBackend& backend, BackgroundWork& worker, GuiThread& gui,
                     Timer& readTimer, Timer& settleTimer);
    ~ExternalMonitors() override;
    ExternalMonitors(const ExternalMonitors&) = delete;
    ExternalMonitors& operator=(const ExternalMonitors&) = delete;

    void FindNow() override;
    void FindAfterStart() override;
    void FindSoon() override;
    void PanelShown() override;
    void PointerOverIcon() override;
    const std::vector<std::unique_ptr<ExternalMonitor>>& Monitors() const override {
        return monitors_;
    }
    bool Searched() const override { return searched_; }

  private:
    friend class ExternalMonitor;
    template <class Value>
    struct Outcome {
        std::optional<Value> value;
        std::string error;
        // The monitor has left (EMonitorGone).
        bool gone = false;
    };

    template <class Value>
    void InBackground(std::function<Value()> call, std::function<void(const Outcome<Value>&)> done);
    void Found(const Outcome<MonitorSearch>& outcome);
    void StartWrite(ExternalMonitor& monitor, std::int32_t raw);
    void WriteDone(const std::string& id, const Outcome<bool>& outcome);
    void StartRead(ExternalMonitor& monitor);
    void ReadDone(const std::string& id, const Outcome<RawBrightness>& outcome);
    void WatchChanged();
    // A call found the monitor gone: the monitors are looked for at once, and the search takes
    // it off the list.
    void Gone(ExternalMonitor& monitor);
    ExternalMonitor* Find(const std::string& id) const;
    // The monitor did not answer: its state changes, and the returned text is to be reported
    // (only the first time for each monitor).
    std::optional<std::string> Failed(ExternalMonitor& monitor, const std::string& why);
    void Answered(ExternalMonitor& monitor);
    void Changed();

    MonitorBackend& backend_;
    BackgroundWork& worker_;
    GuiThread& gui_;
    Timer& readTimer_;
    Timer& settleTimer_;
    // Outcomes arriving after the monitors are gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<std::unique_ptr<ExternalMonitor>> monitors_;
    bool searching_ = false;
    bool searched_ = false;
    bool searchAgain_ = false;
    bool silentMonitorSeen_ = false;
    // What readTimer does: nothing; reading the watched monitors every few seconds; or
    // holding back the reads of the next hovers.
    enum class ReadPace { Idle, Watching, AfterHover };
    ReadPace pace_ = ReadPace::Idle;
    std::set<std::string> reported_;
    bool searchFailureReported_ = false;
};

// "U2720Q (DP-1) is not answering: <why>"
std::string NotAnsweringText(const std::string& name, const std::string& why);

}  // namespace lumeno
