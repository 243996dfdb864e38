#pragma once

// The panel with everything it owns, on Qt and X: the platform objects behind the core's seams,
// the widgets, and the core's BrightnessPanel wired to them.

#include <QLabel>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/ErrorReport.h"
#include "app/WorkerThread.h"
#include "backend/BacklightSource.h"
#include "backend/FlockInstanceGuard.h"
#include "backend/KernelBacklightChanges.h"
#include "backend/LogindBrightness.h"
#include "backend/XdgAutostart.h"
#include "display/DisplayList.h"
#include "display/ExternalMonitors.h"
#include "display/MonitorBackend.h"
#include "ui/AboutDialogs.h"
#include "ui/BrightnessPanel.h"
#include "ui/DesktopDisplayCommands.h"
#include "ui/OwnModality.h"
#include "ui/PanelControls.h"
#include "ui/PanelWindow.h"
#include "ui/QtApplicationShell.h"
#include "ui/QtGuiThread.h"
#include "ui/QtMessageBoxes.h"
#include "ui/QtTimer.h"
#include "ui/TrayPlatform.h"
#include "ui/WorkerAtExit.h"
#include "ui/X11Connection.h"
#include "ui/X11DesktopGeometry.h"
#include "ui/XdgOpener.h"

namespace lumeno::linux_ui {

class LinuxMainForm final : public MainForm {
  public:
    explicit LinuxMainForm(QtApplicationShell& application);
    ~LinuxMainForm() override;

  private:
    // Every entry from Qt or X into the core: inside the error report, the sliders redrawn after.
    void Entry(const std::function<void()>& handler);
    void Wire();

    QtApplicationShell& application_;
    X11Connection x11_;
    OwnModality modality_;
    QtMessageBoxes boxes_;
    ErrorReport report_;
    QtTimer trayClickTimer_;
    QtTimer sliderRepeatTimer_;
    QtTimer deactivationMemoryTimer_;
    linux_backend::FlockInstanceGuard instanceGuard_;
    linux_backend::LogindBrightness logind_;
    linux_backend::KernelBacklightChanges backlightChanges_;
    linux_backend::BacklightSource backlight_;
    // External monitors, where there is a backend for them. The worker goes before the backend
    // and the GUI thread it reports to, and after the monitors that give it work.
    std::unique_ptr<MonitorBackend> monitorBackend_;
    QtGuiThread gui_;
    QtTimer monitorReadTimer_;
    QtTimer monitorSettleTimer_;
    WorkerThread worker_;
    // Stops the worker first, waiting a bounded time, once all the user sees has gone.
    WorkerAtExit workerAtExit_;
    std::unique_ptr<ExternalMonitors> monitors_;
    DisplayList displays_;
    XdgOpener opener_;
    DesktopDisplayCommands display_;
    linux_backend::XdgAutostart autoStart_;
    TrayPlatform tray_;
    X11DesktopGeometry desktop_;
    AboutDialogs about_;
    QtPanelWindow window_;
    PanelControls controls_;
    // Context of the connections to the application object: they end with it, also when the
    // constructor fails part-way and no destructor runs.
    QObject connections_;
    // Last, so it goes first: the icon leaves the tray and the timers stop while all the
    // platform objects still exist.
    std::unique_ptr<BrightnessPanel> panel_;
};

}  // namespace lumeno::linux_ui
