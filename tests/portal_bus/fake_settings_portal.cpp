// A stand-in settings portal for the tests, on whatever session bus it is started in (a
// private one, from dbus-run-session): owns org.freedesktop.portal.Desktop and answers the
// version-1 Settings.Read as Debian 12's portal does, the value in a variant in a variant.
//   fake_settings_portal SECONDS [silent] [NAMESPACE KEY TYPE VALUE]...
// TYPE is b, u or d. A setting not given is answered with the portal's NotFound error.
// Given "silent", it takes every call and never answers. It ends when killed or after the
// seconds given, whichever comes first.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

class Portal final : public QDBusVirtualObject {
  public:
    Portal(QMap<QString, QVariant> values, bool silent) : values_(std::move(values)), silent_(silent) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.portal.Settings\"><method name=\"Read\"/>"
                              "<method name=\"ReadAll\"/><property name=\"version\" type=\"u\" access=\"read\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        if (m.interface() != QLatin1String("org.freedesktop.portal.Settings") || m.member() != QLatin1String("Read"))
            return false;
        if (silent_) return true;
        const QVariantList a = m.arguments();
        if (a.size() != 2) {
            bus.send(m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Read takes 2 arguments")));
            return true;
        }
        const QString name = a[0].toString() + QLatin1Char('/') + a[1].toString();
        if (!values_.contains(name)) {
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                        QStringLiteral("Requested setting not found")));
            return true;
        }
        const QVariant inner = QVariant::fromValue(QDBusVariant(values_.value(name)));
        bus.send(m.createReply(QVariant::fromValue(QDBusVariant(inner))));
        return true;
    }

  private:
    QMap<QString, QVariant> values_;
    bool silent_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fake_settings_portal SECONDS [silent] [NAMESPACE KEY TYPE VALUE]...\n");
        return 2;
    }
    int i = 2;
    const bool silent = argc > 2 && std::string_view(argv[2]) == "silent";
    if (silent) ++i;
    QMap<QString, QVariant> values;
    for (; i + 4 <= argc; i += 4) {
        const QString name = QString::fromLocal8Bit(argv[i]) + QLatin1Char('/') + QString::fromLocal8Bit(argv[i + 1]);
        const std::string_view type = argv[i + 2];
        const QString value = QString::fromLocal8Bit(argv[i + 3]);
        if (type == "b")
            values.insert(name, value == QLatin1String("true"));
        else if (type == "u")
            values.insert(name, value.toUInt());
        else if (type == "d")
            values.insert(name, value.toDouble());
        else {
            std::fprintf(stderr, "fake_settings_portal: type is b, u or d\n");
            return 2;
        }
    }
    if (i != argc) {
        std::fprintf(stderr, "fake_settings_portal: settings come in fours\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(values, silent);
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_settings_portal: cannot own the name\n");
        return 1;
    }
    QTimer::singleShot(std::atoi(argv[1]) * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
