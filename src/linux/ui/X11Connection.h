#pragma once

// A connection of our own to the X server, for what Qt does not offer: the tray manager's
// selection, struts and work area, DPMS and the screen saver. Opened when first used (its
// handshake is time the icon's start need not wait for), closed at exit.

#include <optional>
#include <string>
#include <vector>

#include "taskbar/Geometry.h"

// Xlib's own types, declared without its header: its macros would break Qt's headers.
typedef struct _XDisplay Display;
union _XEvent;

namespace lumeno::linux_ui {

using XWindow = unsigned long;
using XAtom = unsigned long;

class X11Connection {
  public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    XWindow Root() const;
    XAtom Intern(const char* name) const;

    // 32-bit items of a window property, empty when it is missing.
    std::vector<long> CardinalProperty(XWindow window, XAtom property) const;
    // The same without a trap of its own (three round trips fewer), for many reads inside one
    // X11ErrorTrap: a window that is gone gives no items.
    std::vector<long> CardinalItems(XWindow window, XAtom property) const;
    // The window's rectangle in root coordinates (X pixels).
    std::optional<Rect> RootRect(XWindow window) const;

  private:
    mutable Display* display_ = nullptr;
    mutable bool opened_ = false;
};

// Catches the X errors of the requests made while it lives (and waits for them), instead of
// letting Xlib end the process.
class X11ErrorTrap {
  public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
    // Waits for every request so far; true when one of them failed.
    bool Failed();

  private:
    Display* display_;
    void (*previous_)();  // the handler in force before, stored untyped
};

}  // namespace lumeno::linux_ui
