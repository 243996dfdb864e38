#pragma once

#include <QWidget>
#include <memory>

#include "app/ApplicationShell.h"

namespace lumeno::linux_ui {

// The application object: a hidden application window that owns the program's windows, and the
// Qt event loop.
class QtApplicationShell final : public ApplicationShell {
  public:
    QtApplicationShell();

    bool Initialize() override { return false; }  // Qt needs nothing before the first window
    void Uninitialize() override {}
    void SetShowMainForm(bool) override {}  // the panel is only ever shown by its handlers
    void SetTitle(const std::string& title) override;
    std::string Title() const override { return title_; }
    void HideApplicationWindow() override;
    void RemoveTaskbarButton() override;
    void Terminate() override;
    std::string ExecutablePath() override;
    std::string ModuleFileName() override;
    void RunMessageLoop() override;
    void ShowStartupFailure(const std::string& text) override;

  private:
    std::unique_ptr<QWidget> window_;
    std::string title_;
    bool quitRequested_ = false;
};

}  // namespace lumeno::linux_ui
