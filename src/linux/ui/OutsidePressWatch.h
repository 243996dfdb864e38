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
// dismisses the panel goes no further, as with a menu, nor does its release (some hosts act on
// a release alone), and neither does the second press of a double click there: a double click
// on a host's icon would otherwise hide the panel and then open the host's menu or the panel
// again. On X no grab that outlives the panel stops the pointer for the GUI thread
// (X11SecondPress), and the wheel is never taken once the panel is hidden.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/X11SecondPress.h"

namespace lumeno::linux_ui {

class OutsidePressWatch final : public QObject, public QAbstractNativeEventFilter {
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
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void Grab(QWidget& window);
    void TryGrab();
    void Release();
    // X: the release of the press that hid the panel comes to the program, not to the window
    // under the pointer.
    void HoldRelease();
    void EndHold();
    void ShowShields();
    // A press on a shield, or one the grab brought.
    void Caught(QPoint global, Qt::MouseButton button);
    // After a dismissing press: the next press at the same place, within the double-click
    // time, is taken as well.
    void Linger();
    void EndLinger();
    void DropWindows();

    QWidget& panel_;
    bool xwayland_;
    bool watching_ = false;
    bool lingering_ = false;
    bool dismissedByPress_ = false;
    QPoint lastPress_;
    Qt::MouseButton lastButton_ = Qt::NoButton;
    QWidget* grabWindow_ = nullptr;  // the window the grab is for
    bool grabbed_ = false;
    bool holdingRelease_ = false;
    int grabAttemptsLeft_ = 0;
    QTimer grabRetry_;
    QTimer lingerEnd_;
    std::vector<std::unique_ptr<QWidget>> shields_;
    X11SecondPress secondPress_;
};

}  // namespace lumeno::linux_ui
