#pragma once

// Windows on the desktop and the primary screen, as the placement and the tray need them.

#include <cstdint>
#include <optional>
#include <string>

#include "display/WindowCommands.h"

namespace lumeno {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool Empty() const { return right <= left || bottom <= top; }
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class Desktop {
  public:
    virtual ~Desktop() = default;
    // FindWindowA. A missing title (nullopt) matches any; an empty one only an untitled window.
    virtual WindowHandle FindWindow(const std::string& className,
                                    const std::optional<std::string>& title) = 0;
    // FindWindowExA with no class and no title: the first child of parent after childAfter
    // (0: the first child).
    virtual WindowHandle FindChildWindow(WindowHandle parent, WindowHandle childAfter) = 0;
    // GetWindowRect; nullopt when it fails.
    virtual std::optional<Rect> GetWindowRect(WindowHandle window) = 0;
    // The primary display's size (SM_CXSCREEN, SM_CYSCREEN).
    virtual Size ScreenSize() = 0;
};

inline constexpr const char* kTaskbarClass = "Shell_TrayWnd";
inline constexpr const char* kTrayNotifyClass = "TrayNotifyWnd";
inline constexpr const char* kToolbarClass = "ToolbarWindow32";

}  // namespace lumeno
