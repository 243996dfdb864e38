#pragma once

// The displays the panel sets, in its order: the built-in panel first, then each external
// monitor that answers, by connector. Each has a name, a kind and one brightness source.

#include <functional>
#include <string>
#include <vector>

#include "display/BrightnessSource.h"
#include "display/ExternalMonitors.h"

namespace lumeno {

enum class DisplayKind { BuiltIn, External };

struct DisplayEntry {
    DisplayKind kind = DisplayKind::BuiltIn;
    // An external monitor's id (MonitorBackend); empty for the built-in panel.
    std::string id;
    std::string name;
    BrightnessSource* source = nullptr;
    // False while an external monitor does not answer.
    bool answering = true;

    bool SameDisplay(const DisplayEntry& other) const {
        return kind == other.kind && id == other.id;
    }
};

class DisplayList {
  public:
    // monitors: none where the platform sets no external monitors.
    DisplayList(BrightnessSource& builtIn, ExternalMonitorList* monitors);
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    // The built-in panel is left out once a read of it found none (ENoBrightnessInstance)
    // while a monitor is listed: a desktop PC's list holds its monitors only. Without any
    // monitor it stays, so that the user is told there is no display to set.
    std::vector<DisplayEntry> Entries() const;
    bool HasMonitors() const;
    ExternalMonitorList* Monitors() const { return monitors_; }
    BrightnessSource& BuiltIn() const { return builtIn_; }

    // What the last read of the built-in panel found: whether there is one.
    void BuiltInFound(bool present);
    bool BuiltInListed() const;
    // No built-in panel is no error yet while the first search for monitors runs: on a desktop
    // PC they stand in for it a moment later.
    bool MonitorsPending() const;

    // Displays came or went, were renamed, or one started or stopped answering; on the GUI
    // thread.
    std::function<void()> onChanged;

  private:
    BrightnessSource& builtIn_;
    ExternalMonitorList* monitors_;
    bool builtInMissing_ = false;
};

}  // namespace lumeno
