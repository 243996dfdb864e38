#include "taskbar/PositionRelative.h"

#include <string>

#include "app/Rounding.h"
#include "taskbar/Taskbar.h"

namespace lumeno {

void PlaceNearTaskbar(Desktop& desktop, FormGeometry& form, std::int32_t x, std::int32_t y,
                      std::int32_t margin) {
    const std::string edge = TaskbarPosition(desktop);
    if (edge == "Bottom") {
        form.SetLeft(x - Half(form.Width()));
        SetBottomOffset(desktop, form, TaskbarHeight(desktop) + margin);
    } else if (edge == "Top") {
        form.SetLeft(x - Half(form.Width()));
        form.SetTop(TaskbarHeight(desktop) + margin);
    } else if (edge == "Right") {
        form.SetTop(y - Half(form.Height()));
        SetRightOffset(desktop, form, TaskbarWidth(desktop) + margin);
    } else if (edge == "Left") {
        form.SetTop(y - Half(form.Height()));
        form.SetLeft(TaskbarWidth(desktop) + margin);
    }
}

void SetRightOffset(Desktop& desktop, FormGeometry& form, std::int32_t offset) {
    form.SetLeft(desktop.ScreenSize().width - form.Width() - offset);
}

void SetBottomOffset(Desktop& desktop, FormGeometry& form, std::int32_t offset) {
    form.SetTop(desktop.ScreenSize().height - form.Height() - offset);
}

}  // namespace lumeno
