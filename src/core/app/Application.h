#pragma once

#include <functional>
#include <memory>

#include "app/ApplicationShell.h"

namespace lumeno {

// The main window and everything it owns; destroying it removes the icon and frees the
// instance name.
class MainForm {
  public:
    virtual ~MainForm() = default;
};

// Start-up, message loop and shutdown. createMainForm builds the panel hidden and runs its
// components' loading and FormCreate. Returns the exit code: 0 after a normal end (also for a
// second instance), 1 when start-up failed.
int RunApplication(ApplicationShell& application,
                   const std::function<std::unique_ptr<MainForm>()>& createMainForm);

// The file name part of a path.
std::string ModuleName(const std::string& path);

}  // namespace lumeno
