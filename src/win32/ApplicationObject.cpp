/*
 * Supplies the GUI thread's outer frame: COM set-up, one hidden application window, the message
 * loop and the message boxes. Initialize comes before CreateWindowIfNeeded, and
 * HideApplicationWindow and RemoveTaskbarButton act on the window that call made. RunMessageLoop
 * then dispatches until Terminate, called directly or through WM_CLOSE, posts the quit message.
 * HandleMessage passes activation changes to activation_ and timer ticks to WindowTimer.
 */
#include "ApplicationObject.h"

#include "ModulePathAccess.h"
#include "WindowTimer.h"

namespace lumeno::win32 {

namespace {

constexpr const char* kApplicationClass = "TApplication";

}  // namespace

void OwnedMessageBoxes::ShowError(const std::string& caption, const std::string& text) {
    // The owner is asked for at each call, so a box shown before the application window exists
    // simply has none.
    MessageBoxA(owner_ ? owner_() : nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

ApplicationObject::ApplicationObject(ErrorReport& report, ActivationEvents& activation)
    : Window(report), activation_(activation), title_("LumenoTray") {}

void ApplicationObject::CreateWindowIfNeeded() {
    if (Handle() != nullptr) {
        return;
    }
    Create(kApplicationClass, 0, 0, title_.c_str(),
           WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
           nullptr, LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(1)));
}

bool ApplicationObject::Initialize() {
    // S_FALSE, COM already set up on this thread, also counts as success and needs its own
    // CoUninitialize.
    return SUCCEEDED(CoInitialize(nullptr));
}

void ApplicationObject::Uninitialize() {
    CoUninitialize();
}

void ApplicationObject::SetTitle(const std::string& title) {
    title_ = title;
    // Before the window exists the title is only stored; CreateWindowIfNeeded passes it on later.
    if (Handle() != nullptr) {
        SetWindowTextA(Handle(), title_.c_str());
    }
}

void ApplicationObject::HideApplicationWindow() {
    ShowWindow(Handle(), SW_HIDE);
}

void ApplicationObject::RemoveTaskbarButton() {
    const LONG style = GetWindowLongA(Handle(), GWL_EXSTYLE);
    SetWindowLongA(Handle(), GWL_EXSTYLE, style | WS_EX_TOOLWINDOW);
}

void ApplicationObject::Terminate() {
    PostQuitMessage(0);
}

std::string ApplicationObject::ExecutablePath() {
    ModulePathWin32 module;
    return AnsiExecutablePath(module);
}

std::string ApplicationObject::ModuleFileName() {
    ModulePathWin32 module;
    return ReportedModuleName(module);
}

void ApplicationObject::RunMessageLoop() {
    MSG message{};
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void ApplicationObject::ShowStartupFailure(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "Application Error", MB_TASKMODAL | MB_ICONSTOP);
}

LRESULT ApplicationObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATEAPP:
            activation_.Notify(wParam != FALSE);
            return 0;
        case WM_TIMER:
            WindowTimer::Elapsed(wParam);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_CLOSE:
            // Asked to close from outside: end like "Exit" does.
            Terminate();
            return 0;
        default:
            // Includes WM_SYSCOMMAND: monitor power and the screen saver are the system's.
            return Default(message, wParam, lParam);
    }
}

void ProcessWaitingMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Posted again with its exit code, as PM_REMOVE took it off the queue and
            // RunMessageLoop would otherwise not see it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace lumeno::win32
