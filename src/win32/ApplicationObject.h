#pragma once

// The application object: COM for the GUI thread, the hidden application window (class
// "TApplication"), the message loop, and the message boxes it owns.

#include <functional>
#include <string>

#include "ActivationEvents.h"
#include "Window.h"
#include "app/ApplicationShell.h"
#include "app/ErrorReport.h"

namespace lumeno::win32 {

// Message boxes of the central error report, owned by the application window once it exists.
class OwnedMessageBoxes : public MessageBoxes {
  public:
    explicit OwnedMessageBoxes(std::function<HWND()> owner) : owner_(std::move(owner)) {}
    void ShowError(const std::string& caption, const std::string& text) override;

  private:
    std::function<HWND()> owner_;
};

class ApplicationObject : public Window, public ApplicationShell {
  public:
    ApplicationObject(ErrorReport& report, ActivationEvents& activation);

    // COM for the GUI thread (CoInitialize).
    bool Initialize() override;
    void Uninitialize() override;
    void SetShowMainForm(bool show) override { showMainForm_ = show; }
    void SetTitle(const std::string& title) override;
    std::string Title() const override { return title_; }
    void HideApplicationWindow() override;
    // A tool window gets no taskbar button.
    void RemoveTaskbarButton() override;
    void Terminate() override;
    // The ANSI path; raises EUnregistrablePath for one the ANSI functions cannot express.
    std::string ExecutablePath() override;
    // The file name, whatever characters the path holds.
    std::string ModuleFileName() override;
    void RunMessageLoop() override;
    void ShowStartupFailure(const std::string& text) override;

    bool ShowMainForm() const { return showMainForm_; }
    // The hidden application window, created once the start-up has set COM up and the title.
    void CreateWindowIfNeeded();

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    ActivationEvents& activation_;
    std::string title_;
    bool showMainForm_ = true;
};

// Hands the messages already waiting in the thread's queue to their windows. A quit request
// found on the way is put back for the main loop.
void ProcessWaitingMessages();

}  // namespace lumeno::win32
