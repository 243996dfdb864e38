#include "ui/QtMessageBoxes.h"

#include <QMessageBox>

namespace lumeno::linux_ui {

void QtMessageBoxes::ShowError(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace lumeno::linux_ui
