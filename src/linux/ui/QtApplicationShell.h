#pragma once

#include <QWidget>
#include <memory>

#include "app/ApplicationShell.h"

namespace lumeno::linux_ui {

// The application object: a hidden application window that owns the program's windows and takes
// the display commands, and the Qt event loop.
class QtApplicationShell final : public ApplicationShell {
  public:
    QtApplicationShell();

    bool InitializeCom() override { return true; }  // nothing to initialise here
    void UninitializeCom() override {}
    void SetShowMainForm(bool) override {}  // the panel is only ever shown by its handlers
    void SetTitle(const std::string& title) override;
    std::string Title() const override { return title_; }
    WindowHandle ApplicationWindow() const override;
    void HideApplicationWindow() override;
    void AddToolWindowStyle() override;
    void Terminate() override;
    std::string ExecutablePath() override;
    void RunMessageLoop() override;
    void ShowStartupFailure(const std::string& text) override;

    QWidget* Window() const { return window_.get(); }

  private:
    std::unique_ptr<QWidget> window_;
    std::string title_;
    bool quitRequested_ = false;
};

}  // namespace lumeno::linux_ui
