#pragma once

// External monitors over DDC/CI through libddcutil (VCP feature 0x10, brightness). The core
// calls it only on its one worker thread, so every call into the library is made there: the
// library is not safe across threads. It is loaded at the first search; with no i2c buses, no
// permission to open them or no library, the search finds nothing and says why once on stderr.

#include <ddcutil_c_api.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "backend/DdcutilLibrary.h"
#include "backend/DrmConnectors.h"
#include "backend/MonitorPresence.h"
#include "display/MonitorBackend.h"

namespace lumeno::linux_backend {

class DdcutilMonitors final : public MonitorBackend {
  public:
    // say writes one line where the user may see it (stderr by default).
    explicit DdcutilMonitors(std::function<void(const std::string&)> say = {},
                             std::filesystem::path dev = "/dev",
                             std::filesystem::path drm = kDrmRoot);
    // Closes the monitors still open; the worker has ended by then.
    ~DdcutilMonitors() override;
    DdcutilMonitors(const DdcutilMonitors&) = delete;
    DdcutilMonitors& operator=(const DdcutilMonitors&) = delete;

    MonitorSearch FindMonitors() override;
    RawBrightness Read(const std::string& id) override;
    void Write(const std::string& id, std::int32_t raw) override;

  private:
    // An open display, closed with it; the library allows one open per display.
    class OpenDisplay {
      public:
        OpenDisplay(const DdcutilLibrary& library, DDCA_Display_Handle handle)
            : library_(&library), handle_(handle) {}
        OpenDisplay(OpenDisplay&& other) noexcept
            : library_(other.library_), handle_(std::exchange(other.handle_, nullptr)) {}
        OpenDisplay(const OpenDisplay&) = delete;
        OpenDisplay& operator=(const OpenDisplay&) = delete;
        OpenDisplay& operator=(OpenDisplay&&) = delete;
        ~OpenDisplay();
        DDCA_Display_Handle Get() const { return handle_; }

      private:
        const DdcutilLibrary* library_;
        DDCA_Display_Handle handle_;
    };

    struct Opened {
        OpenDisplay display;
        MonitorPlace place;
    };

    bool Reachable();
    void SayOnce(const std::string& line);
    const Opened& Find(const std::string& id) const;
    // EMonitorGone when the monitor has left the machine, else why it did not answer.
    [[noreturn]] void Raise(const Opened& monitor, DDCA_Status status) const;

    std::function<void(const std::string&)> say_;
    std::filesystem::path dev_;
    std::filesystem::path drm_;
    std::unique_ptr<DdcutilLibrary> library_;
    bool detected_ = false;  // the library looked once; later searches make it look again
    std::map<std::string, Opened> open_;
    std::set<std::string> said_;
};

// Why a monitor did not answer, in words, from the library's status and its own description.
std::string WhyNotAnswering(DDCA_Status status, const std::string& libraryText);

// A built-in panel's connector (eDP, LVDS, DSI): never DDC/CI, so never worth looking again.
bool IsBuiltInConnector(const std::string& connector);

}  // namespace lumeno::linux_backend
