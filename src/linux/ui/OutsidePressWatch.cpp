#include "ui/OutsidePressWatch.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <cstring>

namespace lumeno::linux_ui {

namespace {

// A grab fails while the window manager has not yet mapped the panel, or while another program
// still holds a grab of its own (a menu of the desktop's closing): two seconds cover both.
constexpr int kGrabAttempts = 80;
constexpr int kBetweenGrabAttemptsMs = 25;

xcb_connection_t* QtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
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

// A transparent window over one screen that reports presses on it. Override-redirect: no
// window manager frames, focuses or lists it.
class Shield final : public QWidget {
  public:
    explicit Shield(std::function<void()> onPress)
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
    void mousePressEvent(QMouseEvent*) override { onPress_(); }

  private:
    std::function<void()> onPress_;
};

}  // namespace

OutsidePressWatch::OutsidePressWatch(QWidget& panel)
    : panel_(panel), xwayland_(UnderXwayland(QtConnection())) {
    grabRetry_.setInterval(kBetweenGrabAttemptsMs);
    QObject::connect(&grabRetry_, &QTimer::timeout, this, [this] { TryGrab(); });
    panel_.installEventFilter(this);
}

OutsidePressWatch::~OutsidePressWatch() {
    Stop();
}

void OutsidePressWatch::Start() {
    if (watching_) {
        return;
    }
    watching_ = true;
    if (xwayland_) {
        ShowShields();
        return;
    }
    grabAttemptsLeft_ = kGrabAttempts;
    TryGrab();
}

void OutsidePressWatch::Stop() {
    watching_ = false;
    grabRetry_.stop();
    Release();
    // Later: the press that ends the watch may still be in a shield's hands.
    for (std::unique_ptr<QWidget>& shield : shields_) {
        shield->hide();
        shield.release()->deleteLater();
    }
    shields_.clear();
}

void OutsidePressWatch::TryGrab() {
    xcb_connection_t* connection = QtConnection();
    if (!watching_ || grabbed_ || connection == nullptr || !panel_.isVisible()) {
        grabRetry_.stop();
        return;
    }
    // Owner events: the program's own windows keep their presses; the rest come to the panel.
    // Motion comes too, so that a drag begun on the slider follows the pointer beyond the panel.
    constexpr std::uint16_t kMask =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, static_cast<xcb_window_t>(panel_.winId()), kMask,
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
    if (!grabbed_) {
        return;
    }
    grabbed_ = false;
    if (xcb_connection_t* connection = QtConnection()) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

void OutsidePressWatch::ShowShields() {
    for (QScreen* screen : QGuiApplication::screens()) {
        auto shield = std::make_unique<Shield>([this] { Press(); });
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
    if (watched == &panel_ && event->type() == QEvent::MouseButtonPress && grabbed_) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!panel_.rect().contains(press->position().toPoint())) {
            Press();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OutsidePressWatch::Press() {
    if (watching_ && onPress) {
        onPress();
    }
}

}  // namespace lumeno::linux_ui
