#include "taskbar/PositionRelative.h"

#include <string>

#include "app/Rounding.h"
#include "taskbar/Taskbar.h"

namespace lumeno {

void PlaceNearTaskbar(DesktopGeometry& desktop, FormGeometry& form, std::int32_t x, std::int32_t y,
                      std::int32_t margin) {
    const Point near{x, y};
    const std::string edge = TaskbarPosition(desktop, near);
    if (edge == "Bottom") {
        form.SetLeft(x - Half(form.Width()));
        SetBottomOffset(desktop, form, TaskbarHeight(desktop, near) + margin, near);
    } else if (edge == "Top") {
        form.SetLeft(x - Half(form.Width()));
        form.SetTop(desktop.ScreenAt(near).top + TaskbarHeight(desktop, near) + margin);
    } else if (edge == "Right") {
        form.SetTop(y - Half(form.Height()));
        SetRightOffset(desktop, form, TaskbarWidth(desktop, near) + margin, near);
    } else if (edge == "Left") {
        form.SetTop(y - Half(form.Height()));
        form.SetLeft(desktop.ScreenAt(near).left + TaskbarWidth(desktop, near) + margin);
    }
}

void SetRightOffset(DesktopGeometry& desktop, FormGeometry& form, std::int32_t offset, Point near) {
    form.SetLeft(desktop.ScreenAt(near).right - form.Width() - offset);
}

void SetBottomOffset(DesktopGeometry& desktop, FormGeometry& form, std::int32_t offset,
                     Point near) {
    form.SetTop(desktop.ScreenAt(near).bottom - form.Height() - offset);
}

}  // namespace lumeno
