// gui_stall <window class> <milliseconds>: how long the thread of the window of that class keeps
// a message waiting. For that long it sends the window WM_NULL, again and again, and times each
// answer; it prints "longest_ms <the longest wait> median_ms <the median> answers <count>". A
// GUI thread that blocks (on a monitor, say) shows as a long wait.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::puts("usage: gui_stall <window class> <milliseconds>");
        return 2;
    }
    const HWND window = FindWindowA(argv[1], nullptr);
    if (window == nullptr) {
        std::puts("no such window");
        return 1;
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const auto now = [&] {
        LARGE_INTEGER counter{};
        QueryPerformanceCounter(&counter);
        return static_cast<double>(counter.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    };
    const double end = now() + std::atof(argv[2]);
    std::vector<double> waits;
    while (now() < end) {
        const double sent = now();
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) == 0) {
            std::puts("no answer within 10 s");
            return 1;
        }
        waits.push_back(now() - sent);
        Sleep(1);
    }
    std::sort(waits.begin(), waits.end());
    std::printf("longest_ms %.1f median_ms %.2f answers %zu\n", waits.back(),
                waits[waits.size() / 2], waits.size());
    return 0;
}
