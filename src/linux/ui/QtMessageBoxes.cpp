/*
 * Shows an error in a parentless box, run through the shared OwnModality after Qt's own modality
 * is turned off; closing it cannot quit the program.
 */
#include "ui/QtMessageBoxes.h"

#include <QMessageBox>

namespace lumeno::linux_ui {

void QtMessageBoxes::ShowError(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setWindowModality(Qt::NonModal);  // a message box makes itself application modal
    modality_.Run(box);
}

}  // namespace lumeno::linux_ui
