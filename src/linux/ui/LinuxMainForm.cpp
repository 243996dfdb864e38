#include "ui/LinuxMainForm.h"

#include <QGuiApplication>
#include <QPainter>

#include "app/Title.h"
#include "backend/Backlight.h"
#include "ui/Artwork.h"
#include "ui/PanelHeading.h"
#include "ui/SliderScale.h"

namespace lumeno::linux_ui {

namespace {

const QColor kLinkColour(0, 102, 204);  // the link blue of the panel's design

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

// Every text the level label can show.
QStringList LevelTexts() {
    QStringList texts{QString::fromLatin1(kInitialLevelLabel)};
    for (std::int32_t position = kSliderMin; position <= kSliderMax; ++position) {
        texts << QString::fromStdString(LevelLabelText(position));
    }
    return texts;
}

}  // namespace

LinuxMainForm::LinuxMainForm(QtApplicationShell& application)
    : application_(application),
      boxes_(modality_),
      report_(boxes_, kApplicationTitle),
      trayClickTimer_(report_),
      sliderRepeatTimer_(report_),
      deactivationMemoryTimer_(report_),
      instanceGuard_(linux_backend::InstanceLockPath(kApplicationTitle)),
      backlightChanges_([this](const std::function<void()>& handler) { Entry(handler); }),
      backlight_(linux_backend::kBacklightRoot, logind_, &backlightChanges_),
      display_(x11_),
      autoStart_(linux_backend::AutostartFolder(), kApplicationTitle),
      tray_(artwork::TraySun()),
      desktop_(x11_, [this] { return tray_.IconRect(); }),
      about_(opener_, report_, modality_, x11_) {
    BuildPanel();
    panel_ = std::make_unique<BrightnessPanel>(BrightnessPanelPlatform{
        window_, *brightenButton_, *dimButton_, *levelLabel_, tray_, trayClickTimer_,
        sliderRepeatTimer_, deactivationMemoryTimer_, instanceGuard_, backlight_, desktop_,
        display_, autoStart_, application_, about_});
    modality_.SetOwner(&window_);
    tray_.ownModalOpen = [this] { return modality_.Open(); };
    slider_ = new TrackBarWidget(
        &window_, panel_->slider,
        [this](const std::function<void()>& handler) { report_.Guard(handler); });
    Place(slider_, window_.ClientOrigin(), 40, 56, 129, 33);
    Wire();
    // The panel's window is made before the icon docks: made after it, the background the icon
    // takes from the tray came out black under trayer in every try.
    static_cast<void>(window_.winId());
    panel_->Loaded();
}

LinuxMainForm::~LinuxMainForm() {
    window_.onDismissed = nullptr;
    tray_.onMouse = nullptr;
    tray_.onNotificationAreaRestarted = nullptr;
    tray_.onWheel = nullptr;
    tray_.onMenuOpening = nullptr;
    tray_.onMenuChosen = nullptr;
    tray_.ownModalOpen = nullptr;
    tray_.trayMenu = nullptr;
}

void LinuxMainForm::Entry(const std::function<void()>& handler) {
    report_.Guard(handler);
    if (slider_ != nullptr) {
        slider_->Sync();
    }
}

void LinuxMainForm::BuildPanel() {
    const QPoint origin = window_.ClientOrigin();
    Place(new IconPicture(&window_, artwork::PanelPicture(), 32), origin, 16, 8, 33, 33);
    auto* title = new TextLabel(&window_, UiFont(12), Qt::AlignLeft | Qt::AlignTop);
    title->setText(QStringLiteral("Screen Brightness"));
    Place(title, origin, 56, 16, 97, 13);
    levelLabel_ = new TextLabel(&window_, UiFont(12), Qt::AlignHCenter | Qt::AlignTop);
    Place(levelLabel_, origin, 152, 16, 49, 13);

    dimButton_ = new FlatButton(&window_, artwork::DimSun(false), artwork::DimSun(true), 16, "Dim");
    Place(dimButton_, origin, 8, 56, 25, 33);
    brightenButton_ = new FlatButton(&window_, artwork::BrightSun(false), artwork::BrightSun(true),
                                     24, "Lighten");
    Place(brightenButton_, origin, 176, 56, 25, 33);

    screenSaverLink_ = new LinkText(&window_, UiFont(11), kLinkColour);
    screenSaverLink_->setText(QStringLiteral("Screen Saver"));
    Place(screenSaverLink_, origin, 48, 106, 121, 17);
    turnOffButton_ =
        new FlatButton(&window_, artwork::MonitorOff(), QIcon(), 24, "Turn off Monitor");
    Place(turnOffButton_, origin, 176, 99, 31, 33);

    window_.beforeFirstShow = [title, origin, this] {
        FitHeading(*title, *levelLabel_, LevelTexts(), origin);
        FitLineHeight(screenSaverLink_);
    };
}

void LinuxMainForm::Wire() {
    QObject::connect(brightenButton_, &QAbstractButton::clicked,
                     [this] { Entry([this] { panel_->BrightenClicked(); }); });
    QObject::connect(dimButton_, &QAbstractButton::clicked,
                     [this] { Entry([this] { panel_->DimClicked(); }); });
    QObject::connect(turnOffButton_, &QAbstractButton::clicked,
                     [this] { Entry([this] { panel_->TurnOffButtonClicked(); }); });
    screenSaverLink_->onClick = [this] { Entry([this] { panel_->ScreenSaverLinkClicked(); }); };
    window_.onDismissed = [this] { Entry([this] { panel_->PanelDismissed(); }); };

    tray_.onMouse = [this](TrayMouse action) {
        Entry([this, action] { panel_->trayIcon.HandleMouse(action); });
    };
    tray_.onNotificationAreaRestarted = [this] {
        Entry([this] { panel_->trayIcon.NotificationAreaRestarted(); });
    };
    tray_.onWheel = [this](std::int32_t steps) {
        Entry([this, steps] { panel_->WheelTurnedOverTrayIcon(steps); });
    };
    tray_.trayMenu = &panel_->menu;
    tray_.onMenuOpening = [this] { Entry([this] { panel_->trayIcon.MenuAboutToOpen(); }); };
    tray_.onMenuChosen = [this](std::size_t index) {
        Entry([this, index] { panel_->trayIcon.MenuItemChosen(index); });
    };

    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &connections_,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             Entry([this] { panel_->ApplicationActivated(); });
                             return;
                         }
                         Entry([this] { panel_->ApplicationDeactivated(); });
                         about_.Deactivated();
                     });
}

}  // namespace lumeno::linux_ui
