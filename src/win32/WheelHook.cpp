#include "WheelHook.h"

namespace lumeno::win32 {

namespace {

// The one hook of the program, for its procedure, which gets no context of its own.
WheelHookWin32* holder = nullptr;

}  // namespace

WheelHookWin32::WheelHookWin32(ErrorReport& report, HWND notificationWindow, UINT iconId)
    : report_(report), window_(notificationWindow), iconId_(iconId) {}

WheelHookWin32::~WheelHookWin32() {
    ReleaseHook();
}

void WheelHookWin32::HoldHook() {
    if (hook_) {
        return;
    }
    holder = this;
    hook_.Reset(
        SetWindowsHookExA(WH_MOUSE_LL, &WheelHookWin32::Procedure, GetModuleHandleA(nullptr), 0));
}

void WheelHookWin32::ReleaseHook() {
    hook_.Reset();
    if (holder == this) {
        holder = nullptr;
    }
}

std::optional<Rect> WheelHookWin32::IconRect() {
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window_;
    icon.uID = iconId_;
    RECT rect{};
    if (FAILED(Shell_NotifyIconGetRect(&icon, &rect)) || IsRectEmpty(&rect)) {
        return std::nullopt;
    }
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

LRESULT CALLBACK WheelHookWin32::Procedure(int code, WPARAM wParam, LPARAM lParam) {
    // Passed on first, whatever it is: the wheel is never taken from anyone. The rules may
    // release the hook below, which is allowed once it has been passed on.
    const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
    WheelHookWin32* self = holder;
    if (code != HC_ACTION || self == nullptr || self->wheel_ == nullptr) {
        return result;
    }
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    const Point point{event.pt.x, event.pt.y};
    // Only bookkeeping here, quick as a low-level hook must be: the level is written later,
    // from a posted message.
    self->report_.Guard([&] {
        if (wParam == WM_MOUSEWHEEL) {
            self->wheel_->HookWheel(point, static_cast<short>(HIWORD(event.mouseData)));
        } else if (wParam == WM_MOUSEMOVE) {
            self->wheel_->HookMoved(point);
        }
    });
    return result;
}

Size LargestTrayIcon() {
    return {3 * GetSystemMetrics(SM_CXSMICON), 3 * GetSystemMetrics(SM_CYSMICON)};
}

}  // namespace lumeno::win32
