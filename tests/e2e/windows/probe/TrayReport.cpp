// Reports mouse actions on the program's tray icon the way the shell does, without a click:
//   trayreport <callback message> <icon id> <mouse message>...
// Each mouse message (decimal or 0x-hex, such as 0x204 for WM_RBUTTONDOWN) goes to the icon's
// notification window (class "TElTrayIconNotify") as the callback message with the icon's id,
// through SendNotifyMessage as Wine's shell sends it. A real click on the notification area
// makes the shell the foreground program first, which closes a window that closes on
// deactivation (About) before the report arrives; this reaches the program with its
// activation left as it is. Prints "sent N"; exits 1 when the window is missing.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::puts("usage: trayreport <callback message> <icon id> <mouse message>...");
        return 2;
    }
    const HWND window = FindWindowA("TElTrayIconNotify", nullptr);
    if (window == nullptr) {
        std::puts("no notification window");
        return 1;
    }
    const auto callback = static_cast<UINT>(std::strtoul(argv[1], nullptr, 0));
    const auto icon = static_cast<WPARAM>(std::strtoul(argv[2], nullptr, 0));
    int sent = 0;
    for (int i = 3; i < argc; ++i) {
        const auto mouse = static_cast<LPARAM>(std::strtoul(argv[i], nullptr, 0));
        if (SendNotifyMessageA(window, callback, icon, mouse)) {
            ++sent;
        }
    }
    std::printf("sent %d\n", sent);
    return sent == argc - 3 ? 0 : 1;
}
