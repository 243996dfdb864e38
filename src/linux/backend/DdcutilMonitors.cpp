/*
 * Finds external monitors through libddcutil and reads and writes their brightness. A search loads
 * the library when needed, closes the displays of the search before, and keeps open those that
 * answer a brightness read, under an id made of bus and identity. Read and Write look that id up,
 * so a search has to come first. A failing status goes through Raise, which tells a monitor that
 * has left from one that does not answer.
 */
#include "backend/DdcutilMonitors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <ddcutil_status_codes.h>

#include "app/Errors.h"
#include "backend/I2cBuses.h"

namespace lumeno::linux_backend {
namespace {

constexpr DDCA_Vcp_Feature_Code kBrightness = 0x10;

void SayOnStderr(const std::string& line) {
    std::fprintf(stderr, "lumeno-tray: %s\n", line.c_str());
}

// The library's text fields are arrays of fixed size; strnlen stops at the end of the array even
// if no terminating zero is found.
std::string Field(const char* text, std::size_t size) {
    return std::string(text, ::strnlen(text, size));
}

}  // namespace

std::string WhyNotAnswering(DDCA_Status status, const std::string& libraryText) {
    switch (status) {
        case -ENXIO:
            return "no answer on its i2c bus (asleep, switched off or unplugged)";
        case -EREMOTEIO:
            return "it refused the request";
        case -EACCES:
            return "no permission to open its i2c bus";
        case DDCRC_NULL_RESPONSE:
        case DDCRC_ALL_RESPONSES_NULL:
            return "it answered with empty replies";
        case DDCRC_RETRIES:
            return "no valid reply after several tries";
        case DDCRC_DDC_DATA:
        case DDCRC_READ_ALL_ZERO:
        case DDCRC_ALL_TRIES_ZERO:
        case DDCRC_BAD_DATA:
            return "its reply was garbled";
        case DDCRC_VERIFY:
            return "it did not keep the new value";
        case DDCRC_REPORTED_UNSUPPORTED:
        case DDCRC_DETERMINED_UNSUPPORTED:
            return "it does not let its brightness be set";
        default:
            // With no description the number itself is shown: status -5 gives "error -5".
            return libraryText.empty() ? "error " + std::to_string(status) : libraryText;
    }
}

bool IsBuiltInConnector(const std::string& connector) {
    for (const char* prefix : {"eDP", "LVDS", "DSI"}) {
        // Matches at position 0 only, so "eDP-1" is built in while "DP-1" is not.
        if (connector.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

DdcutilMonitors::OpenDisplay::~OpenDisplay() {
    if (handle_ != nullptr) {
        library_->closeDisplay(handle_);
    }
}

DdcutilMonitors::DdcutilMonitors(std::function<void(const std::string&)> say,
                                 std::filesystem::path dev, std::filesystem::path drm)
    : say_(say ? std::move(say) : SayOnStderr), dev_(std::move(dev)), drm_(std::move(drm)) {}

// Members are destroyed in reverse order of declaration: open_ closes its displays while library_,
// declared before it, still exists. Swapping the two would call closeDisplay through a destroyed
// object.
DdcutilMonitors::~DdcutilMonitors() = default;

void DdcutilMonitors::SayOnce(const std::string& line) {
    // Each search may meet the same obstacle again; insert reports true only for a line not said
    // before, so a different reason still gets through.
    if (said_.insert(line).second) {
        say_(line);
    }
}

// Nothing of the library is loaded while no bus can be opened: a laptop without the i2c-dev
// module pays nothing for monitors it does not have.
bool DdcutilMonitors::Reachable() {
    if (library_) {
        return true;
    }
    const I2cAccess access = CheckI2cBuses(dev_);
    if (access != I2cAccess::Usable) {
        SayOnce(I2cUnreachableLine(access));
        return false;
    }
    std::string why;
    // A failed load leaves library_ null, so the next search tries again.
    library_ = DdcutilLibrary::Load(why);
    if (!library_) {
        SayOnce("external monitors are not reachable: " + why + " (install libddcutil4)");
        return false;
    }
    return true;
}

MonitorSearch DdcutilMonitors::FindMonitors() {
    MonitorSearch search;
    if (!Reachable()) {
        return search;
    }
    // A search makes the library look at the buses again, which ends every open display.
    open_.clear();
    if (detected_) {
        library_->redetectDisplays();
    }
    detected_ = true;
    DDCA_Display_Info_List* list = nullptr;
    // True asks for displays without working DDC/CI as well; without them the check of dispno
    // below would never see a silent monitor.
    library_->getDisplayInfoList(true, &list);
    if (list == nullptr) {
        return search;
    }
    // Frees the list on every way out; the entries and their dref are used only while it lives.
    const std::unique_ptr<DDCA_Display_Info_List, decltype(library_->freeDisplayInfoList)> owned(
        list, library_->freeDisplayInfoList);
    for (int i = 0; i < list->ct; ++i) {
        const DDCA_Display_Info& info = list->info[i];
        // The bus number is valid only for this io_mode, since path is a union.
        if (info.path.io_mode != DDCA_IO_I2C) {
            continue;
        }
        const int bus = info.path.path.i2c_busno;
        MonitorPlace place{bus, ConnectorEntryOfBus(bus, drm_)};
        const std::string connector = ConnectorName(place.connectorEntry);
        // Checked before dispno, so that a laptop's own panel does not count as a silent monitor.
        if (IsBuiltInConnector(connector)) {
            continue;
        }
        // A display with an EDID but no DDC/CI: asleep, or DDC/CI switched off in its menu.
        if (info.dispno < 0) {
            search.silentMonitorSeen = true;
            continue;
        }
        DDCA_Display_Handle handle = nullptr;
        if (library_->openDisplay(info.dref, false, &handle) != 0 || handle == nullptr) {
            search.silentMonitorSeen = true;
            continue;
        }
        // Owns the handle from here on, so the skip after a failed read closes it too.
        OpenDisplay display(*library_, handle);
        DDCA_Non_Table_Vcp_Value value{};
        if (library_->getNonTableVcpValue(handle, kBrightness, &value) != 0) {
            search.silentMonitorSeen = true;
            continue;
        }
        const std::string model = Field(info.model_name, sizeof info.model_name);
        FoundMonitor found;
        // The bus keeps two monitors of the same model apart even when their serial numbers are
        // blank.
        found.id = "i2c-" + std::to_string(bus) + " " + Field(info.mfg_id, sizeof info.mfg_id) +
                   " " + model + " " + Field(info.sn, sizeof info.sn);
        found.model = model;
        found.connector = connector.empty() ? "i2c-" + std::to_string(bus) : connector;
        // Current value, then maximum, each joined from a high and a low byte: 0x01 and 0x2C give
        // 300.
        found.brightness = {value.sh << 8 | value.sl, value.mh << 8 | value.ml};
        // The id is copied as the key before found is moved away below. Moving display empties the
        // local one, so its destructor does not close the handle now kept in open_.
        open_.emplace(found.id, Opened{std::move(display), std::move(place)});
        search.monitors.push_back(std::move(found));
    }
    return search;
}

// Only monitors the last search found are open, and only then is the library loaded. A read
// the panel asked for while a search ran finds the monitor that search lost gone.
const DdcutilMonitors::Opened& DdcutilMonitors::Find(const std::string& id) const {
    const auto found = open_.find(id);
    if (found == open_.end()) {
        throw EMonitorGone("it is no longer connected");
    }
    // The reference holds until the next search clears open_.
    return found->second;
}

// The library's status cannot tell an unplugged monitor from one asleep (both leave the bus
// without an answer); the kernel's view of the connector can.
void DdcutilMonitors::Raise(const Opened& monitor, DDCA_Status status) const {
    if (MonitorLeft(monitor.place, dev_, drm_)) {
        throw EMonitorGone("it is no longer connected");
    }
    // A missing description becomes an empty string, for which WhyNotAnswering falls back to the
    // number.
    const char* text = library_->rcDesc(status);
    throw Exception(WhyNotAnswering(status, text != nullptr ? text : ""));
}

RawBrightness DdcutilMonitors::Read(const std::string& id) {
    const Opened& monitor = Find(id);
    DDCA_Non_Table_Vcp_Value value{};
    if (const DDCA_Status status =
            library_->getNonTableVcpValue(monitor.display.Get(), kBrightness, &value);
        status != 0) {
        Raise(monitor, status);
    }
    return {value.sh << 8 | value.sl, value.mh << 8 | value.ml};
}

void DdcutilMonitors::Write(const std::string& id, std::int32_t raw) {
    const Opened& monitor = Find(id);
    // Splits raw the way Read joins it: 300 goes out as 1 and 44. The value has to fit in 16 bits,
    // as higher bits are not sent.
    if (const DDCA_Status status = library_->setNonTableVcpValue(
            monitor.display.Get(), kBrightness, static_cast<std::uint8_t>(raw >> 8),
            static_cast<std::uint8_t>(raw));
        status != 0) {
        Raise(monitor, status);
    }
}

}  // namespace lumeno::linux_backend
