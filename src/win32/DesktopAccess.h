/*
 * Declares stateless Win32 implementations of three interfaces, so that the rules code can work
 * with windows, messages and the shell through plain types and without Windows headers.
 */
#pragma once

// Window look-ups, messages and shell requests: the DesktopWindows, WindowMessages and Shell
// seams.

#include "rules/TaskbarWindows.h"
#include "rules/WindowMessages.h"

namespace lumeno::win32 {

class DesktopWindowsWin32 : public DesktopWindows {
  public:
    WindowHandle FindWindow(const std::string& className,
                            const std::optional<std::string>& title) override;
    // Searches direct children only, starting behind childAfter.
    WindowHandle FindChildWindow(WindowHandle parent, WindowHandle childAfter) override;
    // Screen coordinates, or empty when the call fails, for instance because the window is gone.
    std::optional<Rect> GetWindowRect(WindowHandle window) override;
    Size ScreenSize() override;
    // The monitor's area without the taskbar.
    std::optional<Rect> MonitorWorkArea(Point point) override;
};

class WindowMessagesWin32 : public WindowMessages {
  public:
    void SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
};

class ShellWin32 : public Shell {
  public:
    void ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                      const std::optional<std::string>& parameters,
                      const std::optional<std::string>& directory, int showCommand) override;
};

}  // namespace lumeno::win32
