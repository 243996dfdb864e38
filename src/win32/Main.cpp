// LumenoTray.exe: the tray brightness utility for Windows.

#include "Win32Api.h"

#include "ActivationEvents.h"
#include "ApplicationObject.h"
#include "MainForm.h"
#include "app/Application.h"
#include "app/ErrorReport.h"
#include "app/Title.h"

// Destruction runs in reverse order of the locals, so the application object goes before the
// report and the activation events it refers to.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace lumeno;
    using namespace lumeno::win32;

    ApplicationObject* owner = nullptr;
    // The lambda reads the pointer at each call, so a box shown before the application object
    // exists has no owner window.
    OwnedMessageBoxes boxes([&owner] { return owner != nullptr ? owner->Handle() : nullptr; });
    ErrorReport report(boxes, kApplicationTitle);
    ActivationEvents activation(report);
    ApplicationObject application(report, activation);
    owner = &application;

    return RunApplication(application, [&]() -> std::unique_ptr<MainForm> {
        // The window must exist first: the form's constructor takes its handle.
        application.CreateWindowIfNeeded();
        auto form = std::make_unique<MainFormWin32>(report, application, activation);
        form->Loaded();
        return form;
    });
}
