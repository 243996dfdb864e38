// Starts a tray program and measures it from outside, the same way for every program:
//   dock_ms      process start (fork) to its icon viewable inside the tray host's panel
//   rss_kb       VmRSS once it has settled after docking
//   idle_ticks   its CPU ticks over --idle-s seconds with nothing happening (/proc/PID/stat)
//   storm_*      its CPU time for a storm of pointer moves over the icon (/proc/PID/stat)
//   change_ms    per outside change (--changes): from a new value in the brightness file and its
//                uevent (sent into the program's network namespace) until the shown tooltip
//                reads the new level; the pointer rests on the icon meanwhile
//   start_stall_ms  the slowest answer of the GUI thread to a ping (see GuiPing.h) over the
//                --start-ping-ms after docking, while the program's work of the start ends (its
//                search for external monitors among it); dock_clock_ms and start_to_clock_ms
//                give that span in milliseconds of CLOCK_MONOTONIC, program_pid the program
//   panel_ms     after the storm, a left click on the icon until the named window is viewable
//   drag_*, hold_*  with --band, in the shown panel: one display's slider dragged and its Right
//                key held (see SliderFigures.h), the GUI thread pinged meanwhile
//   hidden_idle_ticks  with --hidden-idle-s, after all that the panel hidden again from the
//                icon: CPU ticks over that many seconds
// Figures go to stdout as "name value" lines; the program is stopped and reaped at the end.
//
// tray_timer [--timeout-ms N] [--settle-ms N] [--idle-s N] [--storm MOVES] [--move-gap-ms N]
//            [--changes N --brightness FILE --max RAW --devpath PATH] [--start-ping-ms N]
//            [--panel NAME [--band I --displays N --level-file FILE --level-max RAW]
//             [--hidden-idle-s N]]
//            -- COMMAND...

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Child.h"
#include "GuiPing.h"
#include "Polling.h"
#include "SliderFigures.h"
#include "UeventSender.h"
#include "XSession.h"

namespace {

using bench::Clock;
using bench::MillisecondsSince;
using bench::PollFor;
using bench::Sleep;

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
    int startPingMs = 0;
    int band = -1;
    bench::SliderTarget slider;
    int hiddenIdleSeconds = 0;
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
        } else if (argument == "--start-ping-ms") {
            options.startPingMs = std::stoi(value);
        } else if (argument == "--band") {
            options.band = std::stoi(value);
        } else if (argument == "--displays") {
            options.slider.displays = std::stoul(value);
        } else if (argument == "--level-file") {
            options.slider.levelFile = value;
        } else if (argument == "--level-max") {
            options.slider.maxRaw = std::stol(value);
        } else if (argument == "--hidden-idle-s") {
            options.hiddenIdleSeconds = std::stoi(value);
        } else {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
    options.command.assign(argv + i, argv + argc);
    if (options.command.empty()) {
        throw std::invalid_argument("no command after --");
    }
    if ((options.band >= 0 || options.hiddenIdleSeconds > 0) && options.panelName.empty()) {
        throw std::invalid_argument("--band and --hidden-idle-s need --panel");
    }
    if (options.band >= 0 && (options.slider.levelFile.empty() || options.slider.maxRaw <= 0)) {
        throw std::invalid_argument("--band needs --level-file and --level-max");
    }
    options.slider.band = options.band >= 0 ? static_cast<std::size_t>(options.band) : 0;
    options.slider.timeoutMs = options.timeoutMs;
    return options;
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

// The process's CPU ticks over that many seconds once it has gone quiet.
std::optional<long> IdleTicks(bench::Child& child, int seconds) {
    const long before = QuietTicks(child);
    Sleep(seconds * 1000);
    const auto after = child.CpuTicks();
    if (!after || !child.Running()) {
        std::fprintf(stderr, "tray_timer: the program ended while idle\n");
        return std::nullopt;
    }
    return *after - before;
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

// Pings the program's docked icon until the pinger goes (pings keep its GUI thread busy).
std::unique_ptr<bench::GuiPing> PingIcon(bench::XSession& x, Window panel) {
    const auto icons = x.DockedIcons(panel);
    if (icons.empty()) {
        std::fprintf(stderr, "tray_timer: the icon went away\n");
        return nullptr;
    }
    return std::make_unique<bench::GuiPing>(icons.front());
}

// A click on the icon hides the shown panel; the pointer is left away from both.
bool HidePanel(const Options& options, bench::XSession& x, Window panel) {
    const auto icons = x.DockedIcons(panel);
    const auto box = icons.empty() ? std::nullopt : x.RootBox(icons.front());
    if (!box) {
        std::fprintf(stderr, "tray_timer: the icon went away before the panel was hidden\n");
        return false;
    }
    x.MovePointer(box->x + box->width / 2, box->y + box->height / 2);
    x.Click(1);
    if (!PollFor(options.timeoutMs, [&] { return !x.NamedWindowViewable(options.panelName); })) {
        std::fprintf(stderr, "tray_timer: the panel stayed after a click on the icon\n");
        return false;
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
    const Clock::time_point docked = Clock::now();
    std::printf("dock_ms %.1f\n",
                std::chrono::duration<double, std::milli>(docked - start).count());
    std::fflush(stdout);

    if (options.startPingMs > 0) {
        const std::unique_ptr<bench::GuiPing> ping = PingIcon(x, *panel);
        if (!ping) {
            return 1;
        }
        const Clock::time_point to = docked + std::chrono::milliseconds(options.startPingMs);
        const bench::GuiPing::Span span = ping->Between(docked, to);
        std::printf(
            "start_stall_ms %.1f\nstart_stall_at_ms %.0f\nstart_pings %d\nstart_unanswered %d\n"
            "dock_clock_ms %.3f\nstart_to_clock_ms %.3f\nprogram_pid %d\n",
            span.longestMs,
            std::chrono::duration<double, std::milli>(span.longestSent - docked).count(),
            span.pings, span.unanswered, bench::ClockMilliseconds(docked),
            bench::ClockMilliseconds(to), static_cast<int>(child.Pid()));
    }

    Sleep(options.settleMs);
    if (!child.Running()) {
        std::fprintf(stderr, "tray_timer: the program ended after docking\n");
        return 1;
    }
    if (const auto rss = child.ResidentKilobytes()) {
        std::printf("rss_kb %ld\n", *rss);
    }

    if (options.idleSeconds > 0) {
        const std::optional<long> ticks = IdleTicks(child, options.idleSeconds);
        if (!ticks) {
            return 1;
        }
        std::printf("idle_s %d\nidle_ticks %ld\n", options.idleSeconds, *ticks);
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
        if (options.stormMoves == 0) {
            // The storm leaves the pointer on the icon; without it the pointer goes there.
            const auto icons = x.DockedIcons(*panel);
            const auto box = icons.empty() ? std::nullopt : x.RootBox(icons.front());
            if (!box) {
                std::fprintf(stderr, "tray_timer: the icon went away before the click\n");
                return 1;
            }
            x.MovePointer(box->x + box->width / 2, box->y + box->height / 2);
            Sleep(100);
        }
        x.Click(1);
        const auto clicked = Clock::now();
        if (!PollFor(options.timeoutMs, [&] { return x.NamedWindowViewable(options.panelName); })) {
            std::fprintf(stderr, "tray_timer: no window \"%s\" after a click on the icon\n",
                         options.panelName.c_str());
            return 1;
        }
        std::printf("panel_ms %.1f\n", MillisecondsSince(clicked));
        if (options.band >= 0) {
            const std::optional<Window> shown = x.NamedWindow(options.panelName);
            const std::unique_ptr<bench::GuiPing> ping = PingIcon(x, *panel);
            if (!shown || !ping || !bench::MeasureSlider(options.slider, x, *ping, *shown)) {
                return 1;
            }
        }
        if (options.hiddenIdleSeconds > 0) {
            if (!HidePanel(options, x, *panel)) {
                return 1;
            }
            Sleep(options.settleMs);
            const std::optional<long> ticks = IdleTicks(child, options.hiddenIdleSeconds);
            if (!ticks) {
                return 1;
            }
            std::printf("hidden_idle_s %d\nhidden_idle_ticks %ld\n", options.hiddenIdleSeconds,
                        *ticks);
        }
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
