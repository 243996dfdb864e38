#pragma once

// The About window: a fixed dialog built anew for every opening, shown modally and destroyed
// when it closes.

#include <QDialog>
#include <memory>

#include "app/ErrorReport.h"
#include "ui/FormAbout.h"
#include "ui/FormLumenoTray.h"
#include "ui/Widgets.h"

namespace lumeno::linux_ui {

class AboutDialog final : public QDialog, public AboutWindow {
  public:
    AboutDialog(Shell& shell, ErrorReport& report);

    WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(this); }
    void Close() override;
    // The application lost activation.
    void Deactivated();

  private:
    ErrorReport& report_;
    TextLabel* title_;
    TextLabel* version_;
    TextLabel* date_;
    TextLabel* author_;
    LinkText* site_;
    std::unique_ptr<TFormAbout> form_;
    bool closed_ = false;
};

class AboutDialogs final : public AboutWindows {
  public:
    AboutDialogs(Shell& shell, ErrorReport& report) : shell_(shell), report_(report) {}
    void ShowModal() override;
    // Passes the application's deactivation on to the open window, if any.
    void Deactivated();

  private:
    Shell& shell_;
    ErrorReport& report_;
    AboutDialog* open_ = nullptr;
};

}  // namespace lumeno::linux_ui
