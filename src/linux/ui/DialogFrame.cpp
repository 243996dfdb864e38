#include "ui/DialogFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/Rounding.h"

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace lumeno::linux_ui {

namespace {

// How long the window manager may take to say what frame it will give.
constexpr std::chrono::milliseconds kExtentsWait{1000};

struct Extents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

bool Supported(const X11Connection& x11, XAtom hint) {
    const std::vector<long> supported =
        x11.CardinalProperty(x11.Root(), x11.Intern("_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), static_cast<long>(hint)) !=
           supported.end();
}

std::string WindowManagerName(const X11Connection& x11) {
    const std::vector<long> check =
        x11.CardinalProperty(x11.Root(), x11.Intern("_NET_SUPPORTING_WM_CHECK"));
    if (check.size() != 1) {
        return {};
    }
    Display* display = x11.Get();
    X11ErrorTrap trap(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, static_cast<Window>(check[0]), x11.Intern("_NET_WM_NAME"), 0,
                           64, False, x11.Intern("UTF8_STRING"), &type, &format, &count, &remaining,
                           &data) != Success) {
        return {};
    }
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    if (trap.Failed() || data == nullptr || format != 8) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data), count);
}

// Openbox gives every normal window and dialog a minimise button, whatever its Motif hints ask;
// of the window types, only a toolbar (or a torn-off menu) goes without it, framed otherwise as
// a dialog. Other window managers honour the hints Qt sets, and may frame a toolbar quite
// differently, so only Openbox is told this.
void WithoutMinimiseButton(const X11Connection& x11, XWindow window) {
    if (WindowManagerName(x11) != "Openbox") {
        return;
    }
    const Atom toolbar = x11.Intern("_NET_WM_WINDOW_TYPE_TOOLBAR");
    X11ErrorTrap trap(x11.Get());
    XChangeProperty(x11.Get(), window, x11.Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&toolbar), 1);
}

// The frame the window manager will give window, asked before it is mapped
// (_NET_REQUEST_FRAME_EXTENTS); nothing when it does not say.
Extents FrameExtents(const X11Connection& x11, XWindow window) {
    const XAtom request = x11.Intern("_NET_REQUEST_FRAME_EXTENTS");
    if (!Supported(x11, request)) {
        return {};
    }
    const XAtom extents = x11.Intern("_NET_FRAME_EXTENTS");
    Display* display = x11.Get();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(display, x11.Root(), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &message);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + kExtentsWait;
    do {
        const std::vector<long> sides = x11.CardinalProperty(window, extents);
        if (sides.size() == 4) {
            const auto side = [&](std::size_t i) {
                return static_cast<int>(std::clamp<long>(sides[i], 0, 1000));
            };
            return {side(0), side(1), side(2), side(3)};
        }
        QThread::msleep(2);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

}  // namespace

void CentreFixedDialog(X11Connection& x11, QWidget& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    Extents frame;
    if (x11) {
        const auto window = static_cast<XWindow>(dialog.winId());
        // The window must exist on the server before our own connection names it.
        if (auto* qtX11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            XSync(qtX11->display(), False);
        }
        WithoutMinimiseButton(x11, window);
        frame = FrameExtents(x11, window);
    }
    // The window itself is placed (the geometry, not a move, which Qt may take as the frame's
    // corner): the window manager keeps it there and puts the frame around it.
    const QRect area = screen->geometry();
    const int frameWidth = dialog.width() + frame.left + frame.right;
    const int frameHeight = dialog.height() + frame.top + frame.bottom;
    dialog.setGeometry(area.left() + Half(area.width() - frameWidth) + frame.left,
                       area.top() + Half(area.height() - frameHeight) + frame.top, dialog.width(),
                       dialog.height());
}

}  // namespace lumeno::linux_ui
