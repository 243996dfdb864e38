#pragma once

// Messages to windows and requests to the shell: what the display commands and the About
// link need of the platform.

#include "rules/WindowsOnly.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumeno::win32 {

using WindowHandle = std::uintptr_t;  // 0: no window

inline constexpr std::uint32_t kWM_SYSCOMMAND = 0x0112;
inline constexpr std::uintptr_t kSC_MONITORPOWER = 0xF170;
inline constexpr std::uintptr_t kSC_SCREENSAVE = 0xF140;
inline constexpr std::intptr_t kMonitorLowPower = 1;
inline constexpr std::intptr_t kMonitorPowerOff = 2;
inline constexpr int kSW_SHOWNORMAL = 1;

class WindowMessages {
  public:
    virtual ~WindowMessages() = default;
    // SendMessageA: returns when the window has handled the message; the result is not used.
    virtual void SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    // ShellExecuteA; the result is not used.
    virtual void ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::optional<std::string>& parameters,
                              const std::optional<std::string>& directory, int showCommand) = 0;
};

}  // namespace lumeno::win32
