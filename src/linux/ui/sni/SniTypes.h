#pragma once

// The D-Bus types of org.kde.StatusNotifierItem and com.canonical.dbusmenu, with their
// marshalling: icon pixmaps, the tooltip, menu items with their properties, menu events.

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace lumeno::linux_ui {

// (iiay): width, height, ARGB32 pixels in network byte order.
struct SniIconPixmap {
    qint32 width = 0;
    qint32 height = 0;
    QByteArray argb;
};
using SniIconPixmaps = QList<SniIconPixmap>;

// (sa(iiay)ss): icon name, icon pixmaps, title, description.
struct SniToolTip {
    QString iconName;
    SniIconPixmaps pixmaps;
    QString title;
    QString description;
};

// (ia{sv}av): an item, its properties, its children as variants of the same type.
struct DBusMenuLayoutItem {
    qint32 id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

// (ia{sv})
struct DBusMenuItemProperties {
    qint32 id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// (ias)
struct DBusMenuItemKeys {
    qint32 id = 0;
    QStringList names;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

// (isvu): item, event ("clicked", "opened", ...), data, timestamp.
struct DBusMenuEvent {
    qint32 id = 0;
    QString eventId;
    QDBusVariant data;
    quint32 timestamp = 0;
};
using DBusMenuEvents = QList<DBusMenuEvent>;

// Each size the icon has, as hosts read them.
SniIconPixmaps ToSniPixmaps(const QIcon& icon);

// Makes the types known to QtDBus; call before an object using them is registered.
void RegisterSniTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const SniIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

}  // namespace lumeno::linux_ui

Q_DECLARE_METATYPE(lumeno::linux_ui::SniIconPixmap)
Q_DECLARE_METATYPE(lumeno::linux_ui::SniToolTip)
Q_DECLARE_METATYPE(lumeno::linux_ui::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(lumeno::linux_ui::DBusMenuItemProperties)
Q_DECLARE_METATYPE(lumeno::linux_ui::DBusMenuItemKeys)
Q_DECLARE_METATYPE(lumeno::linux_ui::DBusMenuEvent)
