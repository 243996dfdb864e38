// Prints what a dialog shows, read from inside Wine: for every visible top-level dialog
// (class "#32770") whose title is the argument, one line "caption <title>" and then one line
// "<class> <text>" per child control, in Z order ("Icon" for an icon). A message box's text,
// icon and buttons are child controls, so this reads an error report exactly as the user sees it.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, static_cast<int>(sizeof text));
    return text;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, static_cast<int>(sizeof name));
    return name;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    const auto style = static_cast<unsigned long>(GetWindowLongA(child, GWL_STYLE));
    if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
        // Icon handles are not comparable across processes under Wine: only its presence.
        std::printf("Icon\n");
    } else {
        std::printf("%s %s\n", ClassOf(child).c_str(), TextOf(child).c_str());
    }
    return TRUE;
}

}  // namespace

// "rect <class>": the rectangle "Left Top Right Bottom" of the window of that class with an
// empty title, looked up as the program looks up the taskbar; and the screen size.
int PrintRect(const char* className) {
    std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const HWND window = FindWindowA(className, "");
    RECT rect{};
    if (window == nullptr || !GetWindowRect(window, &rect)) {
        return 1;
    }
    std::printf("rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

// "window <title>": the window rectangle "Left Top Right Bottom" of each visible top-level
// window with that title, frame included, as the program's placement sees it.
int PrintVisible(const char* title) {
    int found = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, title); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, title)) {
        RECT rect{};
        if (IsWindowVisible(window) && GetWindowRect(window, &rect)) {
            ++found;
            std::printf("window %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    return found == 0 ? 1 : 0;
}

// "foreground": the class and title of the foreground window, the one the user works in, and
// whether it belongs to another process than the window titled $2 (then "elsewhere").
int PrintForeground(const char* title) {
    const HWND window = GetForegroundWindow();
    if (window == nullptr) {
        std::puts("foreground none");
        return 0;
    }
    std::printf("foreground %s %s", ClassOf(window).c_str(), TextOf(window).c_str());
    const HWND program = FindWindowA(nullptr, title);
    DWORD foregroundProcess = 0;
    DWORD programProcess = 0;
    GetWindowThreadProcessId(window, &foregroundProcess);
    GetWindowThreadProcessId(program, &programProcess);
    std::puts(program != nullptr && foregroundProcess != programProcess ? " elsewhere" : "");
    return 0;
}

// The text a tooltip shows: it answers WM_GETTEXT with it. GetWindowText would not ask a
// window of another process, it reads the caption only.
std::string TipOf(HWND window) {
    char text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

// "tips": the text of each tooltip now shown, one line "tip <text>" each.
int PrintTips() {
    int found = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr);
         window != nullptr; window = FindWindowExA(nullptr, window, "tooltips_class32", nullptr)) {
        if (IsWindowVisible(window)) {
            ++found;
            std::printf("tip %s\n", TipOf(window).c_str());
        }
    }
    return found == 0 ? 1 : 0;
}

BOOL CALLBACK PrintControl(HWND child, LPARAM parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&rect), 2);
    std::printf("%s %d %ld %ld %ld %ld %s\n", ClassOf(child).c_str(),
                IsWindowVisible(child) ? 1 : 0, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, TextOf(child).c_str());
    return TRUE;
}

// "controls <title>": the child windows of each visible top-level window with that title, one
// line each: "<class> <visible 0|1> <left> <top> <width> <height> <text>", in client
// coordinates. The panel's labels carry their captions as window texts.
int PrintControls(const char* title) {
    int found = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, title); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, title)) {
        if (!IsWindowVisible(window)) {
            continue;
        }
        ++found;
        RECT client{};
        GetClientRect(window, &client);
        std::printf("client %ld %ld\n", client.right, client.bottom);
        EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
    }
    return found == 0 ? 1 : 0;
}

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesA(info.szDevice, i, &device, EDD_GET_DEVICE_INTERFACE_NAME);
         ++i) {
        std::printf("monitor %s %s\n", info.szDevice, device.DeviceID);
        device.cb = sizeof device;
    }
    return TRUE;
}

// "monitors": "monitor <display device> <monitor's device interface name>" for each monitor
// of each display monitor of the desktop.
int PrintMonitors() {
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "tips") {
        return PrintTips();
    }
    if (argc == 2 && std::string(argv[1]) == "monitors") {
        return PrintMonitors();
    }
    if (argc == 3 && std::string(argv[1]) == "controls") {
        return PrintControls(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "foreground") {
        return PrintForeground(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "rect") {
        return PrintRect(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "window") {
        return PrintVisible(argv[2]);
    }
    if (argc != 2) {
        std::puts(
            "usage: wintext <title> | rect <class> | window <title> | foreground <title> | "
            "tips | controls <title> | monitors");
        return 2;
    }
    int found = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", argv[1]); window != nullptr;
         window = FindWindowExA(nullptr, window, "#32770", argv[1])) {
        if (!IsWindowVisible(window)) {
            continue;
        }
        ++found;
        std::printf("caption %s\n", TextOf(window).c_str());
        EnumChildWindows(window, PrintChild, 0);
    }
    std::fflush(stdout);
    return found == 0 ? 1 : 0;
}
