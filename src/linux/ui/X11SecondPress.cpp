/*
 * Holds button presses at the server for a short time and decides for each whether it is swallowed
 * or passed on. Watch() places the grabs from the caller's thread; Run(), on its own thread,
 * receives the press, hands it to Judge() and drops the grabs at the deadline. The mutex guards
 * the watch's state, which both threads use. The eventfd wakes the thread from its poll when a new
 * watch or the end must be noticed.
 */
#include "ui/X11SecondPress.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace lumeno::linux_ui {

namespace {

constexpr std::array<std::uint8_t, 3> kButtons = {1, 2, 3};

// With NumLock or CapsLock on, a press carries their modifiers: where another client's grab
// makes "any modifier" impossible, these four cover a plain press.
constexpr std::array<std::uint16_t, 4> kLockCombinations = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                            XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Waits for the server's answer; no error means that the grab is in place. Another client's grab
// on the same button and modifiers makes it fail.
bool GrabButton(xcb_connection_t* connection, xcb_window_t root, std::uint8_t button,
                std::uint16_t modifiers) {
    // Sync: the pointer stops at the press until it is judged; the release comes too.
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_grab_button_checked(
            connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
            XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, button, modifiers));
    const bool granted = error == nullptr;
    std::free(error);
    return granted;
}

}  // namespace

X11SecondPress::~X11SecondPress() {
    // No thread means that Open() never ran or failed. xcb_connect returns an object even on
    // failure, and that too must be disconnected.
    if (!thread_.joinable()) {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        Ungrab();
        xcb_flush(connection_);
    }
    const std::uint64_t one = 1;
    // The counter stays readable until it is read, so the thread wakes even if it checked quit_
    // just before and has yet to enter poll. It must be joined before the disconnect, as it uses
    // the connection until it returns.
    [[maybe_unused]] const ssize_t written = ::write(wake_.Get(), &one, sizeof one);
    thread_.join();
    xcb_disconnect(connection_);
}

bool X11SecondPress::Open() {
    // Tried once: after a failure every later call returns false at once.
    if (connection_ != nullptr || failed_) {
        return !failed_;
    }
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    wake_.Reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (xcb_connection_has_error(connection_) != 0 || !wake_) {
        failed_ = true;
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps to the display's default screen: number 0 takes no step, number 1 takes one.
    for (; screens.rem > 0 && screen > 0; --screen) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    // Started last, since the thread reads the connection, the root and the eventfd without the
    // lock.
    thread_ = std::thread([this] { Run(); });
    return true;
}

void X11SecondPress::Watch(Point at, std::uint8_t button, int reach,
                           std::chrono::milliseconds interval) {
    if (!Open()) {
        return;
    }
    {
        // Held until the grabs are placed, so a press that arrives meanwhile waits in Judge() and
        // is measured against the new values. A watch already running just gets a new place and
        // deadline.
        std::lock_guard lock(mutex_);
        at_ = at;
        button_ = button;
        reach_ = reach;
        until_ = std::chrono::steady_clock::now() + interval;
        if (!grabbed_) {
            // Checked one by one: the grabs are in place, for the server, before this returns.
            for (const std::uint8_t each : kButtons) {
                if (GrabButton(connection_, root_, each, XCB_MOD_MASK_ANY)) {
                    grabbed_ = true;
                    continue;
                }
                for (const std::uint16_t modifiers : kLockCombinations) {
                    // The call stands before the ||, or the first success would skip the remaining
                    // combinations.
                    grabbed_ = GrabButton(connection_, root_, each, modifiers) || grabbed_;
                }
            }
        }
    }
    // Makes the thread replace its old timeout. It also makes it look at xcb's queue: events read
    // in along with the grab replies no longer show on the socket, so poll alone would miss them.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_.Get(), &one, sizeof one);
}

void X11SecondPress::Stop() {
    if (connection_ == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    Ungrab();
    xcb_flush(connection_);
}

void X11SecondPress::Ungrab() {
    if (!grabbed_) {
        return;
    }
    grabbed_ = false;
    // Any modifier also covers the single lock combinations. This does not free a pointer already
    // stopped by a press; the allow request in Judge() does that.
    for (const std::uint8_t each : kButtons) {
        xcb_ungrab_button(connection_, each, root_, XCB_MOD_MASK_ANY);
    }
}

void X11SecondPress::Judge(std::int16_t x, std::int16_t y, std::uint8_t button) {
    std::lock_guard lock(mutex_);
    // With a reach of 5 around 100, 100, a press at 103, 98 is taken (3 + 2), one at 104, 98 is
    // not (4 + 2).
    const bool secondOfDoubleClick =
        grabbed_ && button == button_ && std::abs(x - at_.x) + std::abs(y - at_.y) <= reach_;
    // Taken: the pointer moves on, and this grab ends with the release. Anything else goes where
    // it was going, as if never held (also a press that came as the watch ended).
    xcb_allow_events(connection_,
                     secondOfDoubleClick ? XCB_ALLOW_ASYNC_POINTER : XCB_ALLOW_REPLAY_POINTER,
                     XCB_CURRENT_TIME);
    Ungrab();
    // The pointer stays frozen until the server gets these requests, so they cannot wait in the
    // buffer.
    xcb_flush(connection_);
}

void X11SecondPress::Run() {
    const int socket = xcb_get_file_descriptor(connection_);
    for (;;) {
        // Events first: a reply awaited by Watch may have brought some in already.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The mask removes the bit that marks events sent by another client. Releases are
            // merely freed.
            if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS) {
                const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
                Judge(press->root_x, press->root_y, press->detail);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        int timeoutMs = -1;
        {
            std::lock_guard lock(mutex_);
            if (quit_) {
                return;
            }
            if (grabbed_) {
                // Rounded up, so 0.4 ms left waits 1 ms instead of counting as expired. Without a
                // grab the timeout stays -1, and the thread sleeps until it is woken.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                    until_ - std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    Ungrab();
                    xcb_flush(connection_);
                } else {
                    timeoutMs = static_cast<int>(left.count());
                }
            }
        }
        std::array<pollfd, 2> waits = {pollfd{socket, POLLIN, 0}, pollfd{wake_.Get(), POLLIN, 0}};
        ::poll(waits.data(), waits.size(), timeoutMs);
        // One read resets the counter however many writes came; left unread, it would make every
        // later poll return at once.
        if ((waits[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wake_.Get(), &count, sizeof count);
        }
    }
}

}  // namespace lumeno::linux_ui
