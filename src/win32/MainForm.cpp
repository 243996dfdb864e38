#include "MainForm.h"

namespace lumeno::win32 {

namespace {

std::uint32_t Low32(const void* handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

MainFormWin32::MainFormWin32(ErrorReport& report, ApplicationObject& application,
                             ActivationEvents& activation)
    : application_(application),
      notification_(report, application.Handle(),
                    [&activation](bool active) { activation.Notify(active); }),
      panel_(report, application.Handle(),
             [&activation](bool active) { activation.Notify(active); }),
      about_(report, activation, shell_, application.Handle(), panel_.Handle()),
      form_(FormLumenoTrayPlatform{panel_, panel_.Aumentar(), panel_.Diminuir(),
                                   panel_.LabelLevel(), notification_, notification_.ClickTimer(),
                                   panel_.ElTrackBar1().RepeatTimer(), sections_, com_, desktop_,
                                   messages_, shell_, registry_, application, about_}),
      activationListener_(activation.Listen([this](bool active) {
          if (active) {
              form_.ApplicationEvents1Activate();
          } else {
              form_.ApplicationEvents1Deactivate();
          }
          AfterEvent();
      })) {
    panel_.ElTrackBar1().Attach(&form_.ElTrackBar1);
    notification_.Attach(&form_.ElTrayIcon1);
    notification_.SetAfterEvent([this] { AfterEvent(); });
    panel_.Aumentar().onClick = Wired([this] { form_.AumentarClick(); });
    panel_.Diminuir().onClick = Wired([this] { form_.DiminuirClick(); });
    panel_.SpeedButtonTurnOff().onClick = Wired([this] { form_.SpeedButtonTurnOffClick(); });
    panel_.Label2().onClick = Wired([this] { form_.Label2Click(); });
}

void MainFormWin32::Loaded() {
    form_.Loaded({Low32(GetModuleHandleA(nullptr)), Low32(application_.Handle()),
                  Low32(panel_.Handle()), Low32(notification_.Handle())});
}

void MainFormWin32::AfterEvent() {
    panel_.ElTrackBar1().Sync();
}

template <class Handler>
std::function<void()> MainFormWin32::Wired(Handler handler) {
    return [this, handler] {
        // Runs also when the handler raised an error on its way to the report.
        struct Redraw {
            MainFormWin32& form;
            ~Redraw() { form.AfterEvent(); }
        } redraw{*this};
        handler();
    };
}

}  // namespace lumeno::win32
