#pragma once

// libddcutil, the DDC/CI library, loaded when the monitors are first looked for rather than
// linked: its loading and its own start-up (it reads its configuration and the DRM class) stay
// off the program's start, and the program still runs where the library is not installed.
// Only the functions the program calls, typed as its header declares them.

#include <ddcutil_c_api.h>

#include <memory>
#include <string>

namespace lumeno::linux_backend {

inline constexpr const char* kDdcutilSoname = "libddcutil.so.4";

class DdcutilLibrary {
  public:
    // nullptr when it cannot be loaded; why then says so.
    static std::unique_ptr<DdcutilLibrary> Load(std::string& why);
    ~DdcutilLibrary();
    DdcutilLibrary(const DdcutilLibrary&) = delete;
    DdcutilLibrary& operator=(const DdcutilLibrary&) = delete;

    decltype(&::ddca_get_display_info_list2) getDisplayInfoList = nullptr;
    decltype(&::ddca_free_display_info_list) freeDisplayInfoList = nullptr;
    decltype(&::ddca_redetect_displays) redetectDisplays = nullptr;
    decltype(&::ddca_open_display2) openDisplay = nullptr;
    decltype(&::ddca_close_display) closeDisplay = nullptr;
    decltype(&::ddca_get_non_table_vcp_value) getNonTableVcpValue = nullptr;
    decltype(&::ddca_set_non_table_vcp_value) setNonTableVcpValue = nullptr;
    decltype(&::ddca_rc_name) rcName = nullptr;
    decltype(&::ddca_rc_desc) rcDesc = nullptr;

  private:
    explicit DdcutilLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace lumeno::linux_backend
