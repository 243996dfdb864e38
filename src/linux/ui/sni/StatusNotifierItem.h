#pragma once

// Our icon as a StatusNotifierItem (org.kde.StatusNotifierItem at /StatusNotifierItem): its
// properties, the tooltip, and the host's requests. Each request is answered at once and acted
// on afterwards, so that a menu or a modal window never keeps the host waiting.

#include <QDBusContext>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <functional>

#include "ui/sni/SniTypes.h"

namespace lumeno::linux_ui {

class StatusNotifierItemAdaptor;

inline constexpr const char* kItemPath = "/StatusNotifierItem";
inline constexpr const char* kMenuPath = "/MenuBar";

// The D-Bus call context comes to this object, not to its adaptor: Qt hands it to the object an
// adaptor is attached to, and finds the context there through the meta-object (Q_OBJECT).
class StatusNotifierItem final : public QObject, protected QDBusContext {
    Q_OBJECT

  public:
    explicit StatusNotifierItem(const QIcon& icon);

    void SetToolTip(const QString& text);

    // The host's requests, with the point it gives (its screen's pixels).
    std::function<void(QPoint)> onActivate;
    std::function<void(QPoint)> onSecondaryActivate;
    std::function<void(QPoint)> onContextMenu;
    // A wheel report, with the name of the host's process (which says its units).
    std::function<void(qint32 delta, bool vertical, const QString& hostProcess)> onScroll;
    // A host read the item's properties (once per burst of reads).
    std::function<void()> onPropertiesRead;

    const SniIconPixmaps& Pixmaps() const { return pixmaps_; }
    SniToolTip ToolTip() const { return {QString(), {}, tip_, QString()}; }

    // Runs a request after the reply has gone.
    void Later(std::function<void()> action);
    // The process name of the host whose call is being handled; empty outside a call.
    QString CallerProcess();
    // Called by every property a host reads.
    void PropertyRead();

  private:
    // The process name behind a bus name, looked up once per name.
    QString ProcessOf(const QString& busName);

    StatusNotifierItemAdaptor* adaptor_;
    bool readReported_ = false;  // a report of reads is on its way
    SniIconPixmaps pixmaps_;
    QString tip_;
    QHash<QString, QString> processes_;
};

}  // namespace lumeno::linux_ui
