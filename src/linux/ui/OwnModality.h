#pragma once

// Modality for the program's own windows only (About, the error report). Qt's application
// modality would also block the tray icon's window, yet the icon must go on refreshing and a
// single click must still open a working panel while such a window is shown; the icon's menu
// and double click are refused through Open(). As on Windows, only a window that is shown when
// the modal one opens is disabled: the panel opened later from the icon works.

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace lumeno::linux_ui {

class OwnModality {
  public:
    // The program's other window (the panel).
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // Shows dialog and returns once it has finished, the owner disabled meanwhile if it was
    // shown and enabled when the dialog opened. Nests: a report over About waits inside it.
    void Run(QDialog& dialog);

    // Whether a window run here is open.
    bool Open() const { return open_ > 0; }

  private:
    QPointer<QWidget> owner_;
    int open_ = 0;
};

}  // namespace lumeno::linux_ui
