/*
 * Runs the hidden window behind the tray icon, turning its window messages into calls on the
 * attached icon and the owner's callbacks. The shell reports the mouse through a private message,
 * while wheel turns and waiting tasks are posted by the program to itself and handled when the
 * message loop reaches them. Most handlers end with the after-event callback, so that the panel
 * can be redrawn. The same window shows the popup menu, receives timers, and hears of monitor
 * changes, resumes from sleep and a restarted taskbar.
 */
#include "NotificationWindow.h"

#include <dbt.h>

#include <cstring>

#include "ApplicationObject.h"
#include "AtScopeExit.h"
#include "ResourceIds.h"
#include "rules/DisplayChanges.h"
#include "rules/TrayReports.h"

namespace lumeno::win32 {

namespace {

constexpr const char* kNotificationClass = "TElTrayIconNotify";
// These numbers lie in the range reserved for an application's private messages and must differ
// from one another, since HandleMessage tells them apart by value alone.
constexpr UINT kCallbackMessage = WM_APP + 0x2C;
constexpr UINT kWheelTurnedMessage = WM_APP + 0x2D;
constexpr UINT kTasksWaitingMessage = WM_APP + 0x2E;

class MenuHandle {
  public:
    MenuHandle() : menu_(CreatePopupMenu()) {}
    ~MenuHandle() { DestroyMenu(menu_); }
    MenuHandle(const MenuHandle&) = delete;
    MenuHandle& operator=(const MenuHandle&) = delete;
    HMENU Get() const { return menu_; }

  private:
    HMENU menu_;
};

// Messages without a counterpart give no value, and HandleMessage then does nothing with the
// report.
std::optional<TrayMouse> TrayMouseOf(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return TrayMouse::Move;
        case WM_LBUTTONDOWN:
            return TrayMouse::LeftDown;
        case WM_LBUTTONUP:
            return TrayMouse::LeftUp;
        case WM_LBUTTONDBLCLK:
            return TrayMouse::LeftDoubleClick;
        case WM_RBUTTONDOWN:
            return TrayMouse::RightDown;
        case WM_RBUTTONUP:
            return TrayMouse::RightUp;
        case WM_RBUTTONDBLCLK:
            return TrayMouse::RightDoubleClick;
        case WM_MBUTTONDOWN:
            return TrayMouse::MiddleDown;
        case WM_MBUTTONUP:
            return TrayMouse::MiddleUp;
        case WM_MBUTTONDBLCLK:
            return TrayMouse::MiddleDoubleClick;
        default:
            return std::nullopt;
    }
}

// What a WM_DEVICECHANGE's lParam tells of the device, when it points at anything.
std::optional<DeviceBroadcast> BroadcastOf(WPARAM event, LPARAM lParam) {
    // Only the arrival and removal events carry a broadcast header.
    if ((event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) || lParam == 0) {
        return std::nullopt;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    DeviceBroadcast broadcast;
    broadcast.deviceType = header->dbch_devicetype;
    // The header is common to all kinds of device; the class may be read only when the type says
    // interface and the size covers the larger structure. Otherwise the class keeps its initial
    // value.
    if (header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE &&
        header->dbch_size >= sizeof(DEV_BROADCAST_DEVICEINTERFACE_A)) {
        const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_A*>(lParam);
        std::memcpy(broadcast.interfaceClass.data(), &device->dbcc_classguid,
                    broadcast.interfaceClass.size());
    }
    return broadcast;
}

}  // namespace

// Registers a window for the arrival and removal of devices of the monitor interface class, and
// withdraws the registration when destroyed. A failed registration leaves the handle null and
// nothing to withdraw.
struct NotificationWindow::DeviceNotification {
    explicit DeviceNotification(HWND window) {
        DEV_BROADCAST_DEVICEINTERFACE_A filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        std::memcpy(&filter.dbcc_classguid, kMonitorInterfaceClass.data(),
                    kMonitorInterfaceClass.size());
        handle = RegisterDeviceNotificationA(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    ~DeviceNotification() {
        if (handle != nullptr) {
            UnregisterDeviceNotification(handle);
        }
    }
    DeviceNotification(const DeviceNotification&) = delete;
    DeviceNotification& operator=(const DeviceNotification&) = delete;

    HDEVNOTIFY handle;
};

ShiftState CurrentShiftState() {
    ShiftState shift;
    // GetKeyState sets the high bit of its 16-bit result for a key that is down, which makes the
    // value negative. The low bit, the toggle state, does not affect the sign.
    shift.shift = GetKeyState(VK_SHIFT) < 0;
    shift.alt = GetKeyState(VK_MENU) < 0;
    shift.ctrl = GetKeyState(VK_CONTROL) < 0;
    return shift;
}

NotificationWindow::NotificationWindow(ErrorReport& report, HWND applicationWindow,
                                       std::function<void(bool)> onActivateApp)
    : Window(report),
      applicationWindow_(applicationWindow),
      onActivateApp_(std::move(onActivateApp)),
      image_(LoadIconResource(IDI_TRAY_SUN, GetSystemMetrics(SM_CXSMICON))),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {
    // Top-level, though never shown, so that the shell's broadcasts reach it.
    Create(kNotificationClass, CS_DBLCLKS, WS_EX_TOOLWINDOW, "", WS_POPUP, 0, 0, 0, 0, nullptr);
    // Made after Create, when the window that the timer belongs to exists.
    clickTimer_ = std::make_unique<WindowTimer>(*this);
}

NotificationWindow::~NotificationWindow() = default;

void NotificationWindow::WatchMonitorDevices() {
    // A second call keeps the first registration, so one change is not announced twice.
    if (!monitorDevices_) {
        monitorDevices_ = std::make_unique<DeviceNotification>(Handle());
    }
}

void NotificationWindow::WakeForTasks() {
    // Posting returns at once and may be done from another thread; the tasks themselves run when
    // the window's own thread takes the message.
    PostMessageA(Handle(), kTasksWaitingMessage, 0, 0);
}

ShiftState NotificationWindow::KeyboardShiftState() {
    return CurrentShiftState();
}

Point NotificationWindow::ActionPoint() {
    const std::uint32_t queued = GetMessagePos();
    const Rect area = NotificationAreaRect();
    // The position stored with the last message and the notification area are both passed on; the
    // live pointer position is given as a function, to be read only if ReportedPoint calls it.
    return ReportedPoint(queued, area, [this] { return PointerPosition(); });
}

Rect NotificationWindow::NotificationAreaRect() {
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    const HWND area =
        taskbar != nullptr ? FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr) : nullptr;
    RECT rect{};
    // Without a taskbar or its notification area the result is an empty rectangle at the origin.
    if (area == nullptr || !GetWindowRect(area, &rect)) {
        return {};
    }
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Point NotificationWindow::PointerPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

std::uint32_t NotificationWindow::DoubleClickTime() {
    return GetDoubleClickTime();
}

bool NotificationWindow::ModalWindowOpen() {
    // A modal window (the About window, a message box) disables the application window.
    return !IsWindowEnabled(applicationWindow_);
}

void NotificationWindow::BringIconWindowToFront() {
    // While a modal window is open this window may be disabled, and the foreground is then left
    // alone.
    if (IsWindowEnabled(Handle())) {
        SetForegroundWindow(Handle());
    }
}

void NotificationWindow::ProcessPendingEvents() {
    ProcessWaitingMessages();
}

// Returns the index of the chosen item, or nothing when the menu is dismissed. Command ids are the
// index plus one, because TrackPopupMenu returns 0 for no choice. With an item, a separator and
// another item, the last has index 2 and id 3; choosing it returns 3 - 1 = 2.
std::optional<std::size_t> NotificationWindow::ShowMenu(const PopupMenu& menu, Point point) {
    MenuHandle handle;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (item.IsSeparator()) {
            AppendMenuA(handle.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        flags |= item.checkable && item.checked ? MF_CHECKED : MF_UNCHECKED;
        flags |= item.enabled ? MF_ENABLED : MF_GRAYED;
        const std::string caption = menu.CaptionWithAccessKey(i);
        AppendMenuA(handle.Get(), flags, i + 1, caption.c_str());
        if (item.isDefault) {
            // TRUE selects by position, not by id. The index fits because each item, separators
            // included, has added one entry.
            SetMenuDefaultItem(handle.Get(), static_cast<UINT>(i), TRUE);
        }
    }
    const int chosen = ::TrackPopupMenu(
        handle.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_VERNEGANIMATION | TPM_RETURNCMD,
        point.x, point.y, 0, Handle(), nullptr);
    // Lets the menu close properly when the user clicks elsewhere.
    PostMessageA(Handle(), WM_NULL, 0, 0);
    if (chosen <= 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(chosen - 1);
}

void NotificationWindow::ShowIcon(const std::string& tip) {
    NotifyIcon(NIM_ADD, tip);
}

void NotificationWindow::ChangeTip(const std::string& tip) {
    NotifyIcon(NIM_MODIFY, tip);
}

void NotificationWindow::RemoveIcon() {
    NotifyIcon(NIM_DELETE, tip_);
}

void NotificationWindow::NotifyIcon(DWORD command, const std::string& tip) {
    // Remembered for RemoveIcon, which has no text of its own to pass.
    tip_ = tip;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    // The window and the id together name the icon to the shell, so adding, changing and deleting
    // must use the same pair.
    data.hWnd = Handle();
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = image_.Get();
    // The structure starts zeroed and the last byte is not written, so a tip that is too long is
    // cut and still terminated.
    std::strncpy(data.szTip, tip.c_str(), sizeof data.szTip - 1);
    Shell_NotifyIconA(command, &data);
}

void NotificationWindow::PostWheelTurned(std::int32_t notches) {
    // A negative count survives the trip: -1 is sign-extended into the WPARAM, and the cast back
    // to 32 bits in HandleMessage gives -1 again.
    PostMessageA(Handle(), kWheelTurnedMessage, static_cast<WPARAM>(notches), 0);
}

void NotificationWindow::AfterEvent() {
    if (afterEvent_) {
        afterEvent_();
    }
}

LRESULT NotificationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCallbackMessage) {
        // The low word of lParam holds the mouse message that the shell reports.
        const std::optional<TrayMouse> action =
            TrayMouseOf(static_cast<UINT>(LOWORD(static_cast<DWORD>(lParam))));
        if (action && icon_ != nullptr) {
            const AtScopeExit redraw([this] { AfterEvent(); });
            if (*action == TrayMouse::Move && onPointerReport) {
                // The pointer's place is reported before the icon handles the same move.
                onPointerReport(ActionPoint());
            }
            icon_->HandleMouse(*action);
        }
        return 0;
    }
    if (message == kWheelTurnedMessage) {
        if (onWheelTurned) {
            const AtScopeExit redraw([this] { AfterEvent(); });
            onWheelTurned(static_cast<std::int32_t>(wParam));
        }
        return 0;
    }
    if (message == kTasksWaitingMessage) {
        if (onTasksWaiting) {
            onTasksWaiting();
            AfterEvent();
        }
        return 0;
    }
    if (message == WM_DISPLAYCHANGE || message == WM_DEVICECHANGE) {
        if (MonitorsMayHaveChanged(message, wParam, BroadcastOf(wParam, lParam)) &&
            onMonitorsMayHaveChanged) {
            onMonitorsMayHaveChanged();
        }
        // TRUE grants a device change request; a display change still goes to the default
        // handling.
        return message == WM_DEVICECHANGE ? TRUE : Default(message, wParam, lParam);
    }
    // The number is assigned at run time, so it cannot be a case label below. It is 0 if the
    // registration failed, and without the second test the WM_NULL that ShowMenu posts, also 0,
    // would pass for a taskbar restart.
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        if (icon_ != nullptr) {
            icon_->NotificationAreaRestarted();
        }
        return 0;
    }
    switch (message) {
        case WM_TIMER: {
            const AtScopeExit redraw([this] { AfterEvent(); });
            // For WM_TIMER wParam is the timer's id, by which the elapsed one is found.
            WindowTimer::Elapsed(wParam);
            return 0;
        }
        case WM_ACTIVATEAPP:
            if (onActivateApp_) {
                onActivateApp_(wParam != FALSE);
            }
            return 0;
        case WM_POWERBROADCAST:
            // Both arrive after a wake started by the user; either may be the only one.
            if ((wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) && onResumed) {
                const AtScopeExit redraw([this] { AfterEvent(); });
                onResumed();
            }
            return TRUE;
        default:
            return Default(message, wParam, lParam);
    }
}

}  // namespace lumeno::win32
