/*
 * Connects the tray icon, its menu, the slider and the panel's buttons to brightness, monitor,
 * screen saver and start-up actions. The constructor wires the component callbacks, and Loaded
 * then runs the instance check and adds the icon. The level travels two ways: ElTrackBar1Change
 * writes the slider's position to the system, and ReadCurrentLevel brings the system's level back
 * into slider, label and hint. Handlers share the components and the platform references in p_,
 * which must outlive the form.
 */
#include "ui/FormLumenoTray.h"

#include "app/Rounding.h"
#include "app/Title.h"
#include "display/Brightness.h"
#include "startup/Startup.h"
#include "taskbar/PositionRelative.h"
#include "ui/SliderScale.h"

namespace lumeno {

// Members are built in declaration order: the menu precedes the icon that takes it, and p_ comes
// last, so the initialisers read platform instead. The callbacks capture this, so the form must
// stay at one address while they are set.
TFormLumenoTray::TFormLumenoTray(const FormLumenoTrayPlatform& platform)
    : ElTrackBar1(platform.trackRepeatTimer, kSliderMin, kSliderMax, kSliderPage),
      PopupMenu1(BuildTrayMenu()),
      ElTrayIcon1(platform.tray, platform.trayClickTimer, PopupMenu1),
      ElOneInstance1(platform.sections, platform.application, kApplicationTitle),
      p_(platform) {
    p_.labelLevel.SetCaption(kInitialLevelLabel);
    p_.aumentar.SetEnabled(true);
    p_.diminuir.SetEnabled(true);

    ElTrackBar1.onChange = [this](std::int32_t) { ElTrackBar1Change(); };
    ElTrayIcon1.onClick = [this](MouseButton button, ShiftState shift, Point point) {
        ElTrayIcon1Click(button, shift, point.x, point.y);
    };
    ElTrayIcon1.onMouseMove = [this](ShiftState, Point) { ElTrayIcon1MouseMove(); };
    PopupMenu1.onPopup = [this] { PopupMenu1Popup(); };
    PopupMenu1.Item("LumenoTray1").onClick = [this] { LumenoTray1Click(); };
    PopupMenu1.Item("About").onClick = [this] { AboutClick(); };
    PopupMenu1.Item("DesligarMonitor1").onClick = [this] { DesligarMonitor1Click(); };
    PopupMenu1.Item("ProtetordeTela1").onClick = [this] { ProtetordeTela1Click(); };
    PopupMenu1.Item("AlterarProtetordeTela1").onClick = [this] { AlterarProtetordeTela1Click(); };
    PopupMenu1.Item("AutoStart").onClick = [this] { AutoStartClick(); };
    PopupMenu1.Item("Sair1").onClick = [this] { Sair1Click(); };
}

void TFormLumenoTray::Loaded(const std::array<std::uint32_t, 4>& instanceValues) {
    // The check runs before the icon is added, so a second instance never shows one.
    ElOneInstance1.Check(instanceValues);
    if (!ElOneInstance1.SecondInstance()) {
        ElTrayIcon1.Add();
    }
    // Runs for a second instance too, so its application window is hidden as well.
    FormCreate();
}

void TFormLumenoTray::ApplicationEvents1Deactivate() {
    p_.window.Hide();
}

void TFormLumenoTray::AumentarClick() {
    ElTrackBar1.SetPosition(ElTrackBar1.Position() + 1);
    // Called directly, so a click writes the level even where the position did not move. From
    // position 7 a click gives 8, which is written as level 80.
    ElTrackBar1Change();
}

void TFormLumenoTray::DiminuirClick() {
    ElTrackBar1.SetPosition(ElTrackBar1.Position() - 1);
    ElTrackBar1Change();
}

void TFormLumenoTray::ElTrackBar1Change() {
    // Each button is disabled at the end it moves towards: at the maximum only the dim button
    // stays enabled.
    p_.aumentar.SetEnabled(ElTrackBar1.Position() != ElTrackBar1.Max());
    p_.diminuir.SetEnabled(ElTrackBar1.Position() != ElTrackBar1.Min());
    SetBrightness(p_.com, PositionToLevel(ElTrackBar1.Position()));
    p_.labelLevel.SetCaption(LevelLabelText(ElTrackBar1.Position()));
}

void TFormLumenoTray::ElTrayIcon1Click(MouseButton button, ShiftState, std::int32_t x,
                                       std::int32_t y) {
    // Only the left button toggles the panel; the other buttons leave it as it is.
    if (button != MouseButton::Left) {
        return;
    }
    if (p_.window.Visible()) {
        p_.window.Hide();
        return;
    }
    // The panel is placed while still hidden, so it does not appear at its old spot and then jump.
    PlaceNearTaskbar(p_.desktop, p_.window, x, y, kPanelMargin);
    p_.window.Show();
    p_.window.BringToForeground();
    ReadCurrentLevel();
}

void TFormLumenoTray::FormCreate() {
    p_.application.HideApplicationWindow();
    p_.application.AddToolWindowStyle();
}

void TFormLumenoTray::ApplicationEvents1Activate() {
    ReadCurrentLevel();
}

void TFormLumenoTray::ReadCurrentLevel() {
    const std::int32_t level = GetBrightness(p_.com);
    // The slider holds steps of ten, so the level is rounded to one: a level of 74 becomes
    // position 7.
    ElTrackBar1.SetPosition(LevelToPosition(level));
    // Read back because the slider may have clamped the value; label and hint then agree with the
    // thumb. Position 7 gives "(70%)" and "Brightness: 70%".
    const std::int32_t position = ElTrackBar1.Position();
    p_.labelLevel.SetCaption(LevelLabelText(position));
    ElTrayIcon1.SetHint(TrayHintText(position));
}

void TFormLumenoTray::SpeedButtonTurnOffClick() {
    TurnOffMonitor(p_.messages, p_.application.ApplicationWindow());
    p_.window.Hide();
}

void TFormLumenoTray::ElTrayIcon1MouseMove() {
    // The hint is refreshed while the pointer is over the icon, so it also shows changes made
    // outside this program.
    ReadCurrentLevel();
}

void TFormLumenoTray::Sair1Click() {
    p_.application.Terminate();
}

void TFormLumenoTray::Label2Click() {
    StartScreenSaver();
}

void TFormLumenoTray::PopupMenu1Popup() {
    // The start-up entry may have changed since the last opening, so the check mark is taken from
    // the registry each time the menu pops up.
    PopupMenu1.Item("AutoStart").checked = IsInStartup(p_.registry, p_.application.Title());
}

void TFormLumenoTray::AutoStartClick() {
    // The registry decides which way to toggle, not the menu's check mark, which may be out of
    // date by now. The application's title identifies the entry in all three calls, so changing
    // the title would orphan an existing entry.
    if (IsInStartup(p_.registry, p_.application.Title())) {
        RemoveFromStartup(p_.registry, p_.application.Title());
    } else {
        AddToStartup(p_.registry, p_.application.Title(),
                     StartupCommand(p_.application.ExecutablePath()), false);
    }
}

void TFormLumenoTray::AboutClick() {
    p_.about.ShowModal();
}

void TFormLumenoTray::AlterarProtetordeTela1Click() {
    p_.shell.ShellExecute(p_.application.ApplicationWindow(), "open", "control.exe",
                          std::string("desk.cpl,screensaver,@screensaver"), std::nullopt,
                          kSW_SHOWNORMAL);
}

void TFormLumenoTray::ProtetordeTela1Click() {
    StartScreenSaver();
}

void TFormLumenoTray::DesligarMonitor1Click() {
    TurnOffMonitor(p_.messages, p_.application.ApplicationWindow());
}

void TFormLumenoTray::StartScreenSaver() {
    // The screen saver starts through the system command that Windows handles by default for a
    // window, so the message needs an existing application window.
    p_.messages.SendMessage(p_.application.ApplicationWindow(), kWM_SYSCOMMAND, kSC_SCREENSAVE, 0);
}

void TFormLumenoTray::LumenoTray1Click() {
    const WindowHandle taskbar = p_.desktop.FindWindow(kTaskbarClass, std::string());
    const WindowHandle toolbar = p_.desktop.FindWindow(kToolbarClass, std::nullopt);
    const WindowHandle target = taskbar != 0 ? p_.desktop.FindChildWindow(taskbar, toolbar) : 0;
    const std::optional<Rect> rect =
        target != 0 ? p_.desktop.GetWindowRect(target) : std::optional<Rect>();
    // Without a target the click happens where the pointer is.
    const Point point = rect ? Point{rect->left + Half(rect->right - rect->left),
                                     rect->top + Half(rect->bottom - rect->top)}
                             : p_.tray.CursorPos();
    // Goes through the same handler as a real left click, so this menu item also hides the panel
    // when it is visible.
    ElTrayIcon1Click(MouseButton::Left, p_.tray.KeyboardShiftState(), point.x, point.y);
}

}  // namespace lumeno
