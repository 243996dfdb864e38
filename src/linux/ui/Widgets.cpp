/*
 * Sets up and paints small controls on top of Qt's own widgets. The button paints itself from two
 * states: a hover flag that its enter and leave events set, and the pressed state that Qt keeps.
 * The labels leave painting to QLabel and fix their look in the constructor; the picture just
 * paints its icon at a fixed size.
 */
#include "ui/Widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumeno::linux_ui {

QFont UiFont(int pixelSize) {
    QFont font(QStringLiteral("Segoe UI"));
    // Metrics close to Segoe UI first, then whatever sans the system has.
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

FlatButton::FlatButton(QWidget* parent, QIcon normal, QIcon pressed, int glyphSize,
                       const char* toolTip)
    : QAbstractButton(parent),
      normal_(std::move(normal)),
      pressed_(std::move(pressed)),
      glyphSize_(glyphSize) {
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QString::fromLatin1(toolTip));
    setAttribute(Qt::WA_Hover, true);
}

void FlatButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown() && isEnabled();
    if (isEnabled() && (hovered_ || down)) {
        // The flat button's frame appears under the pointer: raised, or sunken while pressed.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(down ? QColor(160, 160, 160) : QColor(255, 255, 255));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, this pair covers the corners both pairs share, so top right and bottom
        // left take its colour.
        painter.setPen(down ? QColor(255, 255, 255) : QColor(160, 160, 160));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    const QIcon& glyph = down && !pressed_.isNull() ? pressed_ : normal_;
    // Integer division leaves an odd spare pixel at the right and bottom: a 16 pixel glyph in a
    // width of 23 starts at 3, with 4 left over.
    QRect target((width() - glyphSize_) / 2, (height() - glyphSize_) / 2, glyphSize_, glyphSize_);
    if (down) {
        target.translate(1, 1);
    }
    glyph.paint(&painter, target);
}

TextLabel::TextLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment) : QLabel(parent) {
    setFont(font);
    setAlignment(alignment);
    setWordWrap(false);
}

void TextLabel::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
}

LinkText::LinkText(QWidget* parent, const QFont& font, const QColor& colour) : QLabel(parent) {
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // A copy with one role changed, so the other colours stay as inherited.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

// Qt sends the release to the widget that got the press, wherever the pointer is by then; the
// position check lets the user drag off the link to cancel.
void LinkText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

IconPicture::IconPicture(QWidget* parent, QIcon icon, int size)
    : QWidget(parent), icon_(std::move(icon)), size_(size) {}

void IconPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(&painter, QRect(0, 0, size_, size_), Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace lumeno::linux_ui
