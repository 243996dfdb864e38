#pragma once

// The brightness panel and everything it owns: its slider, the tray icon with its menu, and
// every handler, wired to abstract controls and platform pieces so that both programs run the
// same code.

#include <cstdint>
#include <optional>
#include <string>

#include "app/ApplicationShell.h"
#include "app/InstanceGuard.h"
#include "display/BrightnessSource.h"
#include "display/DisplayCommands.h"
#include "startup/AutoStartStore.h"
#include "taskbar/DesktopGeometry.h"
#include "ui/Controls.h"
#include "ui/PopupMenu.h"
#include "ui/TrackBar.h"
#include "ui/TrayIcon.h"

namespace lumeno {

inline constexpr std::int32_t kPanelMargin = 5;
inline constexpr const char* kInitialLevelLabel = "(XXX%)";
// The tooltip while the display's level cannot be read.
inline constexpr const char* kUnknownLevelHint = "Brightness: unknown";

// Opens the About window: creates it (its texts are set), shows it modally and destroys it
// once the modal display returns.
class AboutWindows {
  public:
    virtual ~AboutWindows() = default;
    virtual void ShowModal() = 0;
};

struct BrightnessPanelPlatform {
    PanelWindow& window;
    Button& brightenButton;
    Button& dimButton;
    Label& levelLabel;
    TrayIconPlatform& tray;
    Timer& trayClickTimer;
    Timer& sliderRepeatTimer;
    // How long a panel hidden by the program's deactivation is remembered (see
    // TrayIconPressed).
    Timer& deactivationMemoryTimer;
    InstanceGuard& instanceGuard;
    BrightnessSource& brightness;
    DesktopGeometry& desktop;
    DisplayCommands& display;
    AutoStartStore& autoStart;
    ApplicationShell& application;
    AboutWindows& about;
};

class BrightnessPanel {
  public:
    explicit BrightnessPanel(const BrightnessPanelPlatform& platform);

    // The end of the panel's creation: the instance guard is taken, the icon added (first
    // instance only), then Created.
    void Loaded();
    void Created();

    void ApplicationActivated();
    void ApplicationDeactivated();
    void BrightenClicked();
    void DimClicked();
    void SliderChanged();
    void TrayIconPressed();
    void TrayIconClicked(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    void PointerMovedOverTrayIcon();
    void TurnOffButtonClicked();
    // The user asked the open panel to go (Escape, as a flyout of the notification area takes
    // it, or the window's close request): it hides as on a click elsewhere; nothing is written.
    void HideRequested();
    void ScreenSaverLinkClicked();
    void MenuOpening();
    void DefaultItemChosen();
    void AboutChosen();
    void TurnOffMonitorChosen();
    void ScreenSaverChosen();
    void ChangeScreenSaverChosen();
    void AutoStartChosen();
    void ExitChosen();
    // The wheel turned over the tray icon: one step per notch, positive brightens.
    void WheelTurnedOverTrayIcon(std::int32_t notches);
    // The display's level changed elsewhere: the slider, the level label and the tooltip
    // follow; nothing is written back.
    void LevelChangedElsewhere(std::int32_t level);
    // The system woke from sleep: an open panel reads the level again.
    void SystemResumed();

    // Reads the display's level into the slider, the level label and the icon's tooltip.
    void ReadCurrentLevel();

    TrackBar slider;
    PopupMenu menu;
    TrayIcon trayIcon;

  private:
    void ShowLevel(std::int32_t level);
    void ShowPanel();
    void HidePanel();

    BrightnessPanelPlatform p_;
    bool watchingAlways_ = false;
    // The panel hid itself on a deactivation a moment ago.
    bool hiddenByDeactivation_ = false;
    // The last press on the icon found the panel shown: its click only hides it.
    bool pressFoundPanelShown_ = false;
    // The message of the last failed read on a pointer movement, until a read succeeds.
    std::optional<std::string> hoverFailure_;
    // The message of the last failed write from the wheel over the icon, until a write succeeds.
    std::optional<std::string> wheelFailure_;
};

}  // namespace lumeno
