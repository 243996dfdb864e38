#pragma once

// Shell requests: the screen-saver settings and web addresses, started detached without a shell.

#include "display/WindowCommands.h"

namespace lumeno::linux_ui {

class DesktopShell final : public Shell {
  public:
    void ShellExecute(WindowHandle owner, const std::string& verb, const std::string& file,
                      const std::optional<std::string>& parameters,
                      const std::optional<std::string>& directory, int showCommand) override;
};

}  // namespace lumeno::linux_ui
