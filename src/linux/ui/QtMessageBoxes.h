#pragma once

#include "app/ErrorReport.h"

namespace lumeno::linux_ui {

// The central error report's box: critical icon, one OK button, modal for the application. It has
// no parent: the application window is never shown, and a box owned by a hidden window would be
// placed by it.
class QtMessageBoxes final : public MessageBoxes {
  public:
    void ShowError(const std::string& caption, const std::string& text) override;
};

}  // namespace lumeno::linux_ui
