#pragma once

// The brightness panel and everything it owns: its slider, the tray icon with its menu, and
// every handler, wired to abstract controls and platform pieces so that both programs run the
// same code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/InstanceGuard.h"
#include "display/BrightnessSource.h"
#include "display/DisplayCommands.h"
#include "display/DisplayList.h"
#include "startup/AutoStartStore.h"
#include "taskbar/DesktopGeometry.h"
#include "ui/Controls.h"
#include "ui/PanelBands.h"
#include "ui/PopupMenu.h"
#include "ui/TextEncoding.h"
#include "ui/TrackBar.h"
#include "ui/TrayIcon.h"

namespace lumeno {

inline constexpr std::int32_t kPanelMargin = 5;
inline constexpr const char* kInitialLevelLabel = "(XXX%)";
// The tooltip while the display's level cannot be read.
inline constexpr const char* kUnknownLevelHint = "Brightness: unknown";
// The tooltip, and the level of the panel with one display, while that display is a monitor
// that does not answer.
inline constexpr const char* kNotAnsweringHint = "Brightness: not answering";
inline constexpr const char* kNotAnsweringLevelLabel = "(n/a)";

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
    // Where the platform sets external monitors as well: the list of displays (its built-in
    // source is brightness) and the bands of controls for the displays beyond the first.
    // Without them the panel sets brightness alone.
    DisplayList* displays = nullptr;
    PanelBands* bands = nullptr;
    // How the platform's texts (the displays' names) are encoded, for the tooltip to be cut
    // between characters; none: UTF-8.
    const TextEncoding* textEncoding = nullptr;
};

class BrightnessPanel {
  public:
    explicit BrightnessPanel(const BrightnessPanelPlatform& platform);
    ~BrightnessPanel();
    BrightnessPanel(const BrightnessPanel&) = delete;
    BrightnessPanel& operator=(const BrightnessPanel&) = delete;

    // The end of the panel's creation: the instance guard is taken, the icon added (first
    // instance only), then Created.
    void Loaded();
    void Created();

    void ApplicationActivated();
    void ApplicationDeactivated();
    // The user dismissed the shown panel: with Escape, as a flyout of the notification area
    // takes it, by the window's close request, or by a press where leaving it moves no focus
    // (the desktop, the desktop shell's bar). It hides as on a click elsewhere; nothing is
    // written.
    void PanelDismissed();
    // The first band's controls; with several displays each band has its own (by the band's
    // index, the order in which the platform made them: a band stays with its display wherever
    // that display is shown).
    void BrightenClicked();
    void DimClicked();
    void SliderChanged();
    void BrightenClicked(std::size_t band);
    void DimClicked(std::size_t band);
    void SliderChanged(std::size_t band);
    void TrayIconPressed();
    void TrayIconClicked(MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y);
    void PointerMovedOverTrayIcon();
    void TurnOffButtonClicked();
    void ScreenSaverLinkClicked();
    void MenuOpening();
    void DefaultItemChosen();
    void AboutChosen();
    void TurnOffMonitorChosen();
    void ScreenSaverChosen();
    void ChangeScreenSaverChosen();
    void AutoStartChosen();
    void ExitChosen();
    // The wheel turned over the tray icon: every display one step per notch, positive
    // brightens; nothing is written to a display already at that end.
    void WheelTurnedOverTrayIcon(std::int32_t notches);
    // The built-in panel's level changed elsewhere: the slider, the level label and the tooltip
    // follow; nothing is written back.
    void LevelChangedElsewhere(std::int32_t level);
    // An external monitor's level read (while the panel is shown, or after a hover) differs
    // from the one shown.
    void MonitorLevelChanged(const std::string& id, std::int32_t level);
    // Displays came or went, or a monitor started or stopped answering: one band each, the
    // panel grown or shrunk in place.
    void DisplaysChanged();
    // The system woke from sleep: an open panel reads the level again, and the monitors are
    // looked for again.
    void SystemResumed();

    // Reads the built-in panel's level, and shows every display's, in the sliders, the level
    // labels and the icon's tooltip. Monitors are not asked: they show what was last read.
    void ReadCurrentLevel();

    // The displays in the panel's order, each shown in a slot (a place in the layout) by the
    // band bound to it.
    const std::vector<DisplayEntry>& Displays() const { return displays_; }
    std::size_t BandShownAt(std::size_t slot) const { return slots_.at(slot); }
    TrackBar& SliderOf(std::size_t slot) { return *bands_.at(slots_.at(slot)).slider; }

    TrackBar slider;
    PopupMenu menu;
    TrayIcon trayIcon;

  private:
    // One step a notch for every display, each clamped at its ends.
    void StepEveryDisplay(std::int32_t notches);
    struct Band {
        TrackBar* slider;
        Button* dim;
        Button* brighten;
        Label* level;
        Label* name;
        // The bands beyond the first own their slider (destroyed before its timer).
        std::unique_ptr<Timer> repeatTimer;
        std::unique_ptr<TrackBar> ownSlider;
    };

    void ReadBuiltIn();
    void ShowLevel(std::size_t slot, std::int32_t level);
    void ShowBandTexts(std::size_t slot);
    std::string HintText() const;
    const Band& BandAt(std::size_t slot) const { return bands_[slots_[slot]]; }
    std::optional<std::size_t> SlotOf(DisplayKind kind, const std::string& id) const;
    std::optional<std::size_t> SlotOfBand(std::size_t band) const;
    void StartWatching(const DisplayEntry& display);
    void StopWatching(const DisplayEntry& display);
    // Binds a band to each display of displays_: the one it had in before, else a free one.
    void BindBands(const std::vector<DisplayEntry>& before);
    std::size_t AddBand();
    void Arrange();
    void Place(Point point);
    void ShowPanel();
    void HidePanel();

    BrightnessPanelPlatform p_;
    // Made once each, never destroyed: the platform's controls and their focus and mouse grab
    // stay with them.
    std::vector<Band> bands_;
    std::vector<DisplayEntry> displays_;
    // slots_[slot]: the band bound to displays_[slot], shown at that place. A band stays bound
    // to its display while it is listed, so that a focused or dragged slider keeps setting it
    // when a display comes before it; one freed by a display that left is bound anew.
    std::vector<std::size_t> slots_{0};
    // Whether the built-in panel's level shown is one read or written, not a guess.
    bool builtInKnown_ = false;
    // Where the panel was last placed for, so that it grows in place.
    Point placedFor_;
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
