/*
 * Places a window beside the taskbar and shifts it back into the work area when it sticks out.
 * PlaceNearTaskbar picks the edge through TaskbarPosition, centres the window along it, and sets
 * the other coordinate from the screen's edge. KeepInsideWorkArea is a separate step that starts
 * from wherever the window then stands.
 */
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
        // With the screen's bottom at 1080, a taskbar 40 high, margin 8 and a form 300 high, the
        // top becomes 1080 - 300 - 48 = 732.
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

namespace {

// The start of a span of the given length moved the least distance into [low, high).
std::int32_t ShiftInside(std::int32_t start, std::int32_t length, std::int32_t low,
                         std::int32_t high) {
    // The low edge is tested last so that it wins for a span that is too long: length 2000 in
    // 0..1920 gives -80, then 0.
    if (start + length > high) {
        start = high - length;
    }
    return start < low ? low : start;
}

}  // namespace

void KeepInsideWorkArea(DesktopGeometry& desktop, FormGeometry& form, Point near) {
    const Rect area = desktop.WorkAreaAt(near);
    // An empty area offers no place to move to, so the form stays put.
    if (area.Empty()) {
        return;
    }
    const std::int32_t left = ShiftInside(form.Left(), form.Width(), area.left, area.right);
    const std::int32_t top = ShiftInside(form.Top(), form.Height(), area.top, area.bottom);
    // Each write moves the window at once, so an unchanged coordinate is not written.
    if (left != form.Left()) {
        form.SetLeft(left);
    }
    if (top != form.Top()) {
        form.SetTop(top);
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
