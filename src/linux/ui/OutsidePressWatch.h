#pragma once

// Tells when the user presses a mouse button anywhere outside the shown panel: on another
// program's window, on the bare desktop, or on the desktop shell's own bar. Focus alone does not
// tell: GNOME Shell moves no focus when its bar or the desktop is clicked.
//
// On an X server of its own the panel holds an active pointer grab while it is shown: presses
// on the program's own windows (the panel, the icon, a message box) reach them as usual, any
// other press comes to the panel. Under Xwayland a grab sees only X windows, and the Wayland
// compositor keeps its own bar's presses: there a transparent window over every screen, with a
// hole where the panel is, takes the presses outside the panel. Either way the press that
// dismisses the panel goes no further, as with a menu.

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace lumeno::linux_ui {

class OutsidePressWatch final : public QObject {
  public:
    explicit OutsidePressWatch(QWidget& panel);
    ~OutsidePressWatch() override;

    // A press outside the panel.
    std::function<void()> onPress;

    // Right after the panel is shown, and as it hides.
    void Start();
    void Stop();
    // The panel moved while shown: the hole follows it.
    void PanelMoved();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TryGrab();
    void Release();
    void ShowShields();
    void Press();

    QWidget& panel_;
    bool xwayland_;
    bool watching_ = false;
    bool grabbed_ = false;
    int grabAttemptsLeft_ = 0;
    QTimer grabRetry_;
    std::vector<std::unique_ptr<QWidget>> shields_;
};

}  // namespace lumeno::linux_ui
