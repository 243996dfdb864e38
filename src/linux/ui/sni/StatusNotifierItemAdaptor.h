/*
 * Translates between D-Bus and the item: property reads return at once from the item's state or
 * from constants, and method calls become queued calls of the item's handlers. Reads that go
 * through Read also tell the item that a host is looking, which it reports once per burst. The
 * adaptor holds no state but the pointer to its item. In the other direction the item emits the
 * adaptor's signals to make hosts read again.
 */
#pragma once

// org.kde.StatusNotifierItem on the bus for a StatusNotifierItem: the properties hosts read and
// the requests they make, each relayed to the item after the reply.

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>

#include "ui/sni/StatusNotifierItem.h"

namespace lumeno::linux_ui {

// The interface is described twice: the introspection text is what a host is told, while the
// Q_PROPERTY lines, slots and signals are what Qt serves. A change to a name or type has to be
// made in both. For example, IconPixmap is a(iiay) in the text and a list of SniIconPixmap below.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.kde.StatusNotifierItem\">"
                "<property name=\"Category\" type=\"s\" access=\"read\"/>"
                "<property name=\"Id\" type=\"s\" access=\"read\"/>"
                "<property name=\"Title\" type=\"s\" access=\"read\"/>"
                "<property name=\"Status\" type=\"s\" access=\"read\"/>"
                "<property name=\"WindowId\" type=\"i\" access=\"read\"/>"
                "<property name=\"IconThemePath\" type=\"s\" access=\"read\"/>"
                "<property name=\"IconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>"
                "<property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
                "<property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>"
                "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
                "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
                "<property name=\"Menu\" type=\"o\" access=\"read\"/>"
                "<method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
                "<method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
                "<method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
                "<method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>"
                "<signal name=\"NewTitle\"/><signal name=\"NewIcon\"/>"
                "<signal name=\"NewAttentionIcon\"/><signal name=\"NewOverlayIcon\"/>"
                "<signal name=\"NewToolTip\"/>"
                "<signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>"
                "</interface>")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ Empty)
    // No theme name: a host given one draws whatever its theme has under that name (the
    // application icon once the package is installed, nothing at all on lxqt-panel before) and
    // never looks at the pixmaps, which are the tray's own sun.
    Q_PROPERTY(QString IconName READ Empty)
    Q_PROPERTY(QList<lumeno::linux_ui::SniIconPixmap> IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ Empty)
    Q_PROPERTY(QList<lumeno::linux_ui::SniIconPixmap> OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ Empty)
    Q_PROPERTY(QList<lumeno::linux_ui::SniIconPixmap> AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ Empty)
    Q_PROPERTY(lumeno::linux_ui::SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)

  public:
    // The item becomes the QObject parent, which is how Qt finds the adaptor when the item is
    // registered with ExportAdaptors, and which also deletes it.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item)
        : QDBusAbstractAdaptor(item), item_(item) {}

    // What a host reads to show the item tells the item that one does.
    QString Category() const { return Read(QStringLiteral("Hardware")); }
    QString Id() const { return Read(QStringLiteral("lumeno-tray")); }
    QString Title() const { return Read(QStringLiteral("Lumeno Tray")); }
    QString Status() const { return Read(QStringLiteral("Active")); }
    // Returned without Read, so a host asking for this alone does not count as reading the item.
    int WindowId() const { return 0; }
    // Shared by the five text properties that have nothing to offer. Like NoPixmaps, it leaves the
    // item unreported.
    QString Empty() const { return {}; }
    SniIconPixmaps IconPixmap() const { return Read(item_->Pixmaps()); }
    SniIconPixmaps NoPixmaps() const { return {}; }
    SniToolTip ToolTip() const { return Read(item_->ToolTip()); }
    // Activation is the panel; the menu comes with the other button.
    bool ItemIsMenu() const { return Read(false); }
    // The path must be the one StatusNotifierIcon exports the menu at, hence the shared constant.
    QDBusObjectPath Menu() const { return Read(QDBusObjectPath(QString::fromLatin1(kMenuPath))); }

  public Q_SLOTS:
    void ContextMenu(int x, int y) { Relay(item_->onContextMenu, x, y); }
    void Activate(int x, int y) { Relay(item_->onActivate, x, y); }
    void SecondaryActivate(int x, int y) { Relay(item_->onSecondaryActivate, x, y); }
    // Does not use Relay, because the handler needs the caller's process name as well as the wheel
    // data.
    void Scroll(int delta, const QString& orientation) {
        // Asked for before queueing: the call context exists only while this slot runs, and
        // CallerProcess would return an empty name from inside the queued action.
        const QString host = item_->CallerProcess();
        // "Vertical" and "vertical" both give true; any other text, an empty one included, is
        // taken as horizontal.
        const bool vertical =
            orientation.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0;
        item_->Later([item = item_, delta, vertical, host] {
            if (item->onScroll) {
                item->onScroll(delta, vertical, host);
            }
        });
    }

  Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    // Emitted by StatusNotifierItem::SetToolTip when the text has really changed.
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    // The value is already computed when the report is made, and the report itself is queued, so
    // nothing the item's owner does in response can alter or delay this reply.
    template <typename Value>
    Value Read(Value value) const {
        item_->PropertyRead();
        return value;
    }

    // Queues the call of one of the item's handlers with the point the host gave.
    void Relay(const std::function<void(QPoint)>& handler, int x, int y) {
        // The address is kept instead of a copy, so the handler that counts is the one set when
        // the action runs; an empty one is skipped then. The handler must therefore be a member of
        // the item, which lives as long as the queued action can run, and not a temporary.
        const std::function<void(QPoint)>* target = &handler;
        item_->Later([target, x, y] {
            if (*target) {
                (*target)(QPoint(x, y));
            }
        });
    }

    // Not owned; the item is this adaptor's parent.
    StatusNotifierItem* item_;
};

}  // namespace lumeno::linux_ui
