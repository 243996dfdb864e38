#include "ui/QtApplicationShell.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/Application.h"

namespace lumeno::linux_ui {

QtApplicationShell::QtApplicationShell() : window_(std::make_unique<QWidget>()) {
    window_->setAttribute(Qt::WA_QuitOnClose, false);
}

void QtApplicationShell::SetTitle(const std::string& title) {
    title_ = title;
    window_->setWindowTitle(QString::fromStdString(title));
}

void QtApplicationShell::HideApplicationWindow() {
    window_->hide();
}

void QtApplicationShell::RemoveTaskbarButton() {
    window_->setWindowFlag(Qt::Tool, true);
}

void QtApplicationShell::Terminate() {
    // A request made before the loop runs (a second instance) must not be lost: quit() outside
    // exec() does nothing, so it is remembered and also posted.
    quitRequested_ = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

std::string QtApplicationShell::ExecutablePath() {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string QtApplicationShell::ModuleFileName() {
    return ModuleName(ExecutablePath());  // the path of the running program is always known
}

void QtApplicationShell::RunMessageLoop() {
    if (quitRequested_) {
        return;
    }
    QApplication::exec();
}

void QtApplicationShell::ShowStartupFailure(const std::string& text) {
    QString message = QString::fromStdString(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), message.trimmed(),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace lumeno::linux_ui
