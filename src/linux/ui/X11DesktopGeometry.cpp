#include "ui/X11DesktopGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "backend/ReservedBand.h"
#include "ui/ScreenPixels.h"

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

std::optional<Rect> X11DesktopGeometry::WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // The window manager's work area of the current desktop, read afresh; Qt's copy only as a
    // fallback.
    if (x11_) {
        const std::vector<long> area =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_WORKAREA"));
        const std::vector<long> current =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_CURRENT_DESKTOP"));
        const unsigned long desktop = current.empty() ? 0 : static_cast<unsigned long>(current[0]);
        if (desktop < area.size() / 4) {
            const long* a = &area[4 * desktop];
            return ToDeviceIndependent(Rect{
                static_cast<std::int32_t>(a[0]), static_cast<std::int32_t>(a[1]),
                static_cast<std::int32_t>(a[0] + a[2]), static_cast<std::int32_t>(a[1] + a[3])});
        }
    }
    return ToRect(screen->availableGeometry());
}

std::optional<Rect> X11DesktopGeometry::TaskbarRect(Point point) {
    const std::optional<Rect> workArea = WorkArea();
    if (!workArea) {
        return std::nullopt;
    }
    return linux_backend::ReservedBand(ScreenAt(point), *workArea);
}

Rect X11DesktopGeometry::WorkAreaAt(Point point) {
    const Rect screen = ScreenAt(point);
    const std::optional<Rect> area = WorkArea();
    if (!area) {
        return screen;
    }
    const Rect inside{std::max(area->left, screen.left), std::max(area->top, screen.top),
                      std::min(area->right, screen.right), std::min(area->bottom, screen.bottom)};
    return inside.Empty() ? screen : inside;
}

}  // namespace lumeno::linux_ui
