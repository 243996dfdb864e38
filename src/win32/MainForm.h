#pragma once

// Everything the brightness panel owns, built in start-up order: the platform objects, the
// panel's window and the core's BrightnessPanel wired to them. Destroying it frees the instance
// name and removes the tray icon.

#include <memory>
#include <optional>

#include "AboutWindow.h"
#include "ActivationEvents.h"
#include "ApplicationObject.h"
#include "BrightnessPanelWindow.h"
#include "ComRuntime.h"
#include "DesktopAccess.h"
#include "MonitorConfigurationAccess.h"
#include "NamedSectionAccess.h"
#include "NotificationWindow.h"
#include "PostedTasks.h"
#include "RegistryAccess.h"
#include "Text.h"
#include "WheelHook.h"
#include "WindowTimer.h"
#include "WorkerThreadWin32.h"
#include "app/Application.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"
#include "rules/DdcMonitors.h"
#include "rules/NamedSectionGuard.h"
#include "rules/RunKey.h"
#include "rules/SystemCommands.h"
#include "rules/TaskbarWindows.h"
#include "rules/TrayWheel.h"
#include "rules/WmiBrightness.h"
#include "ui/BrightnessPanel.h"

namespace lumeno::win32 {

class MainFormWin32 : public MainForm {
  public:
    MainFormWin32(ErrorReport& report, ApplicationObject& application,
                  ActivationEvents& activation);
    // The level is no longer watched, then the instance name is freed before the icon is
    // removed.
    ~MainFormWin32() override;

    // The instance guard, the icon and the panel's creation.
    void Loaded();

  private:
    // Redraws what a handler may have changed behind the controls' backs.
    void AfterEvent();
    template <class Handler>
    std::function<void()> Wired(Handler handler);

    ApplicationObject& application_;
    ComRuntimeWin32 com_;
    DesktopWindowsWin32 desktopWindows_;
    WindowMessagesWin32 messages_;
    ShellWin32 shell_;
    RegistryWin32 registry_;
    NamedSectionsWin32 sections_;
    WmiBrightnessSource brightness_;
    TaskbarGeometry desktop_;
    SystemCommands display_;
    RunKeyAutoStart autoStart_;
    NotificationWindow notification_;
    WheelHookWin32 wheelHook_;
    WindowTimer wheelIdle_;
    TrayWheel wheel_;
    BrightnessPanelWindow window_;
    WindowTimer deactivationMemory_;
    AboutWindows about_;
    // External monitors. The worker goes before the backend and the GUI thread it reports to,
    // and after the monitors that give it work.
    MonitorConfigurationWin32 monitorSystem_;
    DdcMonitorBackend monitorBackend_;
    PostedTasks gui_;
    WindowTimer monitorReadTimer_;
    WindowTimer monitorSettleTimer_;
    WorkerThreadWin32 worker_;
    ExternalMonitors monitors_;
    DisplayList displays_;
    // The encoding of the names in the tooltip.
    TextEncoding ansiText_;
    // Holds the handles of the windows above; optional so that it can go before the panel.
    std::optional<NamedSectionGuard> instanceGuard_;
    BrightnessPanel panel_;
    ActivationEvents::Subscription activationListener_;
};

}  // namespace lumeno::win32
