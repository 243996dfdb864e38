// Tells every top-level window that the system resumed, as Windows does after sleep:
//   powerbroadcast <event>
// sends WM_POWERBROADCAST with the event (7 PBT_APMRESUMESUSPEND, 18 PBT_APMRESUMEAUTOMATIC)
// to all top-level windows, and returns once they have handled it. Prints "sent".

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::puts("usage: powerbroadcast <event>");
        return 2;
    }
    const auto event = static_cast<WPARAM>(std::strtoul(argv[1], nullptr, 0));
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(HWND_BROADCAST, WM_POWERBROADCAST, event, 0, SMTO_ABORTIFHUNG, 10000,
                            &result) == 0) {
        std::puts("not sent");
        return 1;
    }
    std::puts("sent");
    return 0;
}
