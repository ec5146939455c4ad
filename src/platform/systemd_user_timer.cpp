#include "platform/systemd_user_timer.h"

#include "platform/dbus_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

namespace sky {

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManager = QStringLiteral("org.freedesktop.systemd1.Manager");
constexpr int kCallMs = 5000;

QDBusMessage call(const QString& method, const QVariantList& args)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    m.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, kCallMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("background timer: %s refused: %s", qPrintable(method), qPrintable(reply.errorName()));
    return reply;
}

bool ok(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

QStringList units() { return {QString::fromLatin1(kWatchTimerUnit)}; }

} // namespace

BackgroundTimer::Availability SystemdUserTimer::availability()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value())
        return Availability::no_user_session;
    // A manager that does not know the unit (the app not installed) cannot run it either.
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("GetUnitFileState"));
    m.setArguments({QString::fromLatin1(kWatchTimerUnit)});
    if (!ok(bus.call(m, QDBus::Block, kCallMs))) return Availability::no_user_session;
    if (!DbusNotifier::server_present()) return Availability::no_notifications;
    return Availability::available;
}

bool SystemdUserTimer::enable()
{
    if (!ok(call(QStringLiteral("EnableUnitFiles"), {units(), false, false}))) return false;
    call(QStringLiteral("Reload"), {}); // as systemctl enable does, so the manager sees the new link
    return ok(call(QStringLiteral("StartUnit"), {QString::fromLatin1(kWatchTimerUnit), QStringLiteral("replace")}));
}

bool SystemdUserTimer::disable()
{
    const bool disabled = ok(call(QStringLiteral("DisableUnitFiles"), {units(), false}));
    const bool stopped =
        ok(call(QStringLiteral("StopUnit"), {QString::fromLatin1(kWatchTimerUnit), QStringLiteral("replace")}));
    call(QStringLiteral("Reload"), {});
    return disabled && stopped;
}

} // namespace sky
