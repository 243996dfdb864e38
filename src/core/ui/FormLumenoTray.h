#pragma once

// The brightness panel's logic: its components and every handler, wired to abstract controls
// so that both backends run the same code.

#include <array>
#include <cstdint>

#include "app/ApplicationShell.h"
#include "app/SingleInstance.h"
#include "display/Automation.h"
#include "display/WindowCommands.h"
#include "startup/Registry.h"
#include "taskbar/Desktop.h"
#include "ui/Controls.h"
#include "ui/PopupMenu.h"
#include "ui/TrackBar.h"
#include "ui/TrayIcon.h"

namespace lumeno {

inline constexpr std::int32_t kPanelMargin = 5;
inline constexpr const char* kInitialLevelLabel = "(XXX%)";

// Opens the About window: creates it (its texts are set), shows it modally and destroys it
// once the modal display returns.
class AboutWindows {
  public:
    virtual ~AboutWindows() = default;
    virtual void ShowModal() = 0;
};

struct FormLumenoTrayPlatform {
    PanelWindow& window;
    Button& aumentar;
    Button& diminuir;
    Label& labelLevel;
    TrayIconPlatform& tray;
    Timer& trayClickTimer;
    Timer& trackRepeatTimer;
    NamedSections& sections;
    ComRuntime& com;
    Desktop& desktop;
    WindowMessages& messages;
    Shell& shell;
    Registry& registry;
    ApplicationShell& application;
    AboutWindows& about;
};

class TFormLumenoTray {
  public:
    explicit TFormLumenoTray(const FormLumenoTrayPlatform& platform);

    // The components' loading at creation: the guard runs its check, the icon adds itself
    // (first instance only); then FormCreate. instanceValues go into the guard's block.
    void Loaded(const std::array<std::uint32_t, 4>& instanceValues);

    void ApplicationEvents1Deactivate();
    void AumentarClick();
    void DiminuirClick();
    void ElTrackBar1Change();
    void ElTrayIcon1Click(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    void FormCreate();
    void ApplicationEvents1Activate();
    void ReadCurrentLevel();
    void SpeedButtonTurnOffClick();
    void ElTrayIcon1MouseMove();
    void Sair1Click();
    void Label2Click();
    void PopupMenu1Popup();
    void AutoStartClick();
    void AboutClick();
    void AlterarProtetordeTela1Click();
    void ProtetordeTela1Click();
    void DesligarMonitor1Click();
    void LumenoTray1Click();

    TrackBar ElTrackBar1;
    PopupMenu PopupMenu1;
    TrayIcon ElTrayIcon1;
    ElOneInstance ElOneInstance1;

  private:
    void StartScreenSaver();

    FormLumenoTrayPlatform p_;
};

}  // namespace lumeno
