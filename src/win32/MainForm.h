#pragma once

// Everything the brightness panel owns, built in start-up order: the platform objects, the
// panel's window and the core's TFormLumenoTray wired to them. Destroying it removes the tray
// icon and frees the instance name.

#include <memory>

#include "AboutWindow.h"
#include "ActivationEvents.h"
#include "ApplicationObject.h"
#include "BrightnessPanel.h"
#include "ComRuntime.h"
#include "DesktopAccess.h"
#include "NamedSectionAccess.h"
#include "NotificationWindow.h"
#include "RegistryAccess.h"
#include "app/Application.h"
#include "ui/FormLumenoTray.h"

namespace lumeno::win32 {

class MainFormWin32 : public MainForm {
  public:
    MainFormWin32(ErrorReport& report, ApplicationObject& application,
                  ActivationEvents& activation);

    // The components' loading and FormCreate.
    void Loaded();

  private:
    // Redraws what a handler may have changed behind the controls' backs.
    void AfterEvent();
    template <class Handler>
    std::function<void()> Wired(Handler handler);

    ApplicationObject& application_;
    ComRuntimeWin32 com_;
    DesktopWin32 desktop_;
    WindowMessagesWin32 messages_;
    ShellWin32 shell_;
    RegistryWin32 registry_;
    NamedSectionsWin32 sections_;
    NotificationWindow notification_;
    BrightnessPanel panel_;
    AboutWindows about_;
    TFormLumenoTray form_;
    ActivationEvents::Subscription activationListener_;
};

}  // namespace lumeno::win32
