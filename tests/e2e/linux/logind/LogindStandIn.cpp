// A stand-in for systemd-logind on a private system bus: just enough of
// org.freedesktop.login1 for a program that sets the backlight through its session.
// It owns org.freedesktop.login1, answers Manager.GetSessionByPID with one session,
// and Session.SetBrightness writes the raw value into a fake backlight tree (it runs as
// root, the caller does not). Every call is appended to a log, one line each, so a test
// can see what arrived with which arguments and from which user.
//
// For the test itself, org.lumeno.E2e.PrepareForSleep(b) on the manager's path makes the
// stand-in emit Manager.PrepareForSleep(b), as logind does before sleep (true) and after
// wake-up (false).
//
// Usage: lumeno-e2e-logind TREE LOG

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kRoot = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
// The object path logind gives session "1": a leading digit is escaped as an underscore and its
// hex code, and 0x31 is '1'.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");
// In logind this path means the caller's own session. Here both paths lead to the same code.
const QString kAutoPath = QStringLiteral("/org/freedesktop/login1/session/auto");

// Interface descriptions, as QtDBus wants them from a virtual object: without <node>.
const char* const kManagerXml = R"( <interface name="org.freedesktop.login1.Manager">
  <method name="GetSessionByPID">
   <arg name="pid" type="u" direction="in"/>
   <arg name="object_path" type="o" direction="out"/>
  </method>
 </interface>
)";

const char* const kSessionXml = R"( <interface name="org.freedesktop.login1.Session">
  <method name="SetBrightness">
   <arg name="subsystem" type="s" direction="in"/>
   <arg name="name" type="s" direction="in"/>
   <arg name="brightness" type="u" direction="in"/>
  </method>
 </interface>
)";

// Serves the manager and both session paths from one object, telling them apart by the path of
// each message. It keeps no state between calls beyond the two file locations.
class Login1 : public QDBusVirtualObject {
  public:
    Login1(QString tree, QString logPath) : tree_(std::move(tree)), log_(std::move(logPath)) {}

    // The path alone picks the description. PrepareForSleep for the test is not listed, though
    // handleMessage answers it.
    QString introspect(const QString& path) const override {
        if (path == kRoot) {
            return QString::fromLatin1(kManagerXml);
        }
        if (IsSession(path)) {
            return QString::fromLatin1(kSessionXml);
        }
        return {};
    }

    // Returns true once a reply or an error has been sent, and false to leave the message to
    // QtDBus. The branches test path, member and interface first and the signature after that, so
    // a known method with wrong arguments is logged and refused rather than reported as unhandled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString path = message.path();
        const QString member = message.member();
        // D-Bus lets a caller leave the interface out of a method call; path and member then have
        // to be enough.
        const bool anyInterface = message.interface().isEmpty();
        // The service of an incoming message is the sender's unique bus name, which the bus daemon
        // resolves to a user id.
        const uint uid = connection.interface()->serviceUid(message.service()).value();

        if (path == kRoot && member == QStringLiteral("GetSessionByPID") &&
            (anyInterface || message.interface() == kManager)) {
            // Logged before the signature is checked, so refused calls show up as well. A line
            // reads like "GetSessionByPID 1234 sig=u uid=1000".
            Log(QStringLiteral("GetSessionByPID %1 sig=%2 uid=%3")
                    .arg(ArgText(message), message.signature())
                    .arg(uid));
            if (message.signature() != QStringLiteral("u")) {
                return Refuse(message, connection, "org.freedesktop.DBus.Error.InvalidArgs");
            }
            // The pid is not looked at: every process is told it belongs to the same session.
            connection.send(
                message.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath))));
            return true;
        }
        // Unlike the logind methods, this one must be called with its interface named.
        if (path == kRoot && member == QStringLiteral("PrepareForSleep") &&
            message.interface() == QStringLiteral("org.lumeno.E2e")) {
            Log(QStringLiteral("PrepareForSleep %1 sig=%2 uid=%3")
                    .arg(ArgText(message), message.signature())
                    .arg(uid));
            if (message.signature() != QStringLiteral("b")) {
                return Refuse(message, connection, "org.freedesktop.DBus.Error.InvalidArgs");
            }
            // The signal carries logind's manager interface, not the one the test called, so
            // listeners see it as logind's own. It is sent before the reply, so once the test has
            // its answer the signal is already on its way.
            QDBusMessage signal =
                QDBusMessage::createSignal(kRoot, kManager, QStringLiteral("PrepareForSleep"));
            // The signature check above guarantees that there is a first argument.
            signal << message.arguments().constFirst().toBool();
            connection.send(signal);
            connection.send(message.createReply());
            return true;
        }
        if (IsSession(path) && member == QStringLiteral("SetBrightness") &&
            (anyInterface || message.interface() == kSession)) {
            Log(QStringLiteral("SetBrightness %1 sig=%2 uid=%3 path=%4")
                    .arg(ArgText(message), message.signature())
                    .arg(uid)
                    .arg(path));
            // An exact "ssu" makes the three at() calls below valid and the brightness an unsigned
            // number.
            if (message.signature() != QStringLiteral("ssu")) {
                return Refuse(message, connection, "org.freedesktop.DBus.Error.InvalidArgs");
            }
            const auto args = message.arguments();
            const QString subsystem = args.at(0).toString();
            const QString device = args.at(1).toString();
            // The device becomes one folder name in the path below, so an empty name or one with a
            // slash is refused.
            if (subsystem != QStringLiteral("backlight") || device.contains(QLatin1Char('/')) ||
                device.isEmpty()) {
                return Refuse(message, connection, "org.freedesktop.DBus.Error.InvalidArgs");
            }
            QFile file(tree_ + QLatin1Char('/') + device + QStringLiteral("/brightness"));
            // Opening can create the brightness file but not its folder, so a device without a
            // folder in the tree ends here. For TREE /fake and device panel0 the file is
            // /fake/panel0/brightness.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                return Refuse(message, connection, "org.freedesktop.DBus.Error.FileNotFound");
            }
            file.write(QByteArray::number(args.at(2).toUInt()) + '\n');
            // Closing flushes the value before the reply goes out, so a caller that has its answer
            // can read the new brightness from the file.
            file.close();
            connection.send(message.createReply());
            return true;
        }
        // Comes before the log line below so that introspection does not show up there as an
        // unhandled call.
        if (message.interface() == QStringLiteral("org.freedesktop.DBus.Introspectable")) {
            return false;  // QtDBus answers from introspect()
        }
        Log(QStringLiteral("Unhandled %1 %2.%3 sig=%4")
                .arg(path, message.interface(), member, message.signature()));
        return false;
    }

  private:
    static bool IsSession(const QString& path) { return path == kSessionPath || path == kAutoPath; }

    // Joins the arguments with spaces for the log; one that has no text form leaves an empty
    // place.
    static QString ArgText(const QDBusMessage& message) {
        QStringList parts;
        for (const QVariant& arg : message.arguments()) {
            parts << arg.toString();
        }
        return parts.join(QLatin1Char(' '));
    }

    // Always returns true, so a branch of handleMessage can send the error and finish in one
    // statement. The indented log line follows the one for the call it refuses.
    bool Refuse(const QDBusMessage& message, const QDBusConnection& connection, const char* name) {
        connection.send(message.createErrorReply(QString::fromLatin1(name),
                                                 QStringLiteral("refused by the stand-in")));
        Log(QStringLiteral("  -> %1").arg(QString::fromLatin1(name)));
        return true;
    }

    void Log(const QString& line) {
        // Opened and closed for each line, so a test can read the log while the program runs. If
        // the file cannot be opened the line is dropped and the call is still answered.
        QFile file(log_);
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&file) << line << '\n';
        }
    }

    QString tree_;
    QString log_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name counts as the first argument, hence three.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumeno-e2e-logind TREE LOG\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no system bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Lives on main's stack and so outlasts the event loop that delivers calls to it.
    Login1 login1(args.at(1), args.at(2));
    // SubPath routes everything below the root here too; without it calls to the session paths
    // would not arrive.
    if (!bus.registerVirtualObject(kRoot, &login1, QDBusConnection::SubPath)) {
        std::fprintf(stderr, "cannot register %s\n", qPrintable(kRoot));
        return 1;
    }
    // The name last: a test waits for it as the sign that calls will be answered.
    if (!bus.registerService(kService)) {
        std::fprintf(stderr, "cannot own %s: %s\n", qPrintable(kService),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}
