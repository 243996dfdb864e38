#include "ui/LinuxMainForm.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QPainter>

#include "app/Title.h"
#include "backend/Backlight.h"
#include "ui/Artwork.h"

namespace lumeno::linux_ui {

namespace {

const QColor kLinkColour(0, 102, 204);  // the system's link colour (clHotLight)

// Places a control at client coordinates.
void Place(QWidget* widget, const QPoint& origin, int left, int top, int width, int height) {
    widget->setGeometry(left + origin.x(), top + origin.y(), width, height);
}

// Makes a label tall enough for its font's line. Measuring a font loads the system's font
// configuration, which the start (icon docked, no window) need not wait for, so it is done
// when the panel is first shown.
void FitLineHeight(QWidget* label) {
    label->resize(label->width(), std::max(label->height(), label->fontMetrics().height()));
}

}  // namespace

LinuxMainForm::LinuxMainForm(QtApplicationShell& application)
    : application_(application),
      report_(boxes_, kApplicationTitle),
      trayClickTimer_(report_),
      trackRepeatTimer_(report_),
      com_(linux_backend::kBacklightRoot, logind_),
      commands_(x11_, application.ApplicationWindow()),
      registry_(linux_backend::AutostartFolder()),
      tray_(x11_, artwork::TraySun()),
      desktop_(x11_, [this] { return tray_.IconRect(); }),
      about_(shell_, report_) {
    BuildPanel();
    form_ = std::make_unique<TFormLumenoTray>(FormLumenoTrayPlatform{
        panel_, *aumentar_, *diminuir_, *labelLevel_, tray_, trayClickTimer_, trackRepeatTimer_,
        sections_, com_, desktop_, commands_, shell_, registry_, application_, about_});
    tray_.SetCheckItems(form_->PopupMenu1);
    about_.SetOwner(&panel_);
    tray_.ownModalOpen = [this] { return about_.Open(); };
    slider_ = new TrackBarWidget(
        &panel_, form_->ElTrackBar1,
        [this](const std::function<void()>& handler) { report_.Guard(handler); });
    Place(slider_, panel_.ClientOrigin(), 40, 56, 129, 33);
    Wire();

    const auto panelWindow = static_cast<std::uint32_t>(panel_.winId());
    form_->Loaded({static_cast<std::uint32_t>(::getpid()),
                   static_cast<std::uint32_t>(application_.ApplicationWindow()), panelWindow, 0});
}

LinuxMainForm::~LinuxMainForm() {
    tray_.onMouse = nullptr;
    tray_.onTaskbarCreated = nullptr;
    tray_.ownModalOpen = nullptr;
}

void LinuxMainForm::Entry(const std::function<void()>& handler) {
    report_.Guard(handler);
    if (slider_ != nullptr) {
        slider_->Sync();
    }
}

void LinuxMainForm::BuildPanel() {
    const QPoint origin = panel_.ClientOrigin();
    Place(new IconPicture(&panel_, artwork::PanelPicture(), 32), origin, 16, 8, 33, 33);
    auto* title = new TextLabel(&panel_, UiFont(12), Qt::AlignLeft | Qt::AlignTop);
    title->setText(QStringLiteral("Screen Brightness"));
    Place(title, origin, 56, 16, 97, 13);
    labelLevel_ = new TextLabel(&panel_, UiFont(12), Qt::AlignHCenter | Qt::AlignTop);
    Place(labelLevel_, origin, 152, 16, 49, 13);

    diminuir_ = new FlatButton(&panel_, artwork::DimSun(false), artwork::DimSun(true), 16, "Dim");
    Place(diminuir_, origin, 8, 56, 25, 33);
    aumentar_ =
        new FlatButton(&panel_, artwork::BrightSun(false), artwork::BrightSun(true), 24, "Lighten");
    Place(aumentar_, origin, 176, 56, 25, 33);

    label2_ = new LinkText(&panel_, UiFont(11), kLinkColour);
    label2_->setText(QStringLiteral("Screen Saver"));
    Place(label2_, origin, 48, 106, 121, 17);
    turnOff_ = new FlatButton(&panel_, artwork::MonitorOff(), QIcon(), 24, "Turn off Monitor");
    Place(turnOff_, origin, 176, 99, 31, 33);

    panel_.beforeFirstShow = [title, this] {
        for (QWidget* label : {static_cast<QWidget*>(title), static_cast<QWidget*>(labelLevel_),
                               static_cast<QWidget*>(label2_)}) {
            FitLineHeight(label);
        }
    };
}

void LinuxMainForm::Wire() {
    QObject::connect(aumentar_, &QAbstractButton::clicked,
                     [this] { Entry([this] { form_->AumentarClick(); }); });
    QObject::connect(diminuir_, &QAbstractButton::clicked,
                     [this] { Entry([this] { form_->DiminuirClick(); }); });
    QObject::connect(turnOff_, &QAbstractButton::clicked,
                     [this] { Entry([this] { form_->SpeedButtonTurnOffClick(); }); });
    label2_->onClick = [this] { Entry([this] { form_->Label2Click(); }); };

    tray_.onMouse = [this](TrayMouse action) {
        Entry([this, action] { form_->ElTrayIcon1.HandleMouse(action); });
    };
    tray_.onTaskbarCreated = [this] { Entry([this] { form_->ElTrayIcon1.TaskbarCreated(); }); };

    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &connections_,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             Entry([this] { form_->ApplicationEvents1Activate(); });
                             return;
                         }
                         Entry([this] { form_->ApplicationEvents1Deactivate(); });
                         about_.Deactivated();
                     });
}

}  // namespace lumeno::linux_ui
