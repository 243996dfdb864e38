// Sets system colours as the display settings do (SetSysColors, which tells every window with
// WM_SYSCOLORCHANGE), and tries to switch high contrast on or off:
//   syscolors <element>=<rrggbb>...    elements: window, windowtext, hotlight, btnface
//   syscolors highcontrast on|off      prints "high contrast on|off" as the system reports it
//                                       afterwards, or "high contrast refused <error>"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int ElementOf(const std::string& name) {
    if (name == "window") {
        return COLOR_WINDOW;
    }
    if (name == "windowtext") {
        return COLOR_WINDOWTEXT;
    }
    if (name == "hotlight") {
        return COLOR_HOTLIGHT;
    }
    if (name == "btnface") {
        return COLOR_BTNFACE;
    }
    return -1;
}

int HighContrast(bool on) {
    HIGHCONTRASTA settings{};
    settings.cbSize = sizeof settings;
    settings.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    if (!SystemParametersInfoA(SPI_SETHIGHCONTRAST, sizeof settings, &settings, SPIF_SENDCHANGE)) {
        std::printf("high contrast refused %lu\n", GetLastError());
        return 1;
    }
    HIGHCONTRASTA now{};
    now.cbSize = sizeof now;
    SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof now, &now, 0);
    std::printf("high contrast %s\n", (now.dwFlags & HCF_HIGHCONTRASTON) != 0 ? "on" : "off");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "highcontrast") == 0) {
        return HighContrast(std::strcmp(argv[2], "on") == 0);
    }
    std::vector<int> elements;
    std::vector<COLORREF> colours;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        const int element = ElementOf(argument.substr(0, equals));
        if (equals == std::string::npos || element < 0) {
            std::printf("usage: syscolors <element>=<rrggbb>... | highcontrast on|off\n");
            return 2;
        }
        const unsigned long rgb = std::strtoul(argument.c_str() + equals + 1, nullptr, 16);
        elements.push_back(element);
        colours.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    if (!SetSysColors(static_cast<int>(elements.size()), elements.data(), colours.data())) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    std::puts("set");
    return 0;
}
