#pragma once

// The About window: a fixed dialog built anew for every opening, shown modally and destroyed
// when it closes.

#include <QDialog>
#include <memory>

#include "app/ErrorReport.h"
#include "ui/AboutBox.h"
#include "ui/AddressOpener.h"
#include "ui/BrightnessPanel.h"
#include "ui/OwnModality.h"
#include "ui/Widgets.h"
#include "ui/X11Connection.h"

namespace lumeno::linux_ui {

class AboutDialog final : public QDialog, public AboutWindow {
  public:
    AboutDialog(AddressOpener& opener, ErrorReport& report);

    void Close() override;
    // The application lost activation.
    void Deactivated();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    ErrorReport& report_;
    TextLabel* titleLabel_;
    TextLabel* versionLabel_;
    TextLabel* dateLabel_;
    TextLabel* authorLabel_;
    LinkText* siteLink_;
    std::unique_ptr<AboutBox> box_;
    bool closed_ = false;
    bool wasActive_ = false;
};

class AboutDialogs final : public AboutWindows {
  public:
    AboutDialogs(AddressOpener& opener, ErrorReport& report, OwnModality& modality,
                 X11Connection& x11)
        : opener_(opener), report_(report), modality_(modality), x11_(x11) {}
    void ShowModal() override;
    // Passes the application's deactivation on to the open window, if any.
    void Deactivated();

  private:
    AddressOpener& opener_;
    ErrorReport& report_;
    OwnModality& modality_;
    X11Connection& x11_;
    AboutDialog* open_ = nullptr;
};

}  // namespace lumeno::linux_ui
