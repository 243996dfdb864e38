#include "ui/sni/DBusMenuExporter.h"

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusMessage>

namespace lumeno::linux_ui {

namespace {

bool SameEntry(const linux_tray::MenuEntry& a, const linux_tray::MenuEntry& b) {
    return a.id == b.id && a.separator == b.separator && a.label == b.label &&
           a.enabled == b.enabled && a.checkable == b.checkable && a.checked == b.checked;
}

QVariantMap EntryProperties(const linux_tray::MenuEntry& entry, const QStringList& names) {
    QVariantMap all;
    if (entry.separator) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        all.insert(QStringLiteral("type"), QStringLiteral("standard"));
        all.insert(QStringLiteral("label"), QString::fromStdString(entry.label));
        all.insert(QStringLiteral("enabled"), entry.enabled);
        if (entry.checkable) {
            all.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            all.insert(QStringLiteral("toggle-state"), entry.checked ? 1 : 0);
        }
    }
    all.insert(QStringLiteral("visible"), true);
    if (names.isEmpty()) {
        return all;
    }
    QVariantMap asked;
    for (const QString& name : names) {
        if (const auto value = all.constFind(name); value != all.constEnd()) {
            asked.insert(name, *value);
        }
    }
    return asked;
}

QVariantMap RootProperties(const QStringList& names) {
    QVariantMap properties;
    if (names.isEmpty() || names.contains(QStringLiteral("children-display"))) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    return properties;
}

}  // namespace

class DBusMenuAdaptor final : public QDBusAbstractAdaptor, protected QDBusContext {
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
    explicit DBusMenuAdaptor(DBusMenuExporter* menu) : QDBusAbstractAdaptor(menu), menu_(menu) {}

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

  public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   lumeno::linux_ui::DBusMenuLayoutItem& layout) {
        if (!menu_->Layout(parentId, recursionDepth, propertyNames, layout)) {
            UnknownId(parentId);
        }
        return menu_->Revision();
    }

    QList<lumeno::linux_ui::DBusMenuItemProperties> GetGroupProperties(
        const QList<int>& ids, const QStringList& propertyNames) {
        return menu_->Properties(ids, propertyNames);
    }

    QDBusVariant GetProperty(int id, const QString& name) {
        const DBusMenuItemPropertiesList found = menu_->Properties({id}, {name});
        if (found.isEmpty() || !found.first().properties.contains(name)) {
            UnknownId(id);
            return QDBusVariant(QVariant(0));
        }
        return QDBusVariant(found.first().properties.value(name));
    }

    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        if (!menu_->Event(id, eventId)) {
            UnknownId(id);
        }
    }

    QList<int> EventGroup(const QList<lumeno::linux_ui::DBusMenuEvent>& events) {
        QList<int> errors;
        for (const DBusMenuEvent& event : events) {
            if (!menu_->Event(event.id, event.eventId)) {
                errors.append(event.id);
            }
        }
        return errors;
    }

    bool AboutToShow(int id) { return id == linux_tray::kMenuRootId && menu_->Refresh(); }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        QList<int> updates;
        for (const int id : ids) {
            if (id == linux_tray::kMenuRootId) {
                if (menu_->Refresh()) {
                    updates.append(id);
                }
            } else {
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
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    void UnknownId(int id) {
        if (calledFromDBus()) {
            sendErrorReply(QStringLiteral("com.canonical.dbusmenu.UnknownId"),
                           QStringLiteral("No menu item has the id %1").arg(id));
        }
    }

    DBusMenuExporter* menu_;
    friend class DBusMenuExporter;
};

DBusMenuExporter::DBusMenuExporter() : adaptor_(new DBusMenuAdaptor(this)) {}

const linux_tray::MenuEntry* DBusMenuExporter::Find(qint32 id) {
    if (shown_.empty() && entries) {
        shown_ = entries();
    }
    for (const linux_tray::MenuEntry& entry : shown_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

bool DBusMenuExporter::Layout(qint32 id, qint32 depth, const QStringList& names,
                              DBusMenuLayoutItem& layout) {
    if (id == linux_tray::kMenuRootId || shown_.empty()) {
        // The whole menu is read with its marks as they are now; hosts that never say they
        // open the menu still show the right ones.
        if (onAboutToShow) {
            onAboutToShow();
        }
        if (entries) {
            shown_ = entries();
        }
    }
    layout = DBusMenuLayoutItem{};
    layout.id = id;
    if (id == linux_tray::kMenuRootId) {
        layout.properties = RootProperties(names);
        if (depth != 0) {
            for (const linux_tray::MenuEntry& entry : shown_) {
                layout.children.append({entry.id, EntryProperties(entry, names), {}});
            }
        }
        return true;
    }
    const linux_tray::MenuEntry* entry = Find(id);
    if (entry == nullptr) {
        return false;
    }
    layout.properties = EntryProperties(*entry, names);
    return true;
}

DBusMenuItemPropertiesList DBusMenuExporter::Properties(const QList<qint32>& ids,
                                                        const QStringList& names) {
    DBusMenuItemPropertiesList list;
    const auto add = [&](qint32 id) {
        if (id == linux_tray::kMenuRootId) {
            list.append({id, RootProperties(names)});
        } else if (const linux_tray::MenuEntry* entry = Find(id)) {
            list.append({id, EntryProperties(*entry, names)});
        }
    };
    if (ids.isEmpty()) {
        add(linux_tray::kMenuRootId);
        Find(linux_tray::kMenuRootId);  // loads the entries
        for (const linux_tray::MenuEntry& entry : shown_) {
            add(entry.id);
        }
    }
    for (const qint32 id : ids) {
        add(id);
    }
    return list;
}

bool DBusMenuExporter::Refresh() {
    if (onAboutToShow) {
        onAboutToShow();
    }
    if (!entries) {
        return false;
    }
    std::vector<linux_tray::MenuEntry> now = entries();
    DBusMenuItemPropertiesList changed;
    bool layoutChanged = now.size() != shown_.size();
    for (std::size_t i = 0; !layoutChanged && i < now.size(); ++i) {
        if (now[i].separator != shown_[i].separator) {
            layoutChanged = true;
        } else if (!SameEntry(now[i], shown_[i])) {
            changed.append({now[i].id, EntryProperties(now[i], {})});
        }
    }
    shown_ = std::move(now);
    if (!layoutChanged && changed.isEmpty()) {
        return false;
    }
    ++revision_;
    if (!changed.isEmpty()) {
        emit adaptor_->ItemsPropertiesUpdated(changed, {});
    }
    emit adaptor_->LayoutUpdated(revision_, linux_tray::kMenuRootId);
    return true;
}

bool DBusMenuExporter::Event(qint32 id, const QString& eventId) {
    if (id == linux_tray::kMenuRootId) {
        // Hosts that send no AboutToShow say "opened" instead.
        if (eventId == QLatin1String("opened")) {
            Refresh();
        }
        return true;
    }
    const linux_tray::MenuEntry* entry = Find(id);
    if (entry == nullptr) {
        return false;
    }
    if (eventId == QLatin1String("clicked") && !entry->separator) {
        const std::optional<std::size_t> index = linux_tray::ItemIndex(id, shown_.size());
        if (index) {
            // Run once the host has its reply: the item may open a modal window.
            QMetaObject::invokeMethod(
                this,
                [this, chosen = *index] {
                    if (onChosen) {
                        onChosen(chosen);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return true;
}

}  // namespace lumeno::linux_ui

#include "DBusMenuExporter.moc"
