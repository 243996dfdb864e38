#pragma once

// What the panel's placement needs to know about the desktop, in desktop coordinates (see
// Geometry.h).

#include <optional>

#include "taskbar/Geometry.h"

namespace lumeno {

class DesktopGeometry {
  public:
    virtual ~DesktopGeometry() = default;
    // The taskbar, or the desktop panel that holds the notification area, nearest the point;
    // nullopt when there is none or it cannot be read. Read afresh on every call.
    virtual std::optional<Rect> TaskbarRect(Point near) = 0;
    // The whole screen (monitor) that holds the point; a point outside every screen belongs to
    // the primary one.
    virtual Rect ScreenAt(Point point) = 0;
    // The part of that screen windows may use: the screen less the taskbars and panels that
    // reserve space on it.
    virtual Rect WorkAreaAt(Point point) = 0;
    // Where the notification area shows our icon, for opening the panel without a click on it;
    // nullopt when unknown.
    virtual std::optional<Rect> TrayIconArea() = 0;
};

}  // namespace lumeno
