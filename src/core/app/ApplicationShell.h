#pragma once

// The application object and its hidden window, as start-up, shutdown and the handlers use it.

#include <string>

namespace lumeno {

class ApplicationShell {
  public:
    virtual ~ApplicationShell() = default;
    // What the GUI thread needs before any window exists (Windows: COM); true when it was set
    // up and must be undone by Uninitialize.
    virtual bool Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual void SetShowMainForm(bool show) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string Title() const = 0;
    // The hidden application window that owns the program's windows.
    virtual void HideApplicationWindow() = 0;
    // Takes the application window's button off the taskbar.
    virtual void RemoveTaskbarButton() = 0;
    // Asks the message loop to end; a request made before the loop runs is kept.
    virtual void Terminate() = 0;
    // The running executable's full path.
    virtual std::string ExecutablePath() = 0;
    // The executable's file name as a report names it. Never raises, whatever the path holds:
    // the start-up failure report asks for it while an error is already on its way.
    virtual std::string ModuleFileName() = 0;
    virtual void RunMessageLoop() = 0;
    // Task-modal "Application Error" box with a stop icon.
    virtual void ShowStartupFailure(const std::string& text) = 0;
};

}  // namespace lumeno
