#pragma once

// What the window manager and the panels tell about the desktop, in X pixels: read afresh in
// one pass under one error trap, since any of the windows may go away while it is read.

#include <optional>
#include <vector>

#include "backend/DockedPanels.h"
#include "taskbar/Geometry.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

struct X11Desktop {
    Rect root;                                 // the root window
    std::vector<Rect> panels;                  // the viewable dock windows
    std::vector<linux_backend::Strut> struts;  // what the managed windows reserve
    std::optional<Rect> workArea;              // _NET_WORKAREA of the current desktop
    std::vector<Rect> monitorWorkAreas;        // the same per monitor, where GNOME publishes it
};

// The managed windows are those of _NET_CLIENT_LIST; struts are read only when asked for.
X11Desktop ReadX11Desktop(const X11Connection& x11, bool withStruts);

}  // namespace lumeno::linux_ui
