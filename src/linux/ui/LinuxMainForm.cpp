#include "ui/LinuxMainForm.h"

#include <QGuiApplication>

#include "app/Title.h"
#include "backend/Backlight.h"
#include "backend/ExternalMonitorBackend.h"
#include "ui/Artwork.h"

namespace lumeno::linux_ui {
namespace {

// How long the end waits for a monitor's answer; a search takes about half a second.
constexpr std::chrono::milliseconds kWorkerPatienceAtExit{1500};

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
      monitorBackend_(linux_backend::MakeExternalMonitorBackend()),
      gui_([this](const std::function<void()>& handler) { Entry(handler); }),
      monitorReadTimer_(report_),
      monitorSettleTimer_(report_),
      workerAtExit_(worker_, kWorkerPatienceAtExit),
      monitors_(monitorBackend_
                    ? std::make_unique<ExternalMonitors>(*monitorBackend_, worker_, gui_,
                                                         monitorReadTimer_, monitorSettleTimer_)
                    : nullptr),
      displays_(backlight_, monitors_.get()),
      display_(x11_),
      autoStart_(linux_backend::AutostartFolder(), kApplicationTitle),
      tray_(artwork::TraySun()),
      desktop_(x11_, [this] { return tray_.IconRect(); }),
      about_(opener_, report_, modality_, x11_),
      controls_(window_, report_,
                [this](const std::function<void()>& handler) { Entry(handler); }) {
    BrightnessPanelPlatform platform{window_,
                                     controls_.Brighten(),
                                     controls_.Dim(),
                                     controls_.Level(),
                                     tray_,
                                     trayClickTimer_,
                                     sliderRepeatTimer_,
                                     deactivationMemoryTimer_,
                                     instanceGuard_,
                                     backlight_,
                                     desktop_,
                                     display_,
                                     autoStart_,
                                     application_,
                                     about_};
    platform.displays = &displays_;
    platform.bands = &controls_;
    panel_ = std::make_unique<BrightnessPanel>(platform);
    modality_.SetOwner(&window_);
    tray_.ownModalOpen = [this] { return modality_.Open(); };
    controls_.AttachFirstSlider(panel_->slider);
    Wire();
    // The panel's window is made before the icon docks: made after it, the background the icon
    // takes from the tray came out black under trayer in every try.
    static_cast<void>(window_.winId());
    panel_->Loaded();
}

LinuxMainForm::~LinuxMainForm() {
    // A start from now on is a new instance, even while a monitor holds this one's end.
    instanceGuard_.Release();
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
    controls_.SyncSliders();
}

void LinuxMainForm::Wire() {
    controls_.onBrighten = [this](std::size_t band) {
        Entry([this, band] { panel_->BrightenClicked(band); });
    };
    controls_.onDim = [this](std::size_t band) {
        Entry([this, band] { panel_->DimClicked(band); });
    };
    controls_.onTurnOff = [this] { Entry([this] { panel_->TurnOffButtonClicked(); }); };
    controls_.onScreenSaver = [this] { Entry([this] { panel_->ScreenSaverLinkClicked(); }); };
    window_.onDismissed = [this] {
        Entry([this] {
            panel_->PanelDismissed();
            // The press may have been on the icon, whose host then hears nothing of it: the
            // level is read afresh as any other press on the icon reads it.
            panel_->PointerMovedOverTrayIcon();
        });
    };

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
    if (monitors_) {
        // A monitor plugged in or out, or the system woke: look for the monitors again.
        backlightChanges_.WatchConnectors([this] { monitors_->FindSoon(); });
    }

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
