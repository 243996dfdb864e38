#pragma once

// The tray icon's hidden notification window and everything the icon needs of the shell:
// Shell_NotifyIconA, the mouse reports on its private callback message, "TaskbarCreated",
// the pointer and keyboard state, and the popup menu.

#include <functional>
#include <memory>

#include "Gdi.h"
#include "Window.h"
#include "WindowTimer.h"
#include "ui/TrayIcon.h"

namespace lumeno::win32 {

class NotificationWindow : public Window, public TrayIconPlatform {
  public:
    NotificationWindow(ErrorReport& report, HWND applicationWindow,
                       std::function<void(bool)> onActivateApp);

    // The icon whose reports this window receives; set once the form exists.
    void Attach(TrayIcon* icon) { icon_ = icon; }
    // Runs after every report has been handled (the panel redraws what the handlers changed).
    void SetAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }
    Timer& ClickTimer() { return *clickTimer_; }

    ShiftState KeyboardShiftState() override;
    std::uint32_t MessagePos() override;
    Rect NotificationAreaRect() override;
    Point CursorPos() override;
    std::uint32_t DoubleClickTime() override;
    bool ModalWindowOpen() override;
    void BringNotificationWindowToFront() override;
    void ProcessMessages() override;
    std::optional<std::size_t> TrackPopupMenu(const PopupMenu& menu, Point point) override;
    void NotifyIcon(NotifyAction action, const std::string& tip) override;

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void AfterEvent();

    HWND applicationWindow_;
    std::function<void(bool)> onActivateApp_;
    std::function<void()> afterEvent_;
    TrayIcon* icon_ = nullptr;
    Icon image_;
    UINT taskbarCreated_;
    std::unique_ptr<WindowTimer> clickTimer_;
};

// The keys Shift, Alt and Ctrl as held now.
ShiftState CurrentShiftState();

}  // namespace lumeno::win32
