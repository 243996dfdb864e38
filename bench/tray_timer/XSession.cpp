#include "XSession.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Xlib frees what it allocates with XFree.
struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// A request on a window that has just gone raises BadWindow; for a poll that only means "not
// there", so errors are ignored rather than ending the process.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the display named by DISPLAY");
    }
    XSetErrorHandler(IgnoreError);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the display has no XTEST extension");
    }
}

XSession::~XSession() {
    XCloseDisplay(display_);
}

std::vector<Window> XSession::Children(Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
        return {};
    }
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

bool XSession::Viewable(Window window, bool nonEmpty) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    return attributes.map_state == IsViewable &&
           (!nonEmpty || (attributes.width > 1 && attributes.height > 1));
}

std::string XSession::Name(Window window) {
    char* name = nullptr;
    if (XFetchName(display_, window, &name) == 0 || name == nullptr) {
        return {};
    }
    const std::unique_ptr<char, XFreeDeleter> owned(name);
    return name;
}

std::string XSession::ClassName(Window window) {
    XClassHint hint{};
    if (XGetClassHint(display_, window, &hint) == 0) {
        return {};
    }
    const std::unique_ptr<char, XFreeDeleter> instance(hint.res_name);
    const std::unique_ptr<char, XFreeDeleter> klass(hint.res_class);
    return hint.res_class != nullptr ? hint.res_class : "";
}

std::optional<Window> XSession::FindTrayPanel() {
    for (const Window top : Children(DefaultRootWindow(display_))) {
        if (Name(top) == "panel" && ClassName(top) == "trayer") {
            return top;
        }
        for (const Window client : Children(top)) {
            if (Name(client) == "panel" && ClassName(client) == "trayer") {
                return client;
            }
        }
    }
    return std::nullopt;
}

std::vector<Window> XSession::DockedIcons(Window panel) {
    std::vector<Window> icons;
    for (const Window socket : Children(panel)) {
        for (const Window icon : Children(socket)) {
            if (Viewable(icon, true)) {
                icons.push_back(icon);
            }
        }
    }
    return icons;
}

bool XSession::NamedWindowViewable(const std::string& name) {
    return NamedWindow(name).has_value();
}

std::optional<Window> XSession::NamedWindow(const std::string& name) {
    for (const Window top : Children(DefaultRootWindow(display_))) {
        if (!Viewable(top, false)) {
            continue;
        }
        if (Name(top) == name) {
            return top;
        }
        for (const Window client : Children(top)) {
            if (Name(client) == name && Viewable(client, false)) {
                return client;
            }
        }
    }
    return std::nullopt;
}

std::optional<Box> XSession::RootBox(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                              &child) == 0) {
        return std::nullopt;
    }
    return Box{x, y, attributes.width, attributes.height};
}

void XSession::MovePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void XSession::Click(unsigned int button) {
    Button(button, true);
    Button(button, false);
}

void XSession::Button(unsigned int button, bool pressed) {
    XTestFakeButtonEvent(display_, button, pressed ? True : False, CurrentTime);
    XSync(display_, False);
}

void XSession::Key(unsigned long keysym, bool pressed) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), pressed ? True : False,
                      CurrentTime);
    XSync(display_, False);
}

XSession::KeyRepeat XSession::Repeat() {
    const std::unique_ptr<XkbDescRec, void (*)(XkbDescPtr)> keyboard(
        XkbAllocKeyboard(), [](XkbDescPtr k) { XkbFreeKeyboard(k, 0, True); });
    if (!keyboard || XkbGetControls(display_, XkbRepeatKeysMask, keyboard.get()) != Success ||
        keyboard->ctrls == nullptr) {
        throw std::runtime_error("the display does not tell its keyboard repeat");
    }
    return {static_cast<int>(keyboard->ctrls->repeat_delay),
            static_cast<int>(keyboard->ctrls->repeat_interval)};
}

}  // namespace bench
