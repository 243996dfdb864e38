#include "ui/X11Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/TrayPlatform.h"

namespace lumeno::linux_ui {

std::optional<Rect> ReservedBand(const Rect& screen, const Rect& workArea) {
    const Rect work{std::max(workArea.left, screen.left), std::max(workArea.top, screen.top),
                    std::min(workArea.right, screen.right),
                    std::min(workArea.bottom, screen.bottom)};
    if (work.Empty()) {
        return std::nullopt;
    }
    const std::int32_t insets[4] = {work.top - screen.top, screen.bottom - work.bottom,
                                    work.left - screen.left, screen.right - work.right};
    const Rect bands[4] = {
        {screen.left, screen.top, screen.right, work.top},
        {screen.left, work.bottom, screen.right, screen.bottom},
        {screen.left, screen.top, work.left, screen.bottom},
        {work.right, screen.top, screen.right, screen.bottom},
    };
    std::optional<Rect> band;
    std::int32_t deepest = 0;
    for (int side = 0; side < 4; ++side) {
        if (insets[side] > deepest) {
            deepest = insets[side];
            band = bands[side];
        }
    }
    return band;
}

WindowHandle X11Desktop::FindWindow(const std::string& className,
                                    const std::optional<std::string>& title) {
    // Only the taskbar is known here, and it has no title.
    if (className == kTaskbarClass && (!title || title->empty()) && TaskbarRect()) {
        return kTaskbarHandle;
    }
    return 0;
}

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
        if (area.size() >= 4 * (desktop + 1)) {
            const long* a = &area[4 * desktop];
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
    return ReservedBand(screenRect, *workArea);
}

}  // namespace lumeno::linux_ui
