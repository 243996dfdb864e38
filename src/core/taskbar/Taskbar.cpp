/*
 * Finds the taskbar's edge by comparing its rectangle with the screen's, and measures its size;
 * each call asks the desktop afresh, so nothing is cached between them.
 */
#include "taskbar/Taskbar.h"

#include <optional>

namespace lumeno {

std::string TaskbarPosition(DesktopGeometry& desktop, Point near) {
    const std::optional<Rect> rect = desktop.TaskbarRect(near);
    if (!rect) {
        return "";
    }
    const Rect screen = desktop.ScreenAt(near);
    // Later tests win: a taskbar that differs on several sides counts as the last one's.
    std::string edge;
    // A bar along the bottom shares the screen's left, right and bottom, so only its top differs
    // and the result is "Bottom". A rectangle equal to the screen's leaves the text empty.
    if (rect->right != screen.right) {
        edge = "Left";
    }
    if (rect->left != screen.left) {
        edge = "Right";
    }
    if (rect->bottom != screen.bottom) {
        edge = "Top";
    }
    if (rect->top != screen.top) {
        edge = "Bottom";
    }
    return edge;
}

std::int32_t TaskbarHeight(DesktopGeometry& desktop, Point near) {
    const std::optional<Rect> rect = desktop.TaskbarRect(near);
    return rect ? rect->Height() : 0;
}

std::int32_t TaskbarWidth(DesktopGeometry& desktop, Point near) {
    const std::optional<Rect> rect = desktop.TaskbarRect(near);
    return rect ? rect->Width() : 0;
}

}  // namespace lumeno
