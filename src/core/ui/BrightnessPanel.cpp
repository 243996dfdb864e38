#include "ui/BrightnessPanel.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/Rounding.h"
#include "taskbar/PositionRelative.h"
#include "ui/SliderScale.h"

namespace lumeno {

BrightnessPanel::BrightnessPanel(const BrightnessPanelPlatform& platform)
    : slider(platform.sliderRepeatTimer, kSliderMin, kSliderMax, kSliderPage),
      menu(BuildTrayMenu()),
      trayIcon(platform.tray, platform.trayClickTimer, menu),
      p_(platform) {
    p_.levelLabel.SetCaption(kInitialLevelLabel);
    p_.brightenButton.SetEnabled(true);
    p_.dimButton.SetEnabled(true);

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

void BrightnessPanel::TrayIconPressed() {
    pressFoundPanelShown_ = p_.window.Visible() || hiddenByDeactivation_;
}

void BrightnessPanel::ShowPanel() {
    p_.window.Show();
    if (!watchingAlways_) {
        p_.brightness.StartWatching([this](std::int32_t level) { LevelChangedElsewhere(level); });
    }
}

void BrightnessPanel::HidePanel() {
    p_.window.Hide();
    if (!watchingAlways_) {
        p_.brightness.StopWatching();
    }
}

void BrightnessPanel::BrightenClicked() {
    slider.SetPosition(slider.Position() + 1);
    SliderChanged();
}

void BrightnessPanel::DimClicked() {
    slider.SetPosition(slider.Position() - 1);
    SliderChanged();
}

void BrightnessPanel::SliderChanged() {
    p_.brightenButton.SetEnabled(slider.Position() != slider.Max());
    p_.dimButton.SetEnabled(slider.Position() != slider.Min());
    p_.brightness.WriteLevel(PositionToLevel(slider.Position()));
    wheelFailure_.reset();
    p_.levelLabel.SetCaption(LevelLabelText(slider.Position()));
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
    PlaceNearTaskbar(p_.desktop, p_.window, x, y, kPanelMargin);
    // Near a screen's corner the placement alone would cut the panel off.
    KeepInsideWorkArea(p_.desktop, p_.window, {x, y});
    ShowPanel();
    p_.window.BringToForeground();
    ReadCurrentLevel();
}

void BrightnessPanel::ReadCurrentLevel() {
    ShowLevel(p_.brightness.ReadLevel());
}

void BrightnessPanel::ShowLevel(std::int32_t level) {
    hoverFailure_.reset();
    slider.SetPosition(LevelToPosition(level));
    const std::int32_t position = slider.Position();
    p_.levelLabel.SetCaption(LevelLabelText(position));
    trayIcon.SetHint(TrayHintText(position));
}

void BrightnessPanel::LevelChangedElsewhere(std::int32_t level) {
    ShowLevel(level);
}

void BrightnessPanel::SystemResumed() {
    if (p_.window.Visible()) {
        ReadCurrentLevel();
    }
}

void BrightnessPanel::WheelTurnedOverTrayIcon(std::int32_t notches) {
    // A write that fails is reported once, as a failing read on hover is: the wheel turns many
    // notches in a gesture, and the same box would come back with each of them.
    try {
        const std::int32_t direction = notches > 0 ? 1 : -1;
        for (std::int32_t i = 0; i != notches; i += direction) {
            const std::int32_t before = slider.Position();
            slider.SetPosition(before + direction);
            if (slider.Position() == before) {
                return;  // at the end: nothing is written past it
            }
            SliderChanged();
            trayIcon.SetHint(TrayHintText(slider.Position()));
        }
    } catch (const std::exception& error) {
        const bool again = wheelFailure_ == std::string(error.what());
        wheelFailure_ = error.what();
        if (!again) {
            throw;
        }
    }
}

void BrightnessPanel::PointerMovedOverTrayIcon() {
    // Every movement reads afresh. A display that cannot be read (none there, lid closed) is
    // reported once; the same failure again only says so in the tooltip, so that the error box
    // does not come back on every movement and the menu stays within reach.
    try {
        ReadCurrentLevel();
    } catch (const std::exception& error) {
        const bool again = hoverFailure_ == std::string(error.what());
        hoverFailure_ = error.what();
        trayIcon.SetHint(kUnknownLevelHint);
        if (!again) {
            throw;
        }
    }
}

void BrightnessPanel::TurnOffButtonClicked() {
    p_.display.TurnOffMonitor();
    HidePanel();
}

void BrightnessPanel::HideRequested() {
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
