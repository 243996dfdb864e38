#pragma once

// Keeps a window of ours off the taskbar and the pager: the program's only presence is its
// tray icon.

class QWidget;

namespace lumeno::linux_ui {

// Marks the window, before it is mapped, with _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER. The window manager drops the state when the window is withdrawn,
// so this goes before every showing. Nothing happens off X11.
void KeepOffTaskbar(QWidget& window);

}  // namespace lumeno::linux_ui
