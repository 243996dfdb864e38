#pragma once

// Desktop entry files (the freedesktop desktop-entry format) for XDG autostart.

#include <string>

namespace lumeno::linux_backend {

// The program's path as one argument of an Exec key: quoted and escaped where the quoting rules
// require it, "%" doubled, and the result escaped as a string value.
std::string ExecArgument(const std::string& program);

// A complete [Desktop Entry] of Type=Application that starts program.
std::string AutostartEntry(const std::string& name, const std::string& program);

// Whether an autostart entry's text leaves it enabled: its [Desktop Entry] group sets neither
// Hidden to true nor X-GNOME-Autostart-enabled to false, which is how a desktop's session
// settings untick an entry. Booleans read as GLib reads them ("true" or "1", "false" or "0"; any
// other value is ignored), and the last of repeated keys counts.
bool AutostartEnabled(const std::string& text);

}  // namespace lumeno::linux_backend
