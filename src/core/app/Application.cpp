/*
 * Runs the program from initialisation to shutdown, turning a standard exception from building the
 * form or from the message loop into a failure message and exit code 1.
 */
#include "app/Application.h"

#include <exception>

#include "app/ErrorReport.h"
#include "app/Title.h"

namespace lumeno {

std::string ModuleName(const std::string& path) {
    // Accepts both separators; a path ending in one yields an empty name.
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RunApplication(ApplicationShell& application,
                   const std::function<std::unique_ptr<MainForm>()>& createMainForm) {
    const bool initialized = application.Initialize();
    application.SetShowMainForm(false);
    application.SetTitle(kApplicationTitle);
    int exitCode = 0;
    try {
        // The form belongs to the try block, so it is destroyed before a failure is shown and
        // before Uninitialize runs.
        std::unique_ptr<MainForm> mainForm = createMainForm();
        application.RunMessageLoop();
    } catch (const std::exception& error) {
        application.ShowStartupFailure(StartupFailureText(error, application.ModuleFileName()));
        exitCode = 1;
    }
    // Only a successful Initialize is paired with Uninitialize.
    if (initialized) {
        application.Uninitialize();
    }
    return exitCode;
}

}  // namespace lumeno
