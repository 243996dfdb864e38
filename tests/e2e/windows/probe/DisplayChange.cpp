// Tells the top-level windows what Windows tells them when monitors come or go:
//   displaychange
//     WM_DISPLAYCHANGE to every top-level window, as after a change of the desktop's displays;
//   devicechange arrival|removal
//     WM_DEVICECHANGE with DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE and a monitor's device
//     interface (GUID_DEVINTERFACE_MONITOR) to every top-level window, as to the windows that
//     registered for monitors;
// returning once they have handled it. Prints "sent".

#include <windows.h>

#include <dbt.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// {E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}
constexpr GUID kMonitorInterface = {
    0xE6F07B5F, 0xEE97, 0x4A90, {0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7}};
constexpr const char* kMonitorName =
    "\\\\?\\DISPLAY#GSM5B7F#5&2a1b3c&0&UID4354#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";

struct Broadcast {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int sent = 0;
};

BOOL CALLBACK SendTo(HWND window, LPARAM data) {
    auto* broadcast = reinterpret_cast<Broadcast*>(data);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, broadcast->message, broadcast->wParam, broadcast->lParam,
                            SMTO_ABORTIFHUNG, 10000, &result) != 0) {
        ++broadcast->sent;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc >= 2 ? argv[1] : "";
    Broadcast broadcast{};
    // The interface's name follows the header, as the system lays it out.
    alignas(DEV_BROADCAST_DEVICEINTERFACE_A) char
        device[sizeof(DEV_BROADCAST_DEVICEINTERFACE_A) + 128] = {};
    if (what == "displaychange" && argc == 2) {
        // 32 bits per pixel, 1280 x 800: the display as the tests' Xvfb has it.
        broadcast = {WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800)};
    } else if (what == "devicechange" && argc == 3) {
        const std::string event = argv[2];
        auto* header = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(device);
        header->dbcc_size = static_cast<DWORD>(sizeof *header + std::strlen(kMonitorName));
        header->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        header->dbcc_classguid = kMonitorInterface;
        std::strcpy(header->dbcc_name, kMonitorName);
        broadcast = {
            WM_DEVICECHANGE,
            static_cast<WPARAM>(event == "arrival" ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE),
            reinterpret_cast<LPARAM>(device)};
    } else {
        std::puts("usage: displaychange | devicechange arrival|removal");
        return 2;
    }
    EnumWindows(SendTo, reinterpret_cast<LPARAM>(&broadcast));
    std::puts(broadcast.sent > 0 ? "sent" : "not sent");
    return broadcast.sent > 0 ? 0 : 1;
}
