// A Qt style plugin that lets a test read what the program's windows say. X11 shows a window's
// title but not the texts drawn in it, so this style (Fusion underneath, so nothing looks
// different) watches every top-level widget being shown and appends one line about it to the
// file named by LUMENO_E2E_PROBE:
//
//   show|CLASS|TITLE|FIELD|FIELD...
//
// Fields: a message box gives icon=N, text=... and buttons=...; a menu gives each item as its
// text with [default] [bold] [checkable] [checked] [disabled] marks, "-" for a separator; any
// other window gives label=... for each of its labels in reading order (top to bottom, then left
// to right: the order of the panel's bands as shown, whichever band was made first), marked
// [clipped] when its text does not show whole and [overlaps] when it runs into another label's
// text.
//
// Windows change after they are shown, so a test can also ask for the state of every visible
// window: appending to the file LUMENO_E2E_PROBE.ask makes the probe write one such line per
// visible window, with "state" in place of "show", followed by "asked|N" with the number of
// lines the ask file had.
//
// Loaded with QT_PLUGIN_PATH (holding styles/) and QT_STYLE_OVERRIDE=lumeno-e2e-probe.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>
#include <algorithm>

namespace {

QString Flat(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('|'), QLatin1String("\\x7c"));
    return text;
}

QStringList MenuFields(const QMenu& menu) {
    QStringList fields;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            fields << QStringLiteral("-");
            continue;
        }
        QString field = Flat(action->text());
        if (menu.defaultAction() == action)
            field += QStringLiteral("[default]");
        if (action->font().bold())
            field += QStringLiteral("[bold]");
        if (action->isCheckable())
            field += QStringLiteral("[checkable]");
        if (action->isChecked())
            field += QStringLiteral("[checked]");
        if (!action->isEnabled())
            field += QStringLiteral("[disabled]");
        fields << field;
    }
    return fields;
}

QStringList MessageBoxFields(const QMessageBox& box) {
    QStringList buttons;
    for (const QAbstractButton* button : box.buttons()) {
        buttons << Flat(button->text());
    }
    return {QStringLiteral("icon=%1").arg(static_cast<int>(box.icon())),
            QStringLiteral("text=") + Flat(box.text()),
            QStringLiteral("buttons=") + buttons.join(QLatin1Char(','))};
}

// Where a one-line plain label draws its text, in the window's coordinates.
QRect DrawnText(const QLabel& label, const QWidget& window) {
    const QFontMetrics metrics = label.fontMetrics();
    const QRect text = QStyle::alignedRect(
        label.layoutDirection(), label.alignment(),
        QSize(metrics.horizontalAdvance(label.text()), metrics.height()), label.contentsRect());
    return QRect(label.mapTo(&window, text.topLeft()), text.size());
}

// A label's text, marked [clipped] when it does not show whole (beyond its box or the
// window) and [overlaps] when it runs into another label's text.
QString LabelField(const QLabel& label, const QWidget& window, const QList<const QLabel*>& labels) {
    QString field = QStringLiteral("label=") + Flat(label.text());
    if (label.textFormat() == Qt::RichText || label.wordWrap() || label.text().contains('\n')) {
        return field;
    }
    const QRect drawn = DrawnText(label, window);
    const QRect box(label.mapTo(&window, label.contentsRect().topLeft()),
                    label.contentsRect().size());
    if (!box.contains(drawn) || !window.rect().contains(drawn)) {
        field += QStringLiteral("[clipped]");
    }
    for (const QLabel* other : labels) {
        if (other != &label && DrawnText(*other, window).intersects(drawn)) {
            field += QStringLiteral("[overlaps]");
            break;
        }
    }
    return field;
}

QStringList LabelFields(const QWidget& window) {
    QStringList fields;
    if (const auto* self = qobject_cast<const QLabel*>(&window)) {
        fields << QStringLiteral("label=") + Flat(self->text());
    }
    QList<const QLabel*> shown;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->isVisibleTo(&window)) {
            shown << label;
        }
    }
    QList<const QLabel*> labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            labels << label;
        }
    }
    const auto at = [&window](const QLabel* label) { return label->mapTo(&window, QPoint()); };
    std::stable_sort(labels.begin(), labels.end(), [&at](const QLabel* a, const QLabel* b) {
        return at(a).y() != at(b).y() ? at(a).y() < at(b).y() : at(a).x() < at(b).x();
    });
    for (const QLabel* label : labels) {
        fields << LabelField(*label, window, shown);
    }
    return fields;
}

class ProbeStyle final : public QProxyStyle {
  public:
    ProbeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
        QCoreApplication::instance()->installEventFilter(this);
        const QString ask = qEnvironmentVariable("LUMENO_E2E_PROBE") + QStringLiteral(".ask");
        if (QFile::exists(ask) && watcher_.addPath(ask)) {
            QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
                             [ask] { Answer(ask); });
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                Record(*widget);
            }
        }
        return QProxyStyle::eventFilter(watched, event);
    }

  private:
    static void Answer(const QString& ask) {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                Record(*window, QStringLiteral("state"));
            }
        }
        QFile asked(ask);
        int count = 0;
        if (asked.open(QIODevice::ReadOnly)) {
            count = static_cast<int>(asked.readAll().count('\n'));
        }
        Write(QStringLiteral("asked|%1").arg(count));
    }

    static void Write(const QString& line) {
        QFile file(qEnvironmentVariable("LUMENO_E2E_PROBE"));
        if (file.open(QIODevice::Append)) {
            file.write(line.toUtf8() + '\n');
        }
    }

    static void Record(const QWidget& window, const QString& kind = QStringLiteral("show")) {
        QStringList fields{kind, QString::fromLatin1(window.metaObject()->className()),
                           Flat(window.windowTitle())};
        if (const auto* box = qobject_cast<const QMessageBox*>(&window)) {
            fields << MessageBoxFields(*box);
        } else if (const auto* menu = qobject_cast<const QMenu*>(&window)) {
            fields << MenuFields(*menu);
        } else {
            fields << LabelFields(window);
        }
        Write(fields.join(QLatin1Char('|')));
    }

    QFileSystemWatcher watcher_;
};

}  // namespace

class WindowProbePlugin final : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "WindowProbe.json")

  public:
    QStyle* create(const QString& key) override {
        return key.compare(QStringLiteral("lumeno-e2e-probe"), Qt::CaseInsensitive) == 0
                   ? new ProbeStyle
                   : nullptr;
    }
};

#include "WindowProbe.moc"
