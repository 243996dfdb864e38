/*
 * Joins the built-in panel and the external monitors into one list and passes on changes to it.
 * Whether the panel is listed depends on the last BuiltInFound and on the monitors present, so it
 * is worked out at each call.
 */
#include "display/DisplayList.h"

#include "display/MonitorNames.h"

namespace lumeno {

DisplayList::DisplayList(BrightnessSource& builtIn, ExternalMonitorList* monitors)
    : builtIn_(builtIn), monitors_(monitors) {
    if (monitors_ != nullptr) {
        // Looks onChanged up when called, so it may be set after construction.
        monitors_->onChanged = [this] {
            if (onChanged) {
                onChanged();
            }
        };
    }
}

bool DisplayList::HasMonitors() const {
    return monitors_ != nullptr && !monitors_->Monitors().empty();
}

bool DisplayList::MonitorsPending() const {
    return monitors_ != nullptr && !monitors_->Searched();
}

bool DisplayList::BuiltInListed() const {
    return !(builtInMissing_ && HasMonitors());
}

std::vector<DisplayEntry> DisplayList::Entries() const {
    std::vector<DisplayEntry> entries;
    if (BuiltInListed()) {
        entries.push_back({DisplayKind::BuiltIn, "", kBuiltInDisplayName, &builtIn_, true});
    }
    if (monitors_ != nullptr) {
        for (const auto& monitor : monitors_->Monitors()) {
            entries.push_back({DisplayKind::External, monitor->Id(), monitor->Name(), monitor.get(),
                               monitor->Answering()});
        }
    }
    return entries;
}

void DisplayList::BuiltInFound(bool present) {
    // Compared before and after, because a missing panel stays listed while there is no monitor,
    // and then nothing has changed for the listener.
    const bool listed = BuiltInListed();
    builtInMissing_ = !present;
    if (listed != BuiltInListed() && onChanged) {
        onChanged();
    }
}

}  // namespace lumeno
