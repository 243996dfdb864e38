/*
 * Builds the brightness panel's objects and joins them by callbacks. Tray, wheel, button, timer
 * and activation events go to the panel, and the sliders are then synchronised with whatever the
 * handler changed. Work posted for the GUI thread takes a detour: a message wakes the notification
 * window, whose callback runs the waiting tasks. Construction follows the order of the members in
 * the header, since later ones take references and window handles from earlier ones.
 */
#include "MainForm.h"

#include "AtScopeExit.h"
#include "app/Title.h"
#include "rules/TrayReports.h"

namespace lumeno::win32 {

namespace {

// Keeps the lower half of a pointer-sized value: 0x00007FF612340000 becomes 0x12340000. The
// instance block stores its handles in this 32-bit form.
std::uint32_t Low32(const void* handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

// The subscription to activation events comes last in the list, when the panel that its handler
// calls has been built.
MainFormWin32::MainFormWin32(ErrorReport& report, ApplicationObject& application,
                             ActivationEvents& activation)
    : application_(application),
      brightness_(com_),
      desktop_(desktopWindows_),
      display_(messages_, shell_, reinterpret_cast<WindowHandle>(application.Handle())),
      autoStart_(registry_, application.Title()),
      notification_(report, application.Handle(),
                    [&activation](bool active) { activation.Notify(active); }),
      wheelHook_(report, notification_.Handle(), kTrayIconId),
      wheelIdle_(notification_),
      wheel_(wheelHook_, wheelIdle_, LargestTrayIcon()),
      window_(report, application.Handle(),
              [&activation](bool active) { activation.Notify(active); }),
      deactivationMemory_(notification_),
      about_(report, activation, shell_, application.Handle(), window_.Handle()),
      monitorBackend_(monitorSystem_),
      gui_(report, [this] { notification_.WakeForTasks(); }),
      monitorReadTimer_(notification_),
      monitorSettleTimer_(notification_),
      monitors_(monitorBackend_, worker_, gui_, monitorReadTimer_, monitorSettleTimer_),
      displays_(brightness_, &monitors_),
      ansiText_(SystemAnsiText()),
      instanceGuard_(std::in_place, sections_, kApplicationTitle,
                     std::array<std::uint32_t, 4>{
                         Low32(GetModuleHandleA(nullptr)), Low32(application.Handle()),
                         Low32(window_.Handle()), Low32(notification_.Handle())}),
      panel_(BrightnessPanelPlatform{
          window_, window_.BrightenButton(), window_.DimButton(), window_.LevelLabel(),
          notification_, notification_.ClickTimer(), window_.Slider().RepeatTimer(),
          deactivationMemory_, *instanceGuard_, brightness_, desktop_, display_, autoStart_,
          application, about_, &displays_, &window_, &ansiText_}),
      activationListener_(activation.Listen([this](bool active) {
          // Declared before the branch, so the redraw runs when the scope is left, after the panel
          // has reacted.
          const AtScopeExit redraw([this] { AfterEvent(); });
          if (active) {
              panel_.ApplicationActivated();
          } else {
              panel_.ApplicationDeactivated();
          }
      })) {
    window_.Slider().Attach(&panel_.slider);
    notification_.Attach(&panel_.trayIcon);
    notification_.SetAfterEvent([this] { AfterEvent(); });
    // Events from COM enter like any other: through the report, then a redraw.
    com_.SetEventEntry([this, &report](const std::function<void()>& handler) {
        report.Guard(handler);
        AfterEvent();
    });
    wheelHook_.Attach(&wheel_);
    notification_.onPointerReport = [this](Point point) { wheel_.PointerOverIcon(point); };
    // A turn is posted to the notification window, not handled inside the wheel's own callback; it
    // comes back through onWheelTurned below.
    wheel_.onTurned = [this](std::int32_t notches) { notification_.PostWheelTurned(notches); };
    notification_.onWheelTurned = [this](std::int32_t notches) {
        panel_.WheelTurnedOverTrayIcon(notches);
    };
    notification_.onResumed = [this] { panel_.SystemResumed(); };
    // Second half of the path begun by WakeForTasks: the posted message arrives here and the tasks
    // run on the window's thread.
    notification_.onTasksWaiting = [this] { gui_.RunPosted(); };
    notification_.onMonitorsMayHaveChanged = [this] { monitors_.FindSoon(); };
    notification_.WatchMonitorDevices();
    window_.onBrighten = [this](std::size_t band) {
        // The band is known only at the click, so the wrapper is built and called on the spot.
        Wired([this, band] { panel_.BrightenClicked(band); })();
    };
    window_.onDim = [this](std::size_t band) {
        Wired([this, band] { panel_.DimClicked(band); })();
    };
    window_.afterTimer = [this] { AfterEvent(); };
    window_.BrightenButton().onClick = Wired([this] { panel_.BrightenClicked(); });
    window_.DimButton().onClick = Wired([this] { panel_.DimClicked(); });
    window_.TurnOffButton().onClick = Wired([this] { panel_.TurnOffButtonClicked(); });
    window_.ScreenSaverLink().onClick = Wired([this] { panel_.ScreenSaverLinkClicked(); });
    window_.onHideRequested = Wired([this] { panel_.PanelDismissed(); });
}

MainFormWin32::~MainFormWin32() {
    // Events would find the windows gone.
    brightness_.StopWatching();
    // Left to the members' own destruction, which runs in reverse order, the guard would go after
    // the panel; the reset frees the name first.
    instanceGuard_.reset();
}

void MainFormWin32::Loaded() {
    panel_.Loaded();
}

void MainFormWin32::AfterEvent() {
    window_.SyncSliders();
}

template <class Handler>
std::function<void()> MainFormWin32::Wired(Handler handler) {
    // The handler is captured by copy because the returned function outlives this call. The
    // captured form must outlive the controls' use of it.
    return [this, handler] {
        const AtScopeExit redraw([this] { AfterEvent(); });
        handler();
    };
}

}  // namespace lumeno::win32
