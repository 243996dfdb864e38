/*
 * Translates bus calls into calls on the exporter and holds no menu state of its own. QtDBus sends
 * a slot's return value as the first out argument and its non-const reference parameters as the
 * ones after it. Calls about one item answer an unknown id with an error reply, while group calls
 * list such ids or leave them out. Changes travel the other way: the exporter emits this object's
 * signals, and QtDBus relays them to the bus. The structured types come from SniTypes.h and must
 * be registered before hosts can call.
 */
#pragma once

// com.canonical.dbusmenu on the bus for a DBusMenuExporter: the calls hosts make, each
// answered from the exporter.

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>

#include "ui/sni/DBusMenuExporter.h"

namespace lumeno::linux_ui {

// The introspection text is written by hand, so each signature in it has to match the slot, signal
// or property below: GetLayout's "u" and "(ia{sv}av)" are its return value and its layout
// parameter.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"com.canonical.dbusmenu\">"
                "<property name=\"Version\" type=\"u\" access=\"read\"/>"
                "<property name=\"TextDirection\" type=\"s\" access=\"read\"/>"
                "<property name=\"Status\" type=\"s\" access=\"read\"/>"
                "<property name=\"IconThemePath\" type=\"as\" access=\"read\"/>"
                "<method name=\"GetLayout\">"
                "<arg name=\"parentId\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"recursionDepth\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"propertyNames\" type=\"as\" direction=\"in\"/>"
                "<arg name=\"revision\" type=\"u\" direction=\"out\"/>"
                "<arg name=\"layout\" type=\"(ia{sv}av)\" direction=\"out\"/></method>"
                "<method name=\"GetGroupProperties\">"
                "<arg name=\"ids\" type=\"ai\" direction=\"in\"/>"
                "<arg name=\"propertyNames\" type=\"as\" direction=\"in\"/>"
                "<arg name=\"properties\" type=\"a(ia{sv})\" direction=\"out\"/></method>"
                "<method name=\"GetProperty\">"
                "<arg name=\"id\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"name\" type=\"s\" direction=\"in\"/>"
                "<arg name=\"value\" type=\"v\" direction=\"out\"/></method>"
                "<method name=\"Event\">"
                "<arg name=\"id\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"eventId\" type=\"s\" direction=\"in\"/>"
                "<arg name=\"data\" type=\"v\" direction=\"in\"/>"
                "<arg name=\"timestamp\" type=\"u\" direction=\"in\"/></method>"
                "<method name=\"EventGroup\">"
                "<arg name=\"events\" type=\"a(isvu)\" direction=\"in\"/>"
                "<arg name=\"idErrors\" type=\"ai\" direction=\"out\"/></method>"
                "<method name=\"AboutToShow\">"
                "<arg name=\"id\" type=\"i\" direction=\"in\"/>"
                "<arg name=\"needUpdate\" type=\"b\" direction=\"out\"/></method>"
                "<method name=\"AboutToShowGroup\">"
                "<arg name=\"ids\" type=\"ai\" direction=\"in\"/>"
                "<arg name=\"updatesNeeded\" type=\"ai\" direction=\"out\"/>"
                "<arg name=\"idErrors\" type=\"ai\" direction=\"out\"/></method>"
                "<signal name=\"ItemsPropertiesUpdated\">"
                "<arg name=\"updatedProps\" type=\"a(ia{sv})\"/>"
                "<arg name=\"removedProps\" type=\"a(ias)\"/></signal>"
                "<signal name=\"LayoutUpdated\"><arg name=\"revision\" type=\"u\"/>"
                "<arg name=\"parent\" type=\"i\"/></signal>"
                "<signal name=\"ItemActivationRequested\"><arg name=\"id\" type=\"i\"/>"
                "<arg name=\"timestamp\" type=\"u\"/></signal>"
                "</interface>")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

  public:
    // The exporter is also the QObject parent, so it deletes the adaptor and menu_ stays valid for
    // the adaptor's whole life.
    explicit DBusMenuAdaptor(DBusMenuExporter* menu) : QDBusAbstractAdaptor(menu), menu_(menu) {}

    // These four properties are constants, so hosts never need to be told of a change.
    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

  public Q_SLOTS:
    // Types of our own are spelled with their full namespace in slots and signals, because moc
    // records the names as written and QtDBus looks the registered types up by them.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   lumeno::linux_ui::DBusMenuLayoutItem& layout) {
        // An unknown id still falls through to the return: the error reply has then already been
        // sent, and QtDBus sends no ordinary reply after it.
        if (!menu_->Layout(parentId, recursionDepth, propertyNames, layout)) {
            UnknownId(parentId);
        }
        return menu_->Revision();
    }

    // Ids without an item are left out of the answer rather than refused, and an empty id list
    // asks for the root and every entry.
    QList<lumeno::linux_ui::DBusMenuItemProperties> GetGroupProperties(
        const QList<int>& ids, const QStringList& propertyNames) {
        return menu_->Properties(ids, propertyNames);
    }

    QDBusVariant GetProperty(int id, const QString& name) {
        const DBusMenuItemPropertiesList found = menu_->Properties({id}, {name});
        // A known item without the property gets the same error as an unknown id, for example
        // "toggle-state" on an item that is not checkable. The 0 returned then only fills the
        // slot's result, since the error has been sent.
        if (found.isEmpty() || !found.first().properties.contains(name)) {
            UnknownId(id);
            return QDBusVariant(QVariant(0));
        }
        return QDBusVariant(found.first().properties.value(name));
    }

    // The data and the timestamp play no part in how an event is handled.
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        if (!menu_->Event(id, eventId)) {
            UnknownId(id);
        }
    }

    // One unknown id does not stop the rest: events for a known item and then for an unknown 99
    // handle the first and return [99]. An id that fails twice is listed twice.
    QList<int> EventGroup(const QList<lumeno::linux_ui::DBusMenuEvent>& events) {
        QList<int> errors;
        for (const DBusMenuEvent& event : events) {
            if (!menu_->Event(event.id, event.eventId)) {
                errors.append(event.id);
            }
        }
        return errors;
    }

    // Only the root opens as a menu, so any other id gives false without a refresh and without an
    // error.
    bool AboutToShow(int id) { return id == linux_tray::kMenuRootId && menu_->Refresh(); }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        QList<int> updates;
        for (const int id : ids) {
            if (id == linux_tray::kMenuRootId) {
                if (menu_->Refresh()) {
                    updates.append(id);
                }
            } else {
                // A lookup at depth 0 serves just to test that the id exists. A known item goes
                // into neither list, as it has no submenu to update.
                DBusMenuLayoutItem item;
                if (!menu_->Layout(id, 0, {}, item)) {
                    idErrors.append(id);
                }
            }
        }
        return updates;
    }

  Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<lumeno::linux_ui::DBusMenuItemProperties>& updatedProps,
                                const QList<lumeno::linux_ui::DBusMenuItemKeys>& removedProps);
    // The exporter names the root as parent, so hosts read the whole menu again.
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    void UnknownId(int id) { menu_->RefuseUnknownId(id); }

    DBusMenuExporter* menu_;
    friend class DBusMenuExporter;
};

}  // namespace lumeno::linux_ui
