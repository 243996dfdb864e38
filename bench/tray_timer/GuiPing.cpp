#include "GuiPing.h"

#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kAnswerWait(1000);
constexpr milliseconds kGap(1);

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

GuiPing::GuiPing(Window window) : display_(XOpenDisplay(nullptr)), window_(window) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the display named by DISPLAY");
    }
    XSetErrorHandler(IgnoreError);  // a window gone only leaves pings unanswered
    protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    ping_ = XInternAtom(display_, "_NET_WM_PING", False);
    // The answer goes to the root window's structure listeners, as the window manager's does.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
    XSync(display_, False);
    thread_ = std::thread([this] { Run(); });
}

GuiPing::~GuiPing() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
}

void GuiPing::Run() {
    long id = 0;
    while (!stop_) {
        ++id;
        XEvent ping{};
        ping.xclient.type = ClientMessage;
        ping.xclient.window = window_;
        ping.xclient.message_type = protocols_;
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = static_cast<long>(ping_);
        ping.xclient.data.l[1] = id;  // the timestamp field, given back as it came
        ping.xclient.data.l[2] = static_cast<long>(window_);
        // No event mask: the event goes to the client that made the window.
        XSendEvent(display_, window_, False, NoEventMask, &ping);
        XFlush(display_);
        const Clock::time_point sent = Clock::now();
        const bool answered = AwaitAnswer(id, sent + kAnswerWait);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        {
            const std::lock_guard lock(mutex_);
            pings_.push_back({sent, ms, answered});
        }
        std::this_thread::sleep_for(kGap);
    }
}

bool GuiPing::AwaitAnswer(long id, Clock::time_point deadline) {
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols_ &&
                static_cast<unsigned long>(event.xclient.data.l[0]) == ping_ &&
                event.xclient.data.l[1] == id) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

GuiPing::Span GuiPing::Between(Clock::time_point from, Clock::time_point to) {
    // Pings go one at a time: once one sent after `to` is recorded, every earlier one is.
    const auto deadline = Clock::now() + 2 * kAnswerWait;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if ((!pings_.empty() && pings_.back().sent >= to) || Clock::now() >= deadline) {
                Span span;
                for (const Ping& ping : pings_) {
                    if (ping.sent < from || ping.sent > to) {
                        continue;
                    }
                    ++span.pings;
                    if (ping.ms > span.longestMs) {
                        span.longestMs = ping.ms;
                        span.longestSent = ping.sent;
                    }
                    span.unanswered += ping.answered ? 0 : 1;
                }
                return span;
            }
        }
        std::this_thread::sleep_for(kGap);
    }
}

}  // namespace bench
