#pragma once

// The panel's and the About window's controls as Qt widgets behind the core's control seams.

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <functional>

#include "ui/Controls.h"

namespace lumeno::linux_ui {

// A font of the given character height in pixels: Segoe UI, or the system's sans where it is
// absent.
QFont UiFont(int pixelSize);

// A flat speed button: no frame until the pointer is over it, never takes the focus; a disabled
// one draws its normal glyph and ignores the pointer.
class FlatButton final : public QAbstractButton, public Button {
  public:
    FlatButton(QWidget* parent, QIcon normal, QIcon pressed, int glyphSize, const char* toolTip);

    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    bool Enabled() const override { return isEnabled(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QIcon normal_;
    QIcon pressed_;
    int glyphSize_;
    bool hovered_ = false;
};

class TextLabel final : public QLabel, public Label {
  public:
    TextLabel(QWidget* parent, const QFont& font, Qt::Alignment alignment);
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override { return text().toStdString(); }
};

// A label drawn as a link: hand cursor, its hint as tooltip, clicks reported.
class LinkText final : public QLabel, public LinkLabel {
  public:
    LinkText(QWidget* parent, const QFont& font, const QColor& colour);

    std::function<void()> onClick;

    void SetCaption(const std::string& caption) override {
        setText(QString::fromStdString(caption));
    }
    std::string Caption() const override { return text().toStdString(); }
    void SetHint(const std::string& hint) override { setToolTip(QString::fromStdString(hint)); }
    std::string Hint() const override { return toolTip().toStdString(); }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A picture drawn at its own size at the box's top left: neither stretched nor centred.
class IconPicture final : public QWidget {
  public:
    IconPicture(QWidget* parent, QIcon icon, int size);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    int size_;
};

}  // namespace lumeno::linux_ui
