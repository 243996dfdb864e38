#pragma once

// The panel with everything it owns, on Qt and X: the platform objects behind the core's seams,
// the widgets, and the core's BrightnessPanel wired to them.

#include <QLabel>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/ErrorReport.h"
#include "backend/BacklightSource.h"
#include "backend/FlockInstanceGuard.h"
#include "backend/KernelBacklightChanges.h"
#include "backend/LogindBrightness.h"
#include "backend/XdgAutostart.h"
#include "ui/AboutDialogs.h"
#include "ui/BrightnessPanel.h"
#include "ui/DesktopDisplayCommands.h"
#include "ui/OwnModality.h"
#include "ui/PanelWindow.h"
#include "ui/QtApplicationShell.h"
#include "ui/QtMessageBoxes.h"
#include "ui/QtTimer.h"
#include "ui/TrackBarWidget.h"
#include "ui/TrayPlatform.h"
#include "ui/Widgets.h"
#include "ui/X11Connection.h"
#include "ui/X11DesktopGeometry.h"
#include "ui/XdgOpener.h"

namespace lumeno::linux_ui {

class LinuxMainForm final : public MainForm {
  public:
    explicit LinuxMainForm(QtApplicationShell& application);
    ~LinuxMainForm() override;

  private:
    // Every entry from Qt or X into the core: inside the error report, the slider redrawn after.
    void Entry(const std::function<void()>& handler);
    void BuildPanel();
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
    XdgOpener opener_;
    DesktopDisplayCommands display_;
    linux_backend::XdgAutostart autoStart_;
    TrayPlatform tray_;
    X11DesktopGeometry desktop_;
    AboutDialogs about_;
    QtPanelWindow window_;
    FlatButton* dimButton_ = nullptr;
    FlatButton* brightenButton_ = nullptr;
    FlatButton* turnOffButton_ = nullptr;
    TextLabel* levelLabel_ = nullptr;
    LinkText* screenSaverLink_ = nullptr;
    TrackBarWidget* slider_ = nullptr;
    // Context of the connections to the application object: they end with it, also when the
    // constructor fails part-way and no destructor runs.
    QObject connections_;
    // Last, so it goes first: the icon leaves the tray and the timers stop while all the
    // platform objects still exist.
    std::unique_ptr<BrightnessPanel> panel_;
};

}  // namespace lumeno::linux_ui
