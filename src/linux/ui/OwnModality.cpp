/*
 * Runs a dialog in a nested event loop, so the caller waits while the program's other events are
 * still handled.
 */
#include "ui/OwnModality.h"

#include <QEventLoop>

namespace lumeno::linux_ui {

void OwnModality::Run(QDialog& dialog) {
    // Null if the owner is already disabled, so a nested run leaves re-enabling it to the outer
    // one.
    const QPointer<QWidget> disabled =
        owner_ != nullptr && owner_->isVisible() && owner_->isEnabled() ? owner_ : nullptr;
    if (disabled != nullptr) {
        disabled->setEnabled(false);
    }
    // Undone however the wait ends.
    struct Restore {
        OwnModality& modality;
        const QPointer<QWidget>& disabled;
        ~Restore() {
            --modality.open_;
            // The QPointer turns null if the owner was destroyed during the loop.
            if (disabled != nullptr) {
                disabled->setEnabled(true);
            }
        }
    } restore{*this, disabled};
    ++open_;
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    loop.exec();
}

}  // namespace lumeno::linux_ui
