#pragma once

// The tray menu on the bus (com.canonical.dbusmenu at /MenuBar), for hosts that draw the menu
// themselves: the core's items in its order, the marks read afresh when the host is about to
// open it, and the chosen item run after the host has its reply.

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

#include "tray/MenuLayout.h"
#include "ui/sni/SniTypes.h"

namespace lumeno::linux_ui {

class DBusMenuAdaptor;

// The D-Bus call context comes to this object, not to its adaptor: Qt hands it to the object an
// adaptor is attached to, and finds the context there through the meta-object (Q_OBJECT).
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT

  public:
    DBusMenuExporter();

    // The menu's entries as they are now.
    std::function<std::vector<linux_tray::MenuEntry>()> entries;
    // The menu is about to open: its marks are read afresh, before the host reads them.
    std::function<void()> onAboutToShow;
    // The user chose the item at this index of the core's menu.
    std::function<void(std::size_t)> onChosen;

    quint32 Revision() const { return revision_; }
    // The item with its children down to depth levels (-1: all); false for an unknown id.
    bool Layout(qint32 id, qint32 depth, const QStringList& names, DBusMenuLayoutItem& layout);
    DBusMenuItemPropertiesList Properties(const QList<qint32>& ids, const QStringList& names);
    // Reads the marks afresh; true when the host must read the menu again.
    bool Refresh();
    // An event on an item; false for an unknown id.
    bool Event(qint32 id, const QString& eventId);
    // Answers the call being handled with dbusmenu's error for an unknown id.
    void RefuseUnknownId(qint32 id);

  private:
    // The entry with that id, as the host last read the menu (read now if it never did).
    const linux_tray::MenuEntry* Find(qint32 id);

    DBusMenuAdaptor* adaptor_;
    std::vector<linux_tray::MenuEntry> shown_;  // as the host last read them
    quint32 revision_ = 1;
};

}  // namespace lumeno::linux_ui
