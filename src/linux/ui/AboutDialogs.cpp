#include "ui/AboutDialogs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>

#include "ui/Artwork.h"
#include "ui/DialogFrame.h"
#include "ui/TaskbarHints.h"

namespace lumeno::linux_ui {

namespace {

constexpr int kClientWidth = 362;
constexpr int kClientHeight = 194;
constexpr int kTextLeft = 136;
constexpr int kTextWidth = 209;
const QColor kGrayText(109, 109, 109);
const QColor kLinkColour(0, 128, 255);
constexpr std::chrono::milliseconds kDeactivationSettle{100};

}  // namespace

AboutDialog::AboutDialog(AddressOpener& opener, ErrorReport& report)
    // A fixed dialog frame: title and close button only.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      report_(report) {
    setWindowTitle(QString::fromLatin1(kAboutCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_QuitOnClose, false);

    (new IconPicture(this, artwork::Logo(), 96))->setGeometry(24, 40, 97, 97);
    titleLabel_ = new TextLabel(this, UiFont(27), Qt::AlignCenter);
    titleLabel_->setGeometry(kTextLeft, 40, kTextWidth, 41);
    versionLabel_ = new TextLabel(this, UiFont(11), Qt::AlignHCenter | Qt::AlignTop);
    versionLabel_->setGeometry(kTextLeft, 80, kTextWidth, 13);
    dateLabel_ = new TextLabel(this, UiFont(11), Qt::AlignHCenter | Qt::AlignTop);
    dateLabel_->setGeometry(kTextLeft, 96, kTextWidth, 13);
    for (TextLabel* grey : {versionLabel_, dateLabel_}) {
        QPalette palette = grey->palette();
        palette.setColor(QPalette::WindowText, kGrayText);
        grey->setPalette(palette);
    }
    authorLabel_ = new TextLabel(this, UiFont(11), Qt::AlignHCenter | Qt::AlignTop);
    authorLabel_->setGeometry(kTextLeft, 136, kTextWidth, 13);
    QFont underlined = UiFont(11);
    underlined.setUnderline(true);
    siteLink_ = new LinkText(this, underlined, kLinkColour);
    siteLink_->setGeometry(kTextLeft, 152, kTextWidth, 13);

    box_ = std::make_unique<AboutBox>(AboutBoxControls{*this, *titleLabel_, *versionLabel_,
                                                       *dateLabel_, *authorLabel_, *siteLink_},
                                      opener);
    siteLink_->onClick = [this] { report_.Guard([this] { box_->SiteLinkClicked(*siteLink_); }); };
    report_.Guard([this] { box_->Created(); });
}

void AboutDialog::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    reject();
}

void AboutDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        wasActive_ = true;
    }
    QDialog::changeEvent(event);
}

void AboutDialog::Deactivated() {
    // A deactivation from before the window first became active is the program that was active
    // when the menu closed, not the user leaving this window.
    if (!wasActive_) {
        return;
    }
    // While the window manager maps and focuses this window, Qt may report the application
    // inactive and active again within one batch of X events. Only a deactivation that still
    // holds once that batch is handled is the user leaving.
    QTimer::singleShot(kDeactivationSettle, this, [this] {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
            report_.Guard([this] { box_->ApplicationDeactivated(); });
        }
    });
}

void AboutDialogs::ShowModal() {
    auto dialog = std::make_unique<AboutDialog>(opener_, report_);
    CentreFixedDialog(x11_, *dialog);
    open_ = dialog.get();
    KeepOffTaskbar(*dialog);
    modality_.Run(*dialog);
    open_ = nullptr;
}

void AboutDialogs::Deactivated() {
    if (open_ != nullptr) {
        open_->Deactivated();
    }
}

}  // namespace lumeno::linux_ui
