#pragma once

// What the timer needs of the X server: the tray host's panel, the icons docked in it,
// top-level windows by name, and pointer input. Every query is a fresh round trip, so a poll sees
// the server's present state.

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XSession {
  public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // trayer's panel: the window named "panel" of class "trayer".
    std::optional<Window> FindTrayPanel();
    // Icons docked in the panel: viewable, non-empty grandchildren (panel -> socket -> icon).
    std::vector<Window> DockedIcons(Window panel);
    // A viewable window with exactly this WM_NAME, at most two levels below the root (a window
    // manager's frame puts clients one level down).
    bool NamedWindowViewable(const std::string& name);
    // The first such window, to watch its name.
    std::optional<Window> NamedWindow(const std::string& name);
    std::string Name(Window window);
    // The window's rectangle in root coordinates.
    std::optional<Box> RootBox(Window window);

    // Synthetic input (XTest), each one processed by the server before the call returns.
    void MovePointer(int x, int y);
    void Click(unsigned int button);
    void Button(unsigned int button, bool pressed);
    // A key by its keysym, e.g. XK_Right.
    void Key(unsigned long keysym, bool pressed);

    struct KeyRepeat {
        int delayMs = 0;
        int intervalMs = 0;
    };
    // The server's keyboard repeat: how long a held key waits before repeating, and how often.
    KeyRepeat Repeat();

  private:
    std::vector<Window> Children(Window window);
    bool Viewable(Window window, bool nonEmpty);
    std::string ClassName(Window window);

    Display* display_;
};

}  // namespace bench
