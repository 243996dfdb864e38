/*
 * Builds the panel window and paints its background from the stored PanelLayout. SetLayout keeps
 * the layout and fixes the window size from it, and paintEvent later reads the same copy, so size
 * and painted strips agree. Escape and a press reported by the outside watch both end in
 * Dismissed, which only calls onDismissed: hiding the window is left to that handler.
 */
#include "ui/PanelWindow.h"

#include <QPainter>
#include <QShortcut>

namespace lumeno::linux_ui {

namespace {

const QColor kSeparator(221, 224, 226);
const QColor kBottomColour(241, 245, 251);
const QColor kShadow[4] = {{204, 217, 234}, {217, 227, 240}, {232, 238, 247}, {237, 242, 249}};
const QColor kFrameLine(130, 135, 144);

}  // namespace

QtPanelWindow::QtPanelWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setWindowTitle(QStringLiteral("Lumeno Tray"));
    // Closing this window must not count as the last window closing, which would end the event
    // loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    SetLayout(LayoutForDisplays(1));
    move(464, 182);  // where the panel stands until its first placement
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // Before the slider, which takes every other key as a request to write the level again.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated,
                     [this] { Dismissed(); });
    outside_.onPress = [this] { Dismissed(); };
}

void QtPanelWindow::Dismissed() {
    if (onDismissed) {
        onDismissed();
    }
}

void QtPanelWindow::moveEvent(QMoveEvent* event) {
    outside_.PanelMoved();
    QWidget::moveEvent(event);
}

void QtPanelWindow::hideEvent(QHideEvent* event) {
    // Covers hides that do not come through Hide(); after Hide() this is a second Stop.
    outside_.Stop();
    QWidget::hideEvent(event);
}

void QtPanelWindow::SetLayout(const PanelLayout& layout) {
    layout_ = layout;
    // The frame lies on both sides: a client width of 200 makes a window 204 wide.
    setFixedSize(layout.client.width + 2 * kPanelFrame, layout.client.height + 2 * kPanelFrame);
    update();
}

void QtPanelWindow::BringToForeground() {
    raise();
    activateWindow();
}

void QtPanelWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(ClientOrigin());
    const int width = layout_.client.width;
    for (const std::int32_t top : layout_.separators) {
        painter.fillRect(0, top, width, 1, kSeparator);
    }
    for (int row = 0; row < 4; ++row) {
        painter.fillRect(0, layout_.shadowTop + row, width, 1, kShadow[row]);
    }
    painter.fillRect(0, layout_.bottomTop, width, layout_.client.height - layout_.bottomTop,
                     kBottomColour);
    // The frame goes in window coordinates, outside the client area. A one-pixel pen draws a
    // rectangle one pixel wider than its size, so at width 204 the unadjusted right edge would
    // fall on x 204, just outside.
    painter.resetTransform();
    painter.setPen(kFrameLine);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lumeno::linux_ui
