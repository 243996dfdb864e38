#pragma once

// What the wheel over the tray icon needs of Windows: a low-level mouse hook on the GUI thread,
// held only when the rules ask, and the icon's rectangle from the shell.

#include "Win32Api.h"

#include <optional>

#include "app/ErrorReport.h"
#include "rules/TrayWheel.h"

namespace lumeno::win32 {

// An installed hook; removed when it goes.
class HookHandle {
  public:
    HookHandle() = default;
    ~HookHandle() { Reset(); }
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;
    void Reset(HHOOK hook = nullptr) {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
        hook_ = hook;
    }
    explicit operator bool() const { return hook_ != nullptr; }

  private:
    HHOOK hook_ = nullptr;
};

class WheelHookWin32 : public TrayWheelPlatform {
  public:
    // The icon is the one of notificationWindow with iconId.
    WheelHookWin32(ErrorReport& report, HWND notificationWindow, UINT iconId);
    ~WheelHookWin32() override;
    WheelHookWin32(const WheelHookWin32&) = delete;
    WheelHookWin32& operator=(const WheelHookWin32&) = delete;

    // The rules the hook's events go to.
    void Attach(TrayWheel* wheel) { wheel_ = wheel; }

    // WH_MOUSE_LL; without it the wheel over the icon does nothing, and nothing is reported.
    void HoldHook() override;
    void ReleaseHook() override;
    // Shell_NotifyIconGetRect.
    std::optional<Rect> IconRect() override;

  private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);

    ErrorReport& report_;
    HWND window_;
    UINT iconId_;
    TrayWheel* wheel_ = nullptr;
    HookHandle hook_;
};

// The largest place the notification area gives an icon, for when the shell cannot tell the
// icon's rectangle: three small icons each way (Wine docks a 16-pixel icon in 20 x 30 under a
// 32-pixel tray; Windows 10 gives 24 x 40 at 96 dpi).
Size LargestTrayIcon();

}  // namespace lumeno::win32
