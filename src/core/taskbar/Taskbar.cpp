#include "taskbar/Taskbar.h"

namespace lumeno {

std::optional<Rect> TaskbarRect(Desktop& desktop) {
    const WindowHandle taskbar = desktop.FindWindow(kTaskbarClass, std::string());
    if (taskbar == 0) {
        return std::nullopt;
    }
    return desktop.GetWindowRect(taskbar);
}

std::string TaskbarPosition(Desktop& desktop) {
    const std::optional<Rect> rect = TaskbarRect(desktop);
    if (!rect) {
        return "";
    }
    const Size screen = desktop.ScreenSize();
    std::string edge;
    if (rect->right != screen.width) {
        edge = "Left";
    }
    if (rect->left != 0) {
        edge = "Right";
    }
    if (rect->bottom != screen.height) {
        edge = "Top";
    }
    if (rect->top != 0) {
        edge = "Bottom";
    }
    return edge;
}

std::int32_t TaskbarHeight(Desktop& desktop) {
    const std::optional<Rect> rect = TaskbarRect(desktop);
    return rect ? rect->bottom - rect->top : 0;
}

std::int32_t TaskbarWidth(Desktop& desktop) {
    const std::optional<Rect> rect = TaskbarRect(desktop);
    return rect ? rect->right - rect->left : 0;
}

}  // namespace lumeno
