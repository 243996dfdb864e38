/*
 * Turns Qt input into calls on the TrackBar model and paints the track and thumb from the
 * rectangles the model gives. Key, wheel and mouse handlers go through Run, which makes the call
 * under guard_ and then lets Sync decide whether to repaint. Focus changes go straight to the
 * model and repaint regardless. The model is held by reference and must outlive the widget's use
 * of it.
 */
#include "ui/TrackBarWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

namespace lumeno::linux_ui {

namespace {

constexpr int kWheelNotch = 120;

SliderKey KeyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return SliderKey::Left;
        case Qt::Key_Up:
            return SliderKey::Up;
        case Qt::Key_Right:
            return SliderKey::Right;
        case Qt::Key_Down:
            return SliderKey::Down;
        case Qt::Key_PageUp:
            return SliderKey::PageUp;
        case Qt::Key_PageDown:
            return SliderKey::PageDown;
        case Qt::Key_Home:
            return SliderKey::Home;
        case Qt::Key_End:
            return SliderKey::End;
        default:
            return SliderKey::Other;
    }
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// The right and bottom edges are exclusive, so the size is a plain difference: left 10 and right
// 21 give a width of 11, covering pixels 10 to 20.
QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

TrackBarWidget::TrackBarWidget(QWidget* parent, TrackBar& model,
                               std::function<void(const std::function<void()>&)> guard)
    : QWidget(parent), model_(model), guard_(std::move(guard)) {
    setFocusPolicy(Qt::StrongFocus);
    RepeatTiming timing;
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // The rate is in repeats per second: 30 becomes 1000 / 30 = 33 ms. With a rate of zero the
    // division is skipped and RepeatTiming keeps its default.
    if (rate > 0) {
        timing.intervalMs = static_cast<std::uint32_t>(1000 / rate);
    }
    model_.SetRepeatTiming(timing);
}

void TrackBarWidget::Run(const std::function<void()>& action) {
    guard_(action);
    Sync();
}

void TrackBarWidget::Sync() {
    // A drag repaints even at an unchanged position. update() only queues a paint, so several
    // calls before the next one merge.
    if (paintedPosition_ != model_.Position() || model_.Dragging()) {
        update();
    }
}

void TrackBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Recorded here rather than in Sync, so that repaints Qt asks for itself also count as showing
    // the current position.
    paintedPosition_ = model_.Position();

    // The track: a sunken groove.
    const QRect track = ToQRect(model_.TrackRect()).adjusted(0, 0, -1, -1);
    painter.fillRect(track, QColor(231, 234, 234));
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(track.topLeft(), track.topRight());
    painter.drawLine(track.topLeft(), track.bottomLeft());
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(track.bottomLeft(), track.bottomRight());
    painter.drawLine(track.topRight(), track.bottomRight());

    // The box thumb: a line border while the slider has the focus, sunken otherwise.
    const QRect thumb = ToQRect(model_.ThumbRect()).adjusted(0, 0, -1, -1);
    painter.fillRect(thumb, QColor(240, 240, 240));
    if (hasFocus()) {
        painter.setPen(Qt::black);
        painter.drawRect(thumb);
    } else {
        painter.setPen(QColor(160, 160, 160));
        painter.drawLine(thumb.topLeft(), thumb.topRight());
        painter.drawLine(thumb.topLeft(), thumb.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(thumb.bottomLeft(), thumb.bottomRight());
        painter.drawLine(thumb.topRight(), thumb.bottomRight());
    }
}

void TrackBarWidget::keyPressEvent(QKeyEvent* event) {
    // A modifier pressed alone would otherwise reach the model as SliderKey::Other; it matters
    // only through the shift state of the key that follows.
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    ShiftState shift;
    shift.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    shift.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    shift.alt = event->modifiers().testFlag(Qt::AltModifier);
    bool consumed = false;
    // The lambda writes a local by reference, so guard_ must run it before returning. If the model
    // call does not finish, consumed stays false and the key goes on to QWidget.
    Run([&] { consumed = model_.KeyDown(KeyOf(event->key()), shift); });
    if (!consumed) {
        QWidget::keyPressEvent(event);  // handled as by any other control
    }
}

void TrackBarWidget::wheelEvent(QWheelEvent* event) {
    // Turning away from the user (positive delta) lowers the position.
    wheelRemainder_ += event->angleDelta().y();
    // Fine-grained wheels send less than a notch at a time, so the rest is carried over: three
    // turns of 50 make 150, giving one notch and leaving 30. Division truncates towards zero, so
    // -150 likewise gives -1 and leaves -30.
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    if (notches != 0) {
        Run([&] { model_.Wheel(-notches, QApplication::wheelScrollLines()); });
    }
    // Accepted even when no full notch has built up, so the turn does not pass to the parent
    // widget.
    event->accept();
}

void TrackBarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    Run([&] { model_.MouseDown({p.x(), p.y()}); });
}

// Mouse tracking is left off, so Qt sends moves here only while a button is held.
void TrackBarWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Run([&] { model_.MouseMove({p.x(), p.y()}); });
}

void TrackBarWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button during a left-button drag must not end it.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint p = event->position().toPoint();
    Run([&] { model_.MouseUp({p.x(), p.y()}); });
}

void TrackBarWidget::focusInEvent(QFocusEvent* event) {
    model_.SetFocused(true);
    // Sync compares only position and dragging, so it would miss a focus change, yet the thumb's
    // border depends on it.
    update();
    QWidget::focusInEvent(event);
}

void TrackBarWidget::focusOutEvent(QFocusEvent* event) {
    model_.SetFocused(false);
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace lumeno::linux_ui
