#pragma once

#include "app/ErrorReport.h"
#include "ui/OwnModality.h"

namespace lumeno::linux_ui {

// The central error report's box: critical icon, one OK button, modal for the program's own
// windows (see OwnModality), so that the tray icon goes on working while it is shown. It has no
// parent: the application window is never shown, and a box owned by a hidden window would be
// placed by it.
class QtMessageBoxes final : public MessageBoxes {
  public:
    explicit QtMessageBoxes(OwnModality& modality) : modality_(modality) {}
    void ShowError(const std::string& caption, const std::string& text) override;

  private:
    OwnModality& modality_;
};

}  // namespace lumeno::linux_ui
