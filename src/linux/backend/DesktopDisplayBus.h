#pragma once

// The display services desktops offer on the session bus. Each is used only where its name has
// an owner (never started by D-Bus activation) and waited for at most two seconds; each call
// says whether the desktop did it.

namespace lumeno::linux_backend {

// org.freedesktop.ScreenSaver's SetActive(true), or else GNOME's org.gnome.ScreenSaver's.
bool ActivateScreenSaverOnBus();

// GNOME: org.gnome.Mutter.DisplayConfig's PowerSaveMode set to 3 (off); Plasma: powerdevil's
// "Turn Off Screen" shortcut through org.kde.kglobalaccel. Both desktops wake the monitor on
// input themselves.
bool TurnOffMonitorOnBus();

}  // namespace lumeno::linux_backend
