/*
 * Takes a snapshot of the root window's properties and of each managed window, all in X pixels.
 * The current desktop is read first, because it selects both the work area and the name of the
 * per-monitor property. The client list is then walked once for struts and docks. One error trap
 * spans the whole pass, and the helpers rely on it.
 */
#include "ui/X11Panels.h"

#include <algorithm>
#include <string>

#include "backend/RootProperties.h"

// Last: Xlib's macros must not reach Qt's headers.
#include <X11/Xlib.h>

namespace lumeno::linux_ui {

namespace {

// Needs the caller's error trap, as the window may vanish between the two requests. IsViewable
// means that its ancestors are mapped too, so a dock inside a hidden parent gives nothing.
std::optional<Rect> ViewableRootRect(Display* display, Window window, Window root) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes' own position is relative to the parent, which may be a frame, so the
    // window's origin is translated instead. An origin at 0, 1040 and a size of 1920 by 40 give
    // the edges 0, 1040, 1920, 1080.
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return Rect{x, y, x + attributes.width, y + attributes.height};
}

Rect RootRect(Display* display, Window root) {
    Window ignored = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, root, &ignored, &x, &y, &width, &height, &border, &depth)) {
        return {};
    }
    return {0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

}  // namespace

X11Desktop ReadX11Desktop(const X11Connection& x11, bool withStruts) {
    X11Desktop desktop;
    if (!x11) {
        return desktop;
    }
    Display* display = x11.Get();
    const Window root = x11.Root();
    X11ErrorTrap trap(display);
    desktop.root = RootRect(display, root);
    const std::vector<long> current = x11.CardinalItems(root, x11.Intern("_NET_CURRENT_DESKTOP"));
    desktop.workArea = linux_backend::CurrentWorkArea(
        x11.CardinalItems(root, x11.Intern("_NET_WORKAREA")), current);
    // Desktop 2 reads _GTK_WORKAREAS_D2; an unknown current desktop counts as 0.
    const std::string perMonitor =
        "_GTK_WORKAREAS_D" + std::to_string(linux_backend::Item(current, 0).value_or(0));
    desktop.monitorWorkAreas =
        linux_backend::WorkAreasPerMonitor(x11.CardinalItems(root, x11.Intern(perMonitor.c_str())));
    const XAtom type = x11.Intern("_NET_WM_WINDOW_TYPE");
    const XAtom dock = x11.Intern("_NET_WM_WINDOW_TYPE_DOCK");
    const XAtom partial = x11.Intern("_NET_WM_STRUT_PARTIAL");
    const XAtom plain = x11.Intern("_NET_WM_STRUT");
    const std::vector<std::uint32_t> clients =
        linux_backend::Items(x11.CardinalItems(root, x11.Intern("_NET_CLIENT_LIST")));
    for (const std::uint32_t client : clients) {
        if (withStruts) {
            const std::vector<long> partialItems = x11.CardinalItems(client, partial);
            // A full partial strut has 12 items and makes the plain one needless, which saves a
            // request per window. The root rectangle must have been read by now.
            const std::vector<linux_backend::Strut> struts = linux_backend::StrutsOf(
                partialItems,
                partialItems.size() >= 12 ? std::vector<long>() : x11.CardinalItems(client, plain),
                desktop.root);
            desktop.struts.insert(desktop.struts.end(), struts.begin(), struts.end());
        }
        const std::vector<std::uint32_t> types =
            linux_backend::Items(x11.CardinalItems(client, type));
        // A window may list several types, so a dock entry at any position counts.
        if (std::find(types.begin(), types.end(), dock) != types.end()) {
            if (const std::optional<Rect> rect = ViewableRootRect(display, client, root)) {
                desktop.panels.push_back(*rect);
            }
        }
    }
    return desktop;
}

}  // namespace lumeno::linux_ui
