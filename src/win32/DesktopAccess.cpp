/*
 * Passes desktop requests straight to the ANSI Win32 functions, converting window handles,
 * rectangles and optional strings at the boundary. Nothing is kept between calls. Look-ups that
 * fail come back as a zero handle or an empty optional.
 */
#include "DesktopAccess.h"

#include "Win32Api.h"

namespace lumeno::win32 {

namespace {

HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

WindowHandle FromHwnd(HWND hwnd) {
    return reinterpret_cast<WindowHandle>(hwnd);
}

// Null and an empty string differ for Win32: a null title matches any window, an empty one only a
// window without a title. The pointer is valid only as long as text is.
const char* OrNull(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

}  // namespace

WindowHandle DesktopWindowsWin32::FindWindow(const std::string& className,
                                             const std::optional<std::string>& title) {
    return FromHwnd(FindWindowA(className.c_str(), OrNull(title)));
}

// Null class and title match every child, so passing each result back as childAfter walks the
// direct children in Z order. A zero childAfter starts at the first, and a zero result ends the
// walk.
WindowHandle DesktopWindowsWin32::FindChildWindow(WindowHandle parent, WindowHandle childAfter) {
    return FromHwnd(FindWindowExA(ToHwnd(parent), ToHwnd(childAfter), nullptr, nullptr));
}

std::optional<Rect> DesktopWindowsWin32::GetWindowRect(WindowHandle window) {
    RECT rect{};
    if (!::GetWindowRect(ToHwnd(window), &rect)) {
        return std::nullopt;
    }
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

Size DesktopWindowsWin32::ScreenSize() {
    // These metrics describe the primary monitor only.
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<Rect> DesktopWindowsWin32::MonitorWorkArea(Point point) {
    MONITORINFO info{};
    // GetMonitorInfoA fails unless cbSize is set. A point off every monitor is answered with the
    // nearest one.
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) {
        return std::nullopt;
    }
    return Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

void WindowMessagesWin32::SendMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) {
    // Waits until the receiving window has processed the message; its result is dropped.
    SendMessageA(ToHwnd(window), message, wParam, lParam);
}

void ShellWin32::ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                              const std::optional<std::string>& parameters,
                              const std::optional<std::string>& directory, int showCommand) {
    ShellExecuteA(ToHwnd(owner), verb.c_str(), file.c_str(), OrNull(parameters), OrNull(directory),
                  showCommand);
}

}  // namespace lumeno::win32
