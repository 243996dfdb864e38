#include "ui/BrightnessPanel.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/Errors.h"
#include "app/Rounding.h"
#include "taskbar/PositionRelative.h"
#include "ui/DisplayLines.h"
#include "ui/SliderScale.h"

namespace lumeno {

BrightnessPanel::BrightnessPanel(const BrightnessPanelPlatform& platform)
    : slider(platform.sliderRepeatTimer, kSliderMin, kSliderMax, kSliderPage),
      menu(BuildTrayMenu()),
      trayIcon(platform.tray, platform.trayClickTimer, menu, platform.textEncoding),
      p_(platform) {
    if (p_.displays != nullptr && p_.bands == nullptr) {
        throw Exception("The panel needs bands to show several displays");
    }
    p_.levelLabel.SetCaption(kInitialLevelLabel);
    p_.brightenButton.SetEnabled(true);
    p_.dimButton.SetEnabled(true);
    bands_.push_back({&slider, &p_.dimButton, &p_.brightenButton, &p_.levelLabel,
                      p_.bands != nullptr ? &p_.bands->FirstBandName() : nullptr, nullptr,
                      nullptr});
    if (p_.displays != nullptr) {
        displays_ = p_.displays->Entries();
        p_.displays->onChanged = [this] { DisplaysChanged(); };
        if (p_.displays->Monitors() != nullptr) {
            p_.displays->Monitors()->onLevelRead = [this](const std::string& id,
                                                          std::int32_t level) {
                MonitorLevelChanged(id, level);
            };
        }
    } else {
        displays_.push_back({DisplayKind::BuiltIn, "", "", &p_.brightness, true});
    }

    slider.onChange = [this](std::int32_t) { SliderChanged(); };
    trayIcon.onClick = [this](MouseButton button, ShiftState shift, Point point) {
        TrayIconClicked(button, shift, point.x, point.y);
    };
    trayIcon.onMouseMove = [this](ShiftState, Point) { PointerMovedOverTrayIcon(); };
    trayIcon.onLeftPress = [this] { TrayIconPressed(); };
    menu.onPopup = [this] { MenuOpening(); };
    menu.Item(MenuCommand::OpenPanel).onClick = [this] { DefaultItemChosen(); };
    menu.Item(MenuCommand::About).onClick = [this] { AboutChosen(); };
    menu.Item(MenuCommand::TurnOffMonitor).onClick = [this] { TurnOffMonitorChosen(); };
    menu.Item(MenuCommand::ScreenSaver).onClick = [this] { ScreenSaverChosen(); };
    menu.Item(MenuCommand::ChangeScreenSaver).onClick = [this] { ChangeScreenSaverChosen(); };
    menu.Item(MenuCommand::AutoStart).onClick = [this] { AutoStartChosen(); };
    menu.Item(MenuCommand::Exit).onClick = [this] { ExitChosen(); };
}

BrightnessPanel::~BrightnessPanel() {
    if (p_.displays != nullptr) {
        p_.displays->onChanged = nullptr;
        if (p_.displays->Monitors() != nullptr) {
            p_.displays->Monitors()->onLevelRead = nullptr;
        }
    }
}

void BrightnessPanel::Loaded() {
    // The guard is taken before the icon is added, so a second instance never shows one.
    if (p_.instanceGuard.Acquire()) {
        if (p_.brightness.WatchesAtNoCost()) {
            // The tooltip is kept true from the start, also where the notification area never
            // reports the pointer over the icon. Nothing is reported before the user acts: a
            // display that cannot be read only says so in the tooltip.
            watchingAlways_ = true;
            try {
                ReadCurrentLevel();
            } catch (const std::exception&) {
                trayIcon.SetHint(kUnknownLevelHint);
            }
            p_.brightness.StartWatching(
                [this](std::int32_t level) { LevelChangedElsewhere(level); });
        }
        trayIcon.Add();
        // Looked for in the background once the icon is there: it does not wait for them.
        if (p_.displays != nullptr && p_.displays->Monitors() != nullptr) {
            p_.displays->Monitors()->FindAfterStart();
        }
    } else {
        p_.application.Terminate();
    }
    Created();
}

void BrightnessPanel::Created() {
    p_.application.HideApplicationWindow();
    p_.application.RemoveTaskbarButton();
}

void BrightnessPanel::ApplicationActivated() {
    ReadCurrentLevel();
}

void BrightnessPanel::ApplicationDeactivated() {
    if (p_.window.Visible() && p_.tray.PressActivatesAnotherProgram()) {
        // Where a press on the icon makes the notification area's own program the active one,
        // the panel hides on that press, which may be reported just before or just after.
        hiddenByDeactivation_ = true;
        p_.deactivationMemoryTimer.Start(p_.tray.DoubleClickTime(), [this] {
            p_.deactivationMemoryTimer.Stop();
            hiddenByDeactivation_ = false;
        });
    }
    HidePanel();
}

void BrightnessPanel::PanelDismissed() {
    HidePanel();
}

void BrightnessPanel::TrayIconPressed() {
    pressFoundPanelShown_ = p_.window.Visible() || hiddenByDeactivation_;
}

void BrightnessPanel::ShowPanel() {
    p_.window.Show();
    for (const DisplayEntry& display : displays_) {
        StartWatching(display);
    }
    if (p_.displays != nullptr && p_.displays->Monitors() != nullptr) {
        p_.displays->Monitors()->PanelShown();
    }
}

void BrightnessPanel::HidePanel() {
    p_.window.Hide();
    for (const DisplayEntry& display : displays_) {
        StopWatching(display);
    }
}

void BrightnessPanel::StartWatching(const DisplayEntry& display) {
    if (display.kind == DisplayKind::BuiltIn) {
        if (!watchingAlways_) {
            p_.brightness.StartWatching(
                [this](std::int32_t level) { LevelChangedElsewhere(level); });
        }
        return;
    }
    display.source->StartWatching(
        [this, id = display.id](std::int32_t level) { MonitorLevelChanged(id, level); });
}

void BrightnessPanel::StopWatching(const DisplayEntry& display) {
    if (display.kind == DisplayKind::BuiltIn) {
        if (!watchingAlways_) {
            p_.brightness.StopWatching();
        }
        return;
    }
    display.source->StopWatching();
}

void BrightnessPanel::BrightenClicked() {
    BrightenClicked(0);
}

void BrightnessPanel::DimClicked() {
    DimClicked(0);
}

void BrightnessPanel::SliderChanged() {
    SliderChanged(0);
}

void BrightnessPanel::BrightenClicked(std::size_t band) {
    TrackBar& bandSlider = *bands_.at(band).slider;
    bandSlider.SetPosition(bandSlider.Position() + 1);
    SliderChanged(band);
}

void BrightnessPanel::DimClicked(std::size_t band) {
    TrackBar& bandSlider = *bands_.at(band).slider;
    bandSlider.SetPosition(bandSlider.Position() - 1);
    SliderChanged(band);
}

void BrightnessPanel::SliderChanged(std::size_t band) {
    const std::optional<std::size_t> slot = SlotOfBand(band);
    if (!slot) {
        return;  // a band kept hidden for a display that left
    }
    const Band& b = bands_[band];
    b.brighten->SetEnabled(b.slider->Position() != b.slider->Max());
    b.dim->SetEnabled(b.slider->Position() != b.slider->Min());
    const DisplayEntry& display = displays_[*slot];
    display.source->WriteLevel(PositionToLevel(b.slider->Position()));
    wheelFailure_.reset();
    if (display.kind == DisplayKind::BuiltIn) {
        builtInKnown_ = true;
        b.level->SetCaption(LevelLabelText(b.slider->Position()));
    } else {
        // A monitor tells nothing back: its line in the tooltip follows what is asked of it.
        ShowBandTexts(*slot);
        trayIcon.SetHint(HintText());
    }
}

void BrightnessPanel::TrayIconClicked(MouseButton button, ShiftState, std::int32_t x,
                                      std::int32_t y) {
    if (button != MouseButton::Left) {
        return;
    }
    // A click toggles the panel as the user saw it when pressing: the click held back for the
    // double-click time must not show again what its own press just hid.
    const bool pressFoundPanelShown = std::exchange(pressFoundPanelShown_, false);
    if (p_.window.Visible()) {
        HidePanel();
        return;
    }
    if (pressFoundPanelShown) {
        return;
    }
    Place({x, y});
    ShowPanel();
    p_.window.BringToForeground();
    ReadCurrentLevel();
}

void BrightnessPanel::Place(Point point) {
    placedFor_ = point;
    PlaceNearTaskbar(p_.desktop, p_.window, point.x, point.y, kPanelMargin);
    // Near a screen's corner the placement alone would cut the panel off.
    KeepInsideWorkArea(p_.desktop, p_.window, point);
}

void BrightnessPanel::ReadCurrentLevel() {
    for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
        if (displays_[slot].kind == DisplayKind::External) {
            ShowLevel(slot, displays_[slot].source->ReadLevel());
        }
    }
    ReadBuiltIn();
}

void BrightnessPanel::ReadBuiltIn() {
    std::int32_t level = 0;
    try {
        level = p_.brightness.ReadLevel();
    } catch (const ENoBrightnessInstance&) {
        // No built-in panel: said to the user only while no monitor stands in for it, nor may
        // still be found.
        if (p_.displays != nullptr) {
            p_.displays->BuiltInFound(false);
            if (!p_.displays->BuiltInListed()) {
                return;
            }
            if (p_.displays->MonitorsPending()) {
                builtInKnown_ = false;
                trayIcon.SetHint(HintText());
                return;
            }
        }
        throw;
    }
    if (p_.displays != nullptr) {
        p_.displays->BuiltInFound(true);
    }
    if (const std::optional<std::size_t> slot = SlotOf(DisplayKind::BuiltIn, "")) {
        ShowLevel(*slot, level);
    }
}

void BrightnessPanel::ShowLevel(std::size_t slot, std::int32_t level) {
    if (displays_[slot].kind == DisplayKind::BuiltIn) {
        hoverFailure_.reset();
        builtInKnown_ = true;
    }
    BandAt(slot).slider->SetPosition(LevelToPosition(level));
    ShowBandTexts(slot);
    trayIcon.SetHint(HintText());
}

void BrightnessPanel::ShowBandTexts(std::size_t slot) {
    const DisplayEntry& display = displays_[slot];
    const Band& b = BandAt(slot);
    const bool several = displays_.size() > 1;
    if (b.name != nullptr) {
        // With one display the title says what the slider sets; its name stays blank.
        std::string name;
        if (several) {
            name = display.answering ? display.name : display.name + ": not answering";
        }
        b.name->SetCaption(name);
    }
    if (display.answering) {
        b.level->SetCaption(LevelLabelText(b.slider->Position()));
    } else {
        b.level->SetCaption(several ? "" : kNotAnsweringLevelLabel);
    }
}

std::string BrightnessPanel::HintText() const {
    if (displays_.size() == 1) {
        const DisplayEntry& display = displays_[0];
        if (display.kind == DisplayKind::BuiltIn && !builtInKnown_) {
            return kUnknownLevelHint;
        }
        return display.answering ? TrayHintText(BandAt(0).slider->Position()) : kNotAnsweringHint;
    }
    std::vector<DisplayLine> lines;
    for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
        const DisplayEntry& display = displays_[slot];
        std::string state;
        if (!display.answering) {
            state = "not answering";
        } else if (display.kind == DisplayKind::BuiltIn && !builtInKnown_) {
            state = "unknown";
        } else {
            state = PercentText(BandAt(slot).slider->Position()) + "%";
        }
        lines.push_back({display.name, state});
    }
    return DisplayLinesText(lines, kTrayTipLength, trayIcon.Encoding());
}

std::optional<std::size_t> BrightnessPanel::SlotOf(DisplayKind kind, const std::string& id) const {
    for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
        if (displays_[slot].kind == kind && displays_[slot].id == id) {
            return slot;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> BrightnessPanel::SlotOfBand(std::size_t band) const {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] == band) {
            return slot;
        }
    }
    return std::nullopt;
}

void BrightnessPanel::LevelChangedElsewhere(std::int32_t level) {
    if (p_.displays != nullptr) {
        p_.displays->BuiltInFound(true);
    }
    if (const std::optional<std::size_t> slot = SlotOf(DisplayKind::BuiltIn, "")) {
        ShowLevel(*slot, level);
    }
}

void BrightnessPanel::MonitorLevelChanged(const std::string& id, std::int32_t level) {
    if (const std::optional<std::size_t> slot = SlotOf(DisplayKind::External, id)) {
        ShowLevel(*slot, level);
    }
}

void BrightnessPanel::DisplaysChanged() {
    const std::vector<DisplayEntry> before = std::exchange(displays_, p_.displays->Entries());
    const std::vector<std::size_t> slotsBefore = slots_;
    const auto listed = [](const std::vector<DisplayEntry>& list, const DisplayEntry& display) {
        for (const DisplayEntry& entry : list) {
            if (entry.SameDisplay(display)) {
                return true;
            }
        }
        return false;
    };
    const bool shown = p_.window.Visible();
    // The built-in panel outlives its band: its watching ends with it. A monitor that left is
    // gone already, and with it whatever it watched.
    for (const DisplayEntry& display : before) {
        if (shown && display.kind == DisplayKind::BuiltIn && !listed(displays_, display)) {
            StopWatching(display);
        }
    }
    BindBands(before);
    if (slots_ != slotsBefore) {
        Arrange();
    }
    bool sameList = before.size() == displays_.size();
    for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
        const DisplayEntry& display = displays_[slot];
        const Band& band = BandAt(slot);
        const bool stayed = listed(before, display);
        sameList = sameList && before[slot].SameDisplay(display) &&
                   before[slot].name == display.name && before[slot].answering == display.answering;
        if (display.kind == DisplayKind::External) {
            band.slider->SetPosition(LevelToPosition(display.source->ReadLevel()));
            ShowBandTexts(slot);
        } else {
            const std::string level = band.level->Caption();
            ShowBandTexts(slot);
            if (!builtInKnown_) {
                // Never read: "(XXX%)" until the first read, or what it showed before.
                band.level->SetCaption(stayed ? level : kInitialLevelLabel);
            }
        }
        if (shown && !stayed) {
            StartWatching(display);
        }
    }
    // The bands of displays that left stay hidden, and blank.
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        if (!SlotOfBand(band)) {
            bands_[band].name->SetCaption("");
            bands_[band].level->SetCaption("");
        }
    }
    // A search that changed nothing leaves the tooltip as it was (also one never read).
    if (!sameList || p_.displays->HasMonitors()) {
        trayIcon.SetHint(HintText());
    }
    if (shown && before.size() != displays_.size()) {
        Place(placedFor_);
    }
}

void BrightnessPanel::BindBands(const std::vector<DisplayEntry>& before) {
    const std::vector<std::size_t> old = std::exchange(slots_, {});
    const auto bound = [this](std::size_t band) {
        for (const std::size_t taken : slots_) {
            if (taken == band) {
                return true;
            }
        }
        return false;
    };
    // First the displays that stay, each with its band; then the newcomers.
    constexpr std::size_t kNoBand = static_cast<std::size_t>(-1);
    std::vector<std::size_t> newcomers;
    for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
        std::size_t at = 0;
        while (at < before.size() && !before[at].SameDisplay(displays_[slot])) {
            ++at;
        }
        if (at == before.size()) {
            newcomers.push_back(slot);
            slots_.push_back(kNoBand);
        } else {
            slots_.push_back(old[at]);
        }
    }
    for (const std::size_t slot : newcomers) {
        // A band a display left, unless its slider is still held: the drag that outlived its
        // display must not set the newcomer.
        std::size_t band = 0;
        while (band < bands_.size() && (bound(band) || bands_[band].slider->Dragging())) {
            ++band;
        }
        if (band < bands_.size()) {
            bands_[band].brighten->SetEnabled(true);
            bands_[band].dim->SetEnabled(true);
        } else {
            band = AddBand();
        }
        slots_[slot] = band;
    }
}

std::size_t BrightnessPanel::AddBand() {
    const std::size_t index = bands_.size();
    std::unique_ptr<Timer> timer = p_.bands->MakeTimer();
    auto bandSlider = std::make_unique<TrackBar>(*timer, kSliderMin, kSliderMax, kSliderPage);
    bandSlider->onChange = [this, index](std::int32_t) { SliderChanged(index); };
    const BandControls controls = p_.bands->AddBand(index, *bandSlider);
    controls.level.SetCaption(kInitialLevelLabel);
    controls.brighten.SetEnabled(true);
    controls.dim.SetEnabled(true);
    bands_.push_back({bandSlider.get(), &controls.dim, &controls.brighten, &controls.level,
                      &controls.name, std::move(timer), std::move(bandSlider)});
    return index;
}

void BrightnessPanel::Arrange() {
    const PanelLayout layout = LayoutForDisplays(displays_.size());
    for (std::size_t slot = 0; slot < layout.bands.size(); ++slot) {
        BandAt(slot).slider->SetWidth(layout.bands[slot].slider.Width());
    }
    p_.bands->Arrange(layout, slots_);
}

void BrightnessPanel::SystemResumed() {
    if (p_.window.Visible()) {
        ReadCurrentLevel();
    }
    if (p_.displays != nullptr && p_.displays->Monitors() != nullptr) {
        p_.displays->Monitors()->FindSoon();
    }
}

void BrightnessPanel::WheelTurnedOverTrayIcon(std::int32_t notches) {
    // A write that fails is reported once, as a failing read on hover is: the wheel turns many
    // notches in a gesture, and the same box would come back with each of them.
    try {
        StepEveryDisplay(notches);
    } catch (const std::exception& error) {
        const bool again = wheelFailure_ == std::string(error.what());
        wheelFailure_ = error.what();
        if (!again) {
            throw;
        }
    }
}

void BrightnessPanel::StepEveryDisplay(std::int32_t notches) {
    const std::int32_t direction = notches > 0 ? 1 : -1;
    if (displays_.size() <= 1) {
        TrackBar& only = *BandAt(0).slider;
        for (std::int32_t i = 0; i != notches; i += direction) {
            const std::int32_t before = only.Position();
            only.SetPosition(before + direction);
            if (only.Position() == before) {
                return;  // at the end: nothing is written past it
            }
            SliderChanged(slots_[0]);
            trayIcon.SetHint(HintText());
        }
        return;
    }
    // Every display moves. The monitors go first: they take their step whatever becomes of
    // the built-in panel's, the only one that can fail here (a monitor's write fails later).
    for (std::int32_t i = 0; i != notches; i += direction) {
        bool moved = false;
        std::optional<std::size_t> builtIn;
        for (std::size_t slot = 0; slot < displays_.size(); ++slot) {
            TrackBar& bandSlider = *BandAt(slot).slider;
            const std::int32_t before = bandSlider.Position();
            bandSlider.SetPosition(before + direction);
            if (bandSlider.Position() == before) {
                continue;  // at its end: nothing is written past it
            }
            moved = true;
            if (displays_[slot].kind == DisplayKind::BuiltIn) {
                builtIn = slots_[slot];
            } else {
                SliderChanged(slots_[slot]);
            }
        }
        if (builtIn) {
            SliderChanged(*builtIn);
        }
        trayIcon.SetHint(HintText());
        if (!moved) {
            return;
        }
    }
}

void BrightnessPanel::PointerMovedOverTrayIcon() {
    // The monitors answer later (MonitorLevelChanged): the tooltip and the wheel then go from
    // the levels they hold, not from those last read or written.
    if (p_.displays != nullptr && p_.displays->Monitors() != nullptr) {
        p_.displays->Monitors()->PointerOverIcon();
    }
    // Every movement reads afresh. A display that cannot be read (none there, lid closed) is
    // reported once; the same failure again only says so in the tooltip, so that the error box
    // does not come back on every movement and the menu stays within reach.
    try {
        ReadCurrentLevel();
    } catch (const std::exception& error) {
        const bool again = hoverFailure_ == std::string(error.what());
        hoverFailure_ = error.what();
        builtInKnown_ = false;
        trayIcon.SetHint(HintText());
        if (!again) {
            throw;
        }
    }
}

void BrightnessPanel::TurnOffButtonClicked() {
    p_.display.TurnOffMonitor();
    HidePanel();
}

void BrightnessPanel::ScreenSaverLinkClicked() {
    p_.display.StartScreenSaver();
}

void BrightnessPanel::MenuOpening() {
    pressFoundPanelShown_ = false;  // a press that led to the menu decides nothing any more
    menu.Item(MenuCommand::AutoStart).checked = p_.autoStart.IsOn();
}

void BrightnessPanel::DefaultItemChosen() {
    // Opens the panel as a click on the icon would, at the middle of the icon's place; without
    // one, where the pointer is.
    const std::optional<Rect> area = p_.desktop.TrayIconArea();
    const Point point =
        area ? Point{area->left + Half(area->Width()), area->top + Half(area->Height())}
             : p_.tray.PointerPosition();
    TrayIconClicked(MouseButton::Left, p_.tray.KeyboardShiftState(), point.x, point.y);
}

void BrightnessPanel::AboutChosen() {
    p_.about.ShowModal();
}

void BrightnessPanel::TurnOffMonitorChosen() {
    p_.display.TurnOffMonitor();
}

void BrightnessPanel::ScreenSaverChosen() {
    p_.display.StartScreenSaver();
}

void BrightnessPanel::ChangeScreenSaverChosen() {
    p_.display.OpenScreenSaverSettings();
}

void BrightnessPanel::AutoStartChosen() {
    // Decided on what is stored now, not on the mark the menu showed.
    if (p_.autoStart.IsOn()) {
        p_.autoStart.TurnOff();
    } else {
        p_.autoStart.TurnOn(p_.application.ExecutablePath());
    }
}

void BrightnessPanel::ExitChosen() {
    p_.application.Terminate();
}

}  // namespace lumeno
