#pragma once

// The application object and its hidden window, as start-up, shutdown and the handlers use it.

#include <string>

#include "display/WindowCommands.h"

namespace lumeno {

class ApplicationShell {
  public:
    virtual ~ApplicationShell() = default;
    // CoInitialize(null) on the GUI thread; true on success.
    virtual bool InitializeCom() = 0;
    virtual void UninitializeCom() = 0;
    virtual void SetShowMainForm(bool show) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string Title() const = 0;
    // The hidden application window: owner of the program's windows, target of the display
    // commands.
    virtual WindowHandle ApplicationWindow() const = 0;
    // ShowWindow(SW_HIDE) on the application window.
    virtual void HideApplicationWindow() = 0;
    // Adds WS_EX_TOOLWINDOW to the application window's extended style.
    virtual void AddToolWindowStyle() = 0;
    // PostQuitMessage(0): the loop ends when it takes the request.
    virtual void Terminate() = 0;
    // GetModuleFileNameA(null): the running executable's full path.
    virtual std::string ExecutablePath() = 0;
    virtual void RunMessageLoop() = 0;
    // Task-modal "Application Error" box with a stop icon.
    virtual void ShowStartupFailure(const std::string& text) = 0;
};

}  // namespace lumeno
