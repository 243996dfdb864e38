// A stand-in for one of the display services desktops offer on the session bus, recording every
// call it gets, one line each, in a log:
//
//   freedesktop-screensaver  org.freedesktop.ScreenSaver: SetActive(b) answers true
//   gnome-screensaver        org.gnome.ScreenSaver: SetActive(b) answers true
//   mutter                   org.gnome.Mutter.DisplayConfig: Properties.Set of PowerSaveMode
//   kglobalaccel             org.kde.kglobalaccel: Component.invokeShortcut(s) on any component
//
// With "refuse", SetActive answers false and the others answer an error, as a desktop that
// cannot do it would.
//
// Usage: lumeno-e2e-desktop SERVICE LOG [refuse]

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace {

struct Service {
    const char* name;
    const char* methodInterface;  // the interface its method is called on
    const char* method;
};

const std::map<QString, Service> kServices{
    {QStringLiteral("freedesktop-screensaver"),
     {"org.freedesktop.ScreenSaver", "org.freedesktop.ScreenSaver", "SetActive"}},
    {QStringLiteral("gnome-screensaver"),
     {"org.gnome.ScreenSaver", "org.gnome.ScreenSaver", "SetActive"}},
    {QStringLiteral("mutter"),
     {"org.gnome.Mutter.DisplayConfig", "org.freedesktop.DBus.Properties", "Set"}},
    {QStringLiteral("kglobalaccel"),
     {"org.kde.kglobalaccel", "org.kde.kglobalaccel.Component", "invokeShortcut"}},
};

QString ArgText(const QVariant& argument) {
    if (argument.canConvert<QDBusVariant>()) {
        return ArgText(argument.value<QDBusVariant>().variant());
    }
    return argument.toString();
}

class StandIn : public QDBusVirtualObject {
  public:
    StandIn(QString key, Service service, QString log, bool refuse)
        : key_(std::move(key)), service_(service), log_(std::move(log)), refuse_(refuse) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QStringList args;
        for (const QVariant& argument : message.arguments()) {
            args << ArgText(argument);
        }
        Log(QStringLiteral("%1 %2 %3.%4 %5")
                .arg(key_, message.path(), message.interface(), message.member(),
                     args.join(QLatin1Char(' '))));
        if (message.interface() != QLatin1String(service_.methodInterface) ||
            message.member() != QLatin1String(service_.method)) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, QString()));
            return true;
        }
        if (QLatin1String(service_.method) == QLatin1String("SetActive")) {
            connection.send(message.createReply(QVariant(!refuse_)));
        } else if (refuse_) {
            connection.send(message.createErrorReply(QDBusError::NotSupported, QString()));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }

  private:
    void Log(const QString& line) {
        QFile file(log_);
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&file) << line << '\n';
        }
    }

    QString key_;
    Service service_;
    QString log_;
    bool refuse_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || kServices.count(args.at(1)) == 0) {
        std::fprintf(stderr, "usage: lumeno-e2e-desktop SERVICE LOG [refuse]\n");
        return 2;
    }
    const Service service = kServices.at(args.at(1));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    StandIn standIn(args.at(1), service, args.at(2),
                    args.size() > 3 && args.at(3) == QStringLiteral("refuse"));
    if (!bus.registerVirtualObject(QStringLiteral("/"), &standIn, QDBusConnection::SubPath)) {
        std::fprintf(stderr, "cannot register the object\n");
        return 1;
    }
    // The name last: a test waits for it as the sign that calls will be answered.
    if (!bus.registerService(QLatin1String(service.name))) {
        std::fprintf(stderr, "cannot own %s\n", service.name);
        return 1;
    }
    return QCoreApplication::exec();
}
