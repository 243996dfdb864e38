// Starts a tray program and measures it from outside, the same way for every program:
//   dock_ms      process start (fork) to its icon viewable inside the tray host's panel
//   rss_kb       VmRSS once it has settled after docking
//   idle_ticks   its CPU ticks over --idle-s seconds with nothing happening (/proc/PID/stat)
//   storm_*      its CPU time for a storm of pointer moves over the icon (/proc/PID/stat)
//   change_ms    per outside change (--changes): from a new value in the brightness file and its
//                uevent (sent into the program's network namespace) until the shown tooltip
//                reads the new level; the pointer rests on the icon meanwhile
//   panel_ms     after the storm, a left click on the icon until the named window is viewable
// Figures go to stdout as "name value" lines; the program is stopped and reaped at the end.
//
// tray_timer [--timeout-ms N] [--settle-ms N] [--idle-s N] [--storm MOVES] [--move-gap-ms N]
//            [--changes N --brightness FILE --max RAW --devpath PATH] [--panel NAME]
//            -- COMMAND...

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Child.h"
#include "UeventSender.h"
#include "XSession.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int timeoutMs = 20000;
    int settleMs = 1500;
    int stormMoves = 0;
    int moveGapMs = 2;
    int idleSeconds = 0;
    int changes = 0;
    std::string brightnessFile;
    long maxRaw = 0;
    std::string devpath;
    std::string panelName;
    std::vector<std::string> command;
};

Options Parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument("missing value after " + argument);
        }
        const std::string value = argv[++i];
        if (argument == "--timeout-ms") {
            options.timeoutMs = std::stoi(value);
        } else if (argument == "--settle-ms") {
            options.settleMs = std::stoi(value);
        } else if (argument == "--storm") {
            options.stormMoves = std::stoi(value);
        } else if (argument == "--move-gap-ms") {
            options.moveGapMs = std::stoi(value);
        } else if (argument == "--idle-s") {
            options.idleSeconds = std::stoi(value);
        } else if (argument == "--changes") {
            options.changes = std::stoi(value);
        } else if (argument == "--brightness") {
            options.brightnessFile = value;
        } else if (argument == "--max") {
            options.maxRaw = std::stol(value);
        } else if (argument == "--devpath") {
            options.devpath = value;
        } else if (argument == "--panel") {
            options.panelName = value;
        } else {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
    options.command.assign(argv + i, argv + argc);
    if (options.command.empty()) {
        throw std::invalid_argument("no command after --");
    }
    return options;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Polls every millisecond until the condition holds or the time is up.
template <class Condition>
bool PollFor(int timeoutMs, Condition condition) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The process's CPU ticks once it has gone quiet: three readings 100 ms apart that agree.
long QuietTicks(bench::Child& child) {
    long last = child.CpuTicks().value_or(-1);
    int same = 0;
    for (int i = 0; i < 50 && same < 3; ++i) {
        Sleep(100);
        const long now = child.CpuTicks().value_or(-1);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

std::string Tip(int level) {
    return "Brightness: " + std::to_string(level) + "%";
}

// Outside changes while the tooltip shows: each from the write of a new raw value and its uevent
// until the tooltip's name reads the new level. Levels alternate so that each is a change.
bool MeasureChanges(const Options& options, bench::XSession& x, bench::Child& child, Window icon) {
    const auto box = x.RootBox(icon);
    if (!box) {
        std::fprintf(stderr, "tray_timer: the icon went away before the changes\n");
        return false;
    }
    const auto write = [&](int level) {
        std::ofstream(options.brightnessFile, std::ios::trunc)
            << (level * options.maxRaw + 50) / 100 << "\n";
    };
    write(50);
    x.MovePointer(box->x + box->width / 2 - 1, box->y + box->height / 2);
    x.MovePointer(box->x + box->width / 2, box->y + box->height / 2);
    std::optional<Window> tip;
    if (!PollFor(options.timeoutMs, [&] { return (tip = x.NamedWindow(Tip(50))).has_value(); })) {
        std::fprintf(stderr, "tray_timer: no tooltip over the icon\n");
        return false;
    }
    bench::UeventSender sender(child.Pid());
    for (int i = 0; i < options.changes; ++i) {
        const int level = i % 2 == 0 ? 70 : 30;
        const auto changed = Clock::now();
        write(level);
        if (!sender.SendChange(options.devpath)) {
            std::fprintf(stderr, "tray_timer: the uevent could not be sent\n");
            return false;
        }
        if (!PollFor(options.timeoutMs, [&] { return x.Name(*tip) == Tip(level); })) {
            std::fprintf(stderr, "tray_timer: the tooltip did not follow to %d %%\n", level);
            return false;
        }
        std::printf("change_ms %.1f\n", MillisecondsSince(changed));
        Sleep(100);
    }
    x.MovePointer(20, 20);
    return true;
}

int Measure(const Options& options) {
    bench::XSession x;
    const auto panel = x.FindTrayPanel();
    if (!panel) {
        std::fprintf(stderr, "tray_timer: no tray host panel on the display\n");
        return 2;
    }
    if (!PollFor(options.timeoutMs, [&] { return x.DockedIcons(*panel).empty(); })) {
        std::fprintf(stderr, "tray_timer: an icon is still docked from an earlier program\n");
        return 2;
    }
    x.MovePointer(20, 20);  // away from the tray: no hover while it starts

    const auto start = Clock::now();
    bench::Child child(options.command);
    if (!PollFor(options.timeoutMs, [&] { return !x.DockedIcons(*panel).empty(); })) {
        std::fprintf(stderr, "tray_timer: no icon docked within %d ms\n", options.timeoutMs);
        return 1;
    }
    std::printf("dock_ms %.1f\n", MillisecondsSince(start));
    std::fflush(stdout);

    Sleep(options.settleMs);
    if (!child.Running()) {
        std::fprintf(stderr, "tray_timer: the program ended after docking\n");
        return 1;
    }
    if (const auto rss = child.ResidentKilobytes()) {
        std::printf("rss_kb %ld\n", *rss);
    }

    if (options.idleSeconds > 0) {
        const long before = QuietTicks(child);
        Sleep(options.idleSeconds * 1000);
        const auto after = child.CpuTicks();
        if (!after || !child.Running()) {
            std::fprintf(stderr, "tray_timer: the program ended while idle\n");
            return 1;
        }
        std::printf("idle_s %d\nidle_ticks %ld\n", options.idleSeconds, *after - before);
    }

    if (options.changes > 0) {
        const auto icons = x.DockedIcons(*panel);
        if (icons.empty() || !MeasureChanges(options, x, child, icons.front())) {
            return 1;
        }
    }

    if (options.stormMoves > 0) {
        const auto icons = x.DockedIcons(*panel);
        const auto box = icons.empty() ? std::nullopt : x.RootBox(icons.front());
        if (!box) {
            std::fprintf(stderr, "tray_timer: the icon went away before the storm\n");
            return 1;
        }
        const long before = QuietTicks(child);
        const auto stormStart = Clock::now();
        // Alternate between two points inside the icon, so that every move is a real one.
        const int cx = box->x + box->width / 2;
        const int cy = box->y + box->height / 2;
        for (int i = 0; i < options.stormMoves; ++i) {
            x.MovePointer(cx + (i % 2 == 0 ? -3 : 3), cy);
            Sleep(options.moveGapMs);
        }
        const double stormWallMs = MillisecondsSince(stormStart);
        const long after = QuietTicks(child);
        const double tickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        const double cpuMs = static_cast<double>(after - before) * tickMs;
        std::printf("storm_moves %d\nstorm_wall_ms %.0f\nstorm_cpu_ms %.0f\nstorm_tick_ms %.0f\n",
                    options.stormMoves, stormWallMs, cpuMs, tickMs);
        std::printf("storm_us_per_move %.1f\n", cpuMs * 1000.0 / options.stormMoves);
        if (!child.Running()) {
            std::fprintf(stderr, "tray_timer: the program ended during the storm\n");
            return 1;
        }
    }

    if (!options.panelName.empty()) {
        x.Click(1);
        const auto clicked = Clock::now();
        if (!PollFor(options.timeoutMs, [&] { return x.NamedWindowViewable(options.panelName); })) {
            std::fprintf(stderr, "tray_timer: no window \"%s\" after a click on the icon\n",
                         options.panelName.c_str());
            return 1;
        }
        std::printf("panel_ms %.1f\n", MillisecondsSince(clicked));
    }

    child.Stop();
    const bool undocked = PollFor(options.timeoutMs, [&] { return x.DockedIcons(*panel).empty(); });
    std::printf("undocked %s\n", undocked ? "yes" : "no");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Measure(Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tray_timer: %s\n", error.what());
        return 2;
    }
}
