#pragma once

// Desktop entry files (the freedesktop desktop-entry format) for XDG autostart.

#include <string>

namespace lumeno::linux_backend {

// The program's path as one argument of an Exec key: quoted and escaped where the quoting rules
// require it, "%" doubled, and the result escaped as a string value.
std::string ExecArgument(const std::string& program);

// A complete [Desktop Entry] of Type=Application that starts program.
std::string AutostartEntry(const std::string& name, const std::string& program);

}  // namespace lumeno::linux_backend
