#include "platform/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>

namespace sky {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kCallMs = 5000; // a server that takes longer is as good as none
constexpr unsigned char kUrgencyNormal = 1;

// A server that reads markup in the body would take a place's "&" or "<" for markup and
// garble or drop the text; one that does not shows the body as it is.
bool reads_body_markup(QDBusConnection& bus)
{
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
    const QDBusReply<QStringList> caps = bus.call(ask, QDBus::Block, kCallMs);
    return caps.isValid() && caps.value().contains(QStringLiteral("body-markup"));
}

} // namespace

bool DbusNotifier::server_present()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    // A server started on demand is activatable without being registered yet.
    const QDBusReply<bool> up = bus.interface()->isServiceRegistered(kService);
    if (up.isValid() && up.value()) return true;
    const QDBusReply<QStringList> can = bus.interface()->activatableServiceNames();
    return can.isValid() && can.value().contains(kService);
}

bool DbusNotifier::notify(const DesktopNotification& n)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qWarning("notifications: no session bus, nothing told");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kAppDesktopId));
    if (!n.category.empty()) hints.insert(QStringLiteral("category"), QString::fromStdString(n.category));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(kUrgencyNormal));
    QString body = QString::fromStdString(n.body);
    if (reads_body_markup(bus)) body = body.toHtmlEscaped();
    call << QStringLiteral("Skyease") << 0u << QString::fromLatin1(kAppDesktopId) << QString::fromStdString(n.summary)
         << body << QStringList() << hints << -1;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("notifications: the server did not take it: %s", qPrintable(reply.errorName()));
        return false;
    }
    return true;
}

} // namespace sky
