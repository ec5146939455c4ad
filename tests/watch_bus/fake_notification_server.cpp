// A stand-in desktop notification server for the tests, on whatever session bus it is
// started in (a private one, from dbus-run-session): owns org.freedesktop.Notifications,
// answers Notify with a new id and writes each call as one line to the file it is given:
//   app|replaces|icon|summary|body|actions|desktop-entry|category|urgency|timeout
// Given "markup" after the seconds, it says it reads markup in the body, as many desktops'
// servers do. It ends when killed or after the seconds given, whichever comes first.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

class Server final : public QDBusVirtualObject {
  public:
    Server(QString log, bool markup) : log_(std::move(log)), markup_(markup) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.Notifications\"><method name=\"Notify\"/>"
                              "<method name=\"GetCapabilities\"/><method name=\"GetServerInformation\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        if (m.member() == QLatin1String("GetCapabilities")) {
            QStringList caps{QStringLiteral("body")};
            if (markup_) caps << QStringLiteral("body-markup");
            bus.send(m.createReply(caps));
            return true;
        }
        if (m.member() == QLatin1String("GetServerInformation")) {
            bus.send(m.createReply(QVariantList{QStringLiteral("fake"), QStringLiteral("skyease-tests"),
                                                QStringLiteral("1"), QStringLiteral("1.2")}));
            return true;
        }
        if (m.member() != QLatin1String("Notify")) return false;
        const QVariantList a = m.arguments();
        if (a.size() != 8) {
            bus.send(m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Notify takes 8 arguments")));
            return true;
        }
        const QVariantMap hints = qdbus_cast<QVariantMap>(a[6]);
        const QStringList line{a[0].toString(),
                               a[1].toString(),
                               a[2].toString(),
                               a[3].toString(),
                               a[4].toString(),
                               QString::number(a[5].toStringList().size()),
                               hints.value(QStringLiteral("desktop-entry")).toString(),
                               hints.value(QStringLiteral("category")).toString(),
                               QString::number(hints.value(QStringLiteral("urgency")).toUInt()) + ":" +
                                   QString::fromLatin1(hints.value(QStringLiteral("urgency")).typeName()),
                               a[7].toString()};
        // On disk before the reply, so a caller that reads the log once answered finds the call.
        QFile f(log_);
        if (f.open(QIODevice::Append)) {
            f.write(line.join(QLatin1Char('|')).toUtf8() + "\n");
            f.close();
        }
        bus.send(m.createReply(QVariantList{QVariant::fromValue(++last_id_)}));
        return true;
    }

  private:
    QString log_;
    bool markup_ = false;
    uint last_id_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::string_view(argv[3]) == "markup")) {
        std::fprintf(stderr, "usage: fake_notification_server LOG SECONDS [markup]\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Server server(QString::fromLocal8Bit(argv[1]), argc == 4);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &server) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "fake_notification_server: cannot own the name\n");
        return 1;
    }
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
