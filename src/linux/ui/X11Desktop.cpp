/*
 * Answers the placement's questions about windows without looking up a real one: two fixed handles
 * stand for the taskbar and the tray icon. A caller gets the taskbar's handle first, then the
 * icon's as its child, and asks for either rectangle by handle. Nothing is cached, so a handle
 * found earlier can give no rectangle later, when the band or the icon is gone.
 */
#include "ui/X11Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "backend/ReservedBand.h"
#include "ui/TrayPlatform.h"

namespace lumeno::linux_ui {

WindowHandle X11Desktop::FindWindow(const std::string& className,
                                    const std::optional<std::string>& title) {
    // Only the taskbar is known here, and it has no title.
    if (className == kTaskbarClass && (!title || title->empty()) && TaskbarRect()) {
        return kTaskbarHandle;
    }
    return 0;
}

// A non-zero childAfter ends the enumeration, since the icon is the taskbar's one child here.
WindowHandle X11Desktop::FindChildWindow(WindowHandle parent, WindowHandle childAfter) {
    if (parent == kTaskbarHandle && childAfter == 0 && iconRect_()) {
        return kTrayIconHandle;
    }
    return 0;
}

std::optional<Rect> X11Desktop::GetWindowRect(WindowHandle window) {
    if (window == kTaskbarHandle) {
        return TaskbarRect();
    }
    if (window == kTrayIconHandle) {
        return iconRect_();
    }
    return std::nullopt;
}

Size X11Desktop::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return {screen->geometry().width(), screen->geometry().height()};
}

std::optional<Rect> X11Desktop::TaskbarRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QRect geometry = screen->geometry();
    // Right and bottom are exclusive, hence left plus width: QRect::right() would give 1919 for a
    // screen 1920 wide from 0.
    const Rect screenRect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                          geometry.top() + geometry.height()};
    // The window manager's work area, read afresh; Qt's copy only as a fallback.
    std::optional<Rect> workArea;
    if (x11_) {
        const std::vector<long> area =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_WORKAREA"));
        const std::vector<long> current =
            x11_.CardinalProperty(x11_.Root(), x11_.Intern("_NET_CURRENT_DESKTOP"));
        const std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
        // Four items per desktop: desktop 1 needs at least 8 and starts at item 4. A shorter list
        // leaves workArea unset, for Qt's fallback below.
        if (area.size() >= 4 * (desktop + 1)) {
            const long* a = &area[4 * desktop];
            // Position and size become edges: 0, 27, 1920, 1053 gives a bottom of 1080. The
            // conversion brings X pixels to the units of Qt's screenRect.
            workArea = ToDeviceIndependent(Rect{
                static_cast<std::int32_t>(a[0]), static_cast<std::int32_t>(a[1]),
                static_cast<std::int32_t>(a[0] + a[2]), static_cast<std::int32_t>(a[1] + a[3])});
        }
    }
    if (!workArea) {
        const QRect available = screen->availableGeometry();
        workArea = Rect{available.left(), available.top(), available.left() + available.width(),
                        available.top() + available.height()};
    }
    return linux_backend::ReservedBand(screenRect, *workArea);
}

}  // namespace lumeno::linux_ui
