/*
 * Opens the X display on first use and reads properties and positions of windows, which may vanish
 * at any moment. Those reads run under an error trap, because Xlib's default handler ends the
 * process on an error such as BadWindow. The handler and its flag are shared by the whole process,
 * so traps must not be nested: an inner one clears what the outer one caught.
 */
#include "ui/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lumeno::linux_ui {

namespace {

bool trappedError = false;

int TrapError(Display*, XErrorEvent*) {
    trappedError = true;
    return 0;
}

}  // namespace

X11Connection::X11Connection() = default;

X11Connection::~X11Connection() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

Display* X11Connection::Get() const {
    if (!opened_) {
        // Set before the attempt, so a failed open is not repeated and each later call returns
        // null.
        opened_ = true;
        display_ = XOpenDisplay(nullptr);
    }
    return display_;
}

XWindow X11Connection::Root() const {
    return DefaultRootWindow(Get());
}

XAtom X11Connection::Intern(const char* name) const {
    return XInternAtom(Get(), name, False);
}

std::vector<long> X11Connection::CardinalProperty(XWindow window, XAtom property) const {
    X11ErrorTrap trap(Get());
    std::vector<long> values = CardinalItems(window, property);
    return trap.Failed() ? std::vector<long>() : values;
}

// Sets no trap itself, so the caller must hold one. An absent property, or one of 8 or 16-bit
// items, gives an empty list.
std::vector<long> X11Connection::CardinalItems(XWindow window, XAtom property) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(Get(), window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands 32-bit items over as longs.
            const long* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::optional<Rect> X11Connection::RootRect(XWindow window) const {
    Display* display = Get();
    X11ErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, so the window's origin is translated
    // to the root instead.
    if (!XTranslateCoordinates(display, window, Root(), 0, 0, &x, &y, &child) || trap.Failed()) {
        return std::nullopt;
    }
    return Rect{x, y, x + attributes.width, y + attributes.height};
}

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
    // Delivers errors of earlier requests to the previous handler, before the flag is cleared.
    XSync(display_, False);
    trappedError = false;
    previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(TrapError));
}

X11ErrorTrap::~X11ErrorTrap() {
    // Errors still on their way must arrive while the trap is installed.
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool X11ErrorTrap::Failed() {
    XSync(display_, False);
    return trappedError;
}

}  // namespace lumeno::linux_ui
