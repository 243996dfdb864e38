#pragma once

// The tray icon's hidden notification window and everything the icon needs of the shell:
// Shell_NotifyIconA, the mouse reports on its private callback message, "TaskbarCreated",
// the pointer and keyboard state, and the popup menu. Being a top-level window, it also hears
// the system's power broadcasts and display changes, and it wakes the GUI thread for work
// posted from the worker.

#include <functional>
#include <memory>
#include <string>

#include "Gdi.h"
#include "Window.h"
#include "WindowTimer.h"
#include "ui/TrayIcon.h"

namespace lumeno::win32 {

class NotificationWindow : public Window, public TrayIconPlatform {
  public:
    NotificationWindow(ErrorReport& report, HWND applicationWindow,
                       std::function<void(bool)> onActivateApp);
    ~NotificationWindow() override;

    // The icon whose reports this window receives; set once the form exists.
    void Attach(TrayIcon* icon) { icon_ = icon; }

    // Each report of the pointer over the icon, with its point, before the icon handles it.
    std::function<void(Point)> onPointerReport;
    // Whole notches turned over the icon, handed over by PostWheelTurned.
    std::function<void(std::int32_t notches)> onWheelTurned;
    // The system woke from sleep (WM_POWERBROADCAST).
    std::function<void()> onResumed;
    // The desktop's displays changed, or a monitor arrived or left (after WatchMonitorDevices).
    std::function<void()> onMonitorsMayHaveChanged;
    // Tasks wait for the GUI thread: WakeForTasks was called.
    std::function<void()> onTasksWaiting;
    // From any thread: posts the message on which onTasksWaiting runs.
    void WakeForTasks();
    // Registers for the arrival and removal of monitors (their device interface).
    void WatchMonitorDevices();
    // For the mouse hook, which must return at once: onWheelTurned runs from the queue.
    void PostWheelTurned(std::int32_t notches);
    // Runs after every report has been handled (the panel redraws what the handlers changed).
    void SetAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }
    Timer& ClickTimer() { return *clickTimer_; }

    ShiftState KeyboardShiftState() override;
    // The position queued with the report, or the pointer's when that lies outside the
    // notification area.
    Point ActionPoint() override;
    Point PointerPosition() override;
    std::uint32_t DoubleClickTime() override;
    // A click in the notification area makes the shell the foreground program.
    bool PressActivatesAnotherProgram() override { return true; }
    bool ModalWindowOpen() override;
    // SetForegroundWindow on this window, if it is enabled.
    void BringIconWindowToFront() override;
    void ProcessPendingEvents() override;
    // TrackPopupMenu, bottom-to-top animation.
    std::optional<std::size_t> ShowMenu(const PopupMenu& menu, Point point) override;
    // Shell_NotifyIconA with NIF_MESSAGE | NIF_ICON | NIF_TIP, the icon's id and the tip.
    void ShowIcon(const std::string& tip) override;
    void ChangeTip(const std::string& tip) override;
    void RemoveIcon() override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void AfterEvent();
    // The notification area's rectangle; empty when it cannot be found.
    Rect NotificationAreaRect();
    void NotifyIcon(DWORD command, const std::string& tip);

    HWND applicationWindow_;
    std::function<void(bool)> onActivateApp_;
    std::function<void()> afterEvent_;
    TrayIcon* icon_ = nullptr;
    Icon image_;
    UINT taskbarCreated_;
    // The tip last given, sent along with the removal too.
    std::string tip_;
    std::unique_ptr<WindowTimer> clickTimer_;
    // RegisterDeviceNotificationA's handle, unregistered when the window goes.
    struct DeviceNotification;
    std::unique_ptr<DeviceNotification> monitorDevices_;
};

// The keys Shift, Alt and Ctrl as held now.
ShiftState CurrentShiftState();

}  // namespace lumeno::win32
