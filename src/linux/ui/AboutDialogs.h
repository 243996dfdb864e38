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

  protected:
    void changeEvent(QEvent* event) override;

  private:
    ErrorReport& report_;
    TextLabel* title_;
    TextLabel* version_;
    TextLabel* date_;
    TextLabel* author_;
    LinkText* site_;
    std::unique_ptr<TFormAbout> form_;
    bool closed_ = false;
    bool wasActive_ = false;
};

class AboutDialogs final : public AboutWindows {
  public:
    AboutDialogs(Shell& shell, ErrorReport& report) : shell_(shell), report_(report) {}
    // The program's other window, disabled while the About window is shown.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowModal() override;
    bool Open() const { return open_ != nullptr; }
    // Passes the application's deactivation on to the open window, if any.
    void Deactivated();

  private:
    Shell& shell_;
    ErrorReport& report_;
    QWidget* owner_ = nullptr;
    AboutDialog* open_ = nullptr;
};

}  // namespace lumeno::linux_ui
