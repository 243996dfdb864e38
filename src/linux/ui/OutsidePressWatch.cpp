#include "ui/OutsidePressWatch.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ui/ScreenPixels.h"

namespace lumeno::linux_ui {

namespace {

// A grab fails while the window manager has not yet mapped the panel, or while another program
// still holds a grab of its own (a menu of the desktop's closing): two seconds cover both.
constexpr int kGrabAttempts = 80;
constexpr int kBetweenGrabAttemptsMs = 25;
// How far from the dismissing press the second press of a double click may land.
constexpr int kDoubleClickReach = 16;
constexpr std::uint16_t kButtonsDown = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                       XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::uint16_t ButtonMask(std::uint8_t button) {
    return button >= 1 && button <= 5
               ? static_cast<std::uint16_t>(XCB_BUTTON_MASK_1 << (button - 1))
               : 0;
}

// X's number of the button; 0 for none that a grab takes.
std::uint8_t XButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::MiddleButton:
            return 2;
        case Qt::RightButton:
            return 3;
        default:
            return 0;
    }
}

// Xwayland from 23.1 on announces itself with an extension; every Xwayland names its outputs
// XWAYLAND0, XWAYLAND1, ...
bool UnderXwayland(xcb_connection_t* connection) {
    constexpr const char* kName = "XWAYLAND";
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->name().startsWith(QLatin1String(kName))) {
            return true;
        }
    }
    if (connection == nullptr) {
        return false;
    }
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection,
        xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(kName)), kName),
        nullptr);
    const bool present = reply != nullptr && reply->present != 0;
    std::free(reply);
    return present;
}

// A transparent window that reports presses on it. Override-redirect: no window manager
// frames, focuses or lists it.
class Shield final : public QWidget {
  public:
    explicit Shield(std::function<void(QPoint, Qt::MouseButton)> onPress)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                               Qt::WindowDoesNotAcceptFocus),
          onPress_(std::move(onPress)) {
        setWindowTitle(QStringLiteral("Lumeno Tray outside the panel"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_QuitOnClose, false);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    void mousePressEvent(QMouseEvent* event) override {
        onPress_(event->globalPosition().toPoint(), event->button());
    }

  private:
    std::function<void(QPoint, Qt::MouseButton)> onPress_;
};

// Later: the press that ends a window's use may still be in its hands.
void Drop(std::unique_ptr<QWidget>& window) {
    if (window) {
        window->hide();
        window.release()->deleteLater();
    }
}

}  // namespace

OutsidePressWatch::OutsidePressWatch(QWidget& panel)
    : panel_(panel), xwayland_(UnderXwayland(QtConnection())) {
    grabRetry_.setInterval(kBetweenGrabAttemptsMs);
    QObject::connect(&grabRetry_, &QTimer::timeout, this, [this] { TryGrab(); });
    lingerEnd_.setSingleShot(true);
    QObject::connect(&lingerEnd_, &QTimer::timeout, this, [this] { EndLinger(); });
    panel_.installEventFilter(this);
}

OutsidePressWatch::~OutsidePressWatch() {
    watching_ = false;
    EndLinger();
    EndHold();
}

void OutsidePressWatch::Start() {
    if (watching_) {
        return;
    }
    EndLinger();
    watching_ = true;
    dismissedByPress_ = false;
    if (xwayland_) {
        ShowShields();
    } else {
        Grab(panel_);
    }
}

void OutsidePressWatch::Stop() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    if (std::exchange(dismissedByPress_, false)) {
        Linger();
    } else {
        EndLinger();
    }
}

void OutsidePressWatch::Grab(QWidget& window) {
    Release();
    grabWindow_ = &window;
    grabAttemptsLeft_ = kGrabAttempts;
    TryGrab();
}

void OutsidePressWatch::TryGrab() {
    xcb_connection_t* connection = QtConnection();
    if (grabbed_ || grabWindow_ == nullptr || connection == nullptr || !grabWindow_->isVisible()) {
        grabRetry_.stop();
        return;
    }
    // Owner events, so that the program's own windows keep their presses and the rest come to
    // the grab's window; motion too, so that a drag begun on the slider follows the pointer
    // beyond the panel. Asynchronous: the pointer never waits for this program.
    const std::uint16_t mask =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, static_cast<xcb_window_t>(grabWindow_->winId()), mask,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    grabbed_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (grabbed_ || --grabAttemptsLeft_ <= 0) {
        grabRetry_.stop();
    } else if (!grabRetry_.isActive()) {
        grabRetry_.start();
    }
}

void OutsidePressWatch::Release() {
    grabRetry_.stop();
    grabWindow_ = nullptr;
    if (!std::exchange(grabbed_, false)) {
        return;
    }
    if (xcb_connection_t* connection = QtConnection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

void OutsidePressWatch::HoldRelease() {
    grabRetry_.stop();
    grabWindow_ = nullptr;
    const bool panelGrabbed = std::exchange(grabbed_, false);
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) {
        return;
    }
    // Taking the grab over from the panel's (the same client's) leaves no moment in between for
    // the release to reach the window under the pointer. Asynchronous, and only releases.
    const xcb_window_t root = RootWindow(connection);
    xcb_grab_pointer_reply_t* grab = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_RELEASE, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    holdingRelease_ = grab != nullptr && grab->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(grab);
    if (!holdingRelease_) {
        if (panelGrabbed) {
            xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
            xcb_flush(connection);
        }
        return;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A release the server handled before the grab went to the panel's grab.
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    const bool buttonDown = pointer != nullptr && (pointer->mask & kButtonsDown) != 0;
    std::free(pointer);
    if (!buttonDown) {
        EndHold();
    }
}

void OutsidePressWatch::EndHold() {
    if (!std::exchange(holdingRelease_, false)) {
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
    if (xcb_connection_t* connection = QtConnection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

bool OutsidePressWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!holdingRelease_ || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_BUTTON_RELEASE) {
        const auto* release = reinterpret_cast<const xcb_button_release_event_t*>(event);
        // The state is the one before this release.
        if ((release->state & kButtonsDown & ~ButtonMask(release->detail)) == 0) {
            EndHold();
        }
    }
    return false;
}

void OutsidePressWatch::ShowShields() {
    for (QScreen* screen : QGuiApplication::screens()) {
        auto shield = std::make_unique<Shield>(
            [this](QPoint global, Qt::MouseButton button) { Caught(global, button); });
        shield->setGeometry(screen->geometry());
        shields_.push_back(std::move(shield));
    }
    PanelMoved();
    for (const std::unique_ptr<QWidget>& shield : shields_) {
        shield->show();
    }
    // Over the shields, where they overlap it.
    panel_.raise();
}

void OutsidePressWatch::PanelMoved() {
    if (!watching_) {
        return;
    }
    for (const std::unique_ptr<QWidget>& shield : shields_) {
        QRegion outside(shield->rect());
        outside -= QRect(shield->mapFromGlobal(panel_.frameGeometry().topLeft()),
                         panel_.frameGeometry().size());
        shield->setMask(outside);
    }
}

bool OutsidePressWatch::eventFilter(QObject* watched, QEvent* event) {
    // While grabbed, a press anywhere else on the screen comes to the panel itself, at a
    // point outside it.
    if (watched == &panel_ && event->type() == QEvent::MouseButtonPress && grabbed_ &&
        grabWindow_ == &panel_) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!panel_.rect().contains(press->position().toPoint())) {
            Caught(press->globalPosition().toPoint(), press->button());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OutsidePressWatch::Caught(QPoint global, Qt::MouseButton button) {
    if (lingering_) {
        // Xwayland: a press on the small shield around the dismissing press, taken.
        EndLinger();
        return;
    }
    if (!watching_) {
        return;
    }
    dismissedByPress_ = true;
    lastPress_ = global;
    lastButton_ = button;
    if (onPress) {
        onPress();
    }
}

void OutsidePressWatch::Linger() {
    lingering_ = true;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const QRect reach(lastPress_ - QPoint(kDoubleClickReach, kDoubleClickReach),
                      QSize(2 * kDoubleClickReach, 2 * kDoubleClickReach));
    if (xwayland_) {
        // A small shield around the press: a press anywhere else goes where it lands.
        DropWindows();
        auto shield = std::make_unique<Shield>(
            [this](QPoint global, Qt::MouseButton button) { Caught(global, button); });
        shield->setGeometry(reach);
        shield->show();
        shields_.push_back(std::move(shield));
    } else if (QtConnection() != nullptr) {
        // Only the same button makes a double click: a right press there opens a menu. The
        // watch is in place before the panel's grab ends.
        const Point at = ToPixels({lastPress_.x(), lastPress_.y()});
        secondPress_.Watch(at, XButton(lastButton_),
                           qRound(2 * kDoubleClickReach * panel_.devicePixelRatioF()),
                           std::chrono::milliseconds(interval));
        HoldRelease();
    }
    lingerEnd_.start(interval);
}

void OutsidePressWatch::EndLinger() {
    lingering_ = false;
    lingerEnd_.stop();
    secondPress_.Stop();
    EndHold();
    DropWindows();
}

void OutsidePressWatch::DropWindows() {
    Release();
    for (std::unique_ptr<QWidget>& shield : shields_) {
        Drop(shield);
    }
    shields_.clear();
}

}  // namespace lumeno::linux_ui
