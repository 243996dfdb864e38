#include "ui/X11DesktopGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include "backend/ReservedBand.h"
#include "ui/TrayPlatform.h"

namespace lumeno::linux_ui {

namespace {

Rect ToRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

Rect X11DesktopGeometry::ScreenAt(Point) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? ToRect(screen->geometry()) : Rect{};
}

std::optional<Rect> X11DesktopGeometry::TaskbarRect(Point) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // The window manager's work area, read afresh; Qt's copy only as a fallback.
    std::optional<Rect> workArea;
    if (x11_) {
        const std::vector<long> area =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_WORKAREA"));
        const std::vector<long> current =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_CURRENT_DESKTOP"));
        const std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
        if (area.size() >= 4 * (desktop + 1)) {
            const long* a = &area[4 * desktop];
            workArea = ToDeviceIndependent(Rect{
                static_cast<std::int32_t>(a[0]), static_cast<std::int32_t>(a[1]),
                static_cast<std::int32_t>(a[0] + a[2]), static_cast<std::int32_t>(a[1] + a[3])});
        }
    }
    if (!workArea) {
        workArea = ToRect(screen->availableGeometry());
    }
    return linux_backend::ReservedBand(ToRect(screen->geometry()), *workArea);
}

}  // namespace lumeno::linux_ui
