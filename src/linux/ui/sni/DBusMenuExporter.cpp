/*
 * Answers hosts from shown_, a snapshot of the entries, so that ids in their calls are matched
 * against the menu they last read. Reading the root's layout and Refresh replace the snapshot,
 * while Find fills it only when it is empty. Refresh alone compares old with new, raises the
 * revision and emits the signals. A click is checked in Event, queued, passed to onChosen and
 * followed by a Refresh.
 */
#include "ui/sni/DBusMenuExporter.h"

#include "ui/sni/DBusMenuAdaptor.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QPointer>

namespace lumeno::linux_ui {

namespace {

// Refresh relies on this to notice changes, so a field that hosts can see must be compared here or
// its change is not announced.
bool SameEntry(const linux_tray::MenuEntry& a, const linux_tray::MenuEntry& b) {
    return a.id == b.id && a.separator == b.separator && a.label == b.label &&
           a.enabled == b.enabled && a.checkable == b.checkable && a.checked == b.checked;
}

// Builds the full set first and then picks the names asked for; an empty list means all. Names the
// item lacks are skipped: "label" and "toggle-state" asked of an item that is not checkable give
// the label alone.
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

// The root carries a single property, which tells hosts that it has children to show.
QVariantMap RootProperties(const QStringList& names) {
    QVariantMap properties;
    if (names.isEmpty() || names.contains(QStringLiteral("children-display"))) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    return properties;
}

}  // namespace

// The adaptor is a QObject child of this object and is deleted with it.
DBusMenuExporter::DBusMenuExporter() : adaptor_(new DBusMenuAdaptor(this)) {}

// The pointer leads into shown_ and is valid only until the snapshot is next replaced.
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

// The menu is one level deep, so depth 0 gives the root alone, while 1 and -1 both give every
// entry. Taking a new snapshot here neither raises the revision nor emits a signal; the reply
// carries the new state itself.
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
    // Clears whatever the caller's object held, so that no old children remain.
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
        // Find inside add replaces shown_ only when it is empty, which it cannot be within this
        // loop, so the iteration stays valid.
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
    // Entries are compared by position, and a different size skips the loop, which keeps both
    // indexes in range. A first refresh with nothing shown and five entries now is therefore a
    // layout change: the revision goes from 1 to 2 and only LayoutUpdated is emitted.
    for (std::size_t i = 0; !layoutChanged && i < now.size(); ++i) {
        if (now[i].separator != shown_[i].separator) {
            layoutChanged = true;
        } else if (!SameEntry(now[i], shown_[i])) {
            changed.append({now[i].id, EntryProperties(now[i], {})});
        }
    }
    // Replaced before the signals go out, so that a host reading the menu in response gets the new
    // entries.
    shown_ = std::move(now);
    if (!layoutChanged && changed.isEmpty()) {
        return false;
    }
    ++revision_;
    if (!changed.isEmpty()) {
        emit adaptor_->ItemsPropertiesUpdated(changed, {});
    }
    // Sent for changed properties too, not just for a changed structure.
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
    // Other events, and clicks on a separator, are accepted without effect.
    if (eventId == QLatin1String("clicked") && !entry->separator) {
        const std::optional<std::size_t> index = linux_tray::ItemIndex(id, shown_.size());
        if (index) {
            // Run once the host has its reply: the item may open a modal window. Then hosts
            // that keep the menu and show it again without asking (no AboutToShow) learn the
            // marks the item changed.
            QMetaObject::invokeMethod(
                this,
                [this, chosen = *index] {
                    // The item's action may destroy this exporter, and the guard then skips the
                    // refresh. If it is destroyed before the queued call runs, Qt drops the call,
                    // as this is its context object.
                    const QPointer<DBusMenuExporter> alive(this);
                    if (onChosen) {
                        onChosen(chosen);
                    }
                    if (alive) {
                        Refresh();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return true;
}

void DBusMenuExporter::RefuseUnknownId(qint32 id) {
    // Outside a bus call there is no caller to answer, so nothing is sent.
    if (calledFromDBus()) {
        sendErrorReply(QStringLiteral("com.canonical.dbusmenu.UnknownId"),
                       QStringLiteral("No menu item has the id %1").arg(id));
    }
}

}  // namespace lumeno::linux_ui
