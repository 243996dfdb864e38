#include "SliderFigures.h"

#include <X11/keysym.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "BandSlider.h"
#include "Polling.h"

namespace bench {

namespace {

std::optional<long> ReadLevel(const std::string& file) {
    std::ifstream in(file);
    long raw = 0;
    if (!(in >> raw)) {
        return std::nullopt;
    }
    return raw;
}

bool Drag(const SliderTarget& target, XSession& x, GuiPing& ping, const BandSlider& slider) {
    const std::optional<long> before = ReadLevel(target.levelFile);
    if (!before) {
        std::fprintf(stderr, "tray_timer: no level in %s\n", target.levelFile.c_str());
        return false;
    }
    const ScreenPoint from = slider.Thumb(PositionOf(*before, target.maxRaw));
    const ScreenPoint to = slider.PastLeftEnd();
    x.MovePointer(from.x, from.y);
    Sleep(100);
    const Clock::time_point pressed = Clock::now();
    x.Button(1, true);
    // A few pixels at a time, as a hand moves.
    for (int px = from.x; px > to.x; px -= 3) {
        x.MovePointer(px, from.y);
        Sleep(8);
    }
    x.MovePointer(to.x, to.y);
    x.Button(1, false);
    const Clock::time_point released = Clock::now();
    if (!PollFor(target.timeoutMs, [&] { return ReadLevel(target.levelFile) != before; })) {
        std::fprintf(stderr, "tray_timer: the drag wrote nothing to %s\n",
                     target.levelFile.c_str());
        return false;
    }
    const double writeMs = MillisecondsSince(released);
    const GuiPing::Span span = ping.Between(pressed, released + std::chrono::seconds(1));
    std::printf(
        "drag_stall_ms %.1f\ndrag_stall_at_ms %.0f\ndrag_pings %d\ndrag_unanswered %d\n"
        "drag_write_ms %.1f\ndrag_from_clock_ms %.3f\ndrag_release_clock_ms %.3f\n",
        span.longestMs,
        std::chrono::duration<double, std::milli>(span.longestSent - pressed).count(), span.pings,
        span.unanswered, writeMs, ClockMilliseconds(pressed), ClockMilliseconds(released));
    return true;
}

bool HoldRight(const SliderTarget& target, XSession& x) {
    const std::optional<long> start = ReadLevel(target.levelFile);
    const int steps = start ? TopPosition() - PositionOf(*start, target.maxRaw) : 0;
    if (steps < 1) {
        std::fprintf(stderr, "tray_timer: the display is not below 100 %% for the held key\n");
        return false;
    }
    // The steps a held key makes, at the server's own delay and rate: each a press and a
    // release, sent here so that the moment of the last step is known (the server drops a
    // second press of a key it holds down, and would time its own repeats itself).
    const XSession::KeyRepeat repeat = x.Repeat();
    const Clock::time_point first = Clock::now();
    Clock::time_point last = first;
    for (int step = 1; step <= steps; ++step) {
        if (step > 1) {
            Sleep(step == 2 ? repeat.delayMs : repeat.intervalMs);
        }
        x.Key(XK_Right, true);
        last = Clock::now();
        x.Key(XK_Right, false);
    }
    if (!PollFor(target.timeoutMs, [&] { return ReadLevel(target.levelFile) == target.maxRaw; })) {
        std::fprintf(stderr, "tray_timer: %s did not reach %ld after the held key\n",
                     target.levelFile.c_str(), target.maxRaw);
        return false;
    }
    const Clock::time_point final = Clock::now();
    std::printf(
        "hold_steps %d\nhold_final_ms %.1f\nhold_from_clock_ms %.3f\n"
        "hold_to_clock_ms %.3f\nrepeat_delay_ms %d\nrepeat_interval_ms %d\n",
        steps, std::chrono::duration<double, std::milli>(final - last).count(),
        ClockMilliseconds(first), ClockMilliseconds(final), repeat.delayMs, repeat.intervalMs);
    return true;
}

}  // namespace

bool MeasureSlider(const SliderTarget& target, XSession& x, GuiPing& ping, Window panel) {
    const std::optional<Box> window = x.RootBox(panel);
    if (!window) {
        std::fprintf(stderr, "tray_timer: the panel went away\n");
        return false;
    }
    const BandSlider slider(window->x, window->y, window->width, target.displays, target.band);
    if (!Drag(target, x, ping, slider)) {
        return false;
    }
    Sleep(500);  // the drag's write is done
    return HoldRight(target, x);
}

}  // namespace bench
