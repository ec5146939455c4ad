#include "platform/portal_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <array>

namespace sky {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
constexpr int kMaxWrappings = 4; // Read wraps twice; a deeper nest is no setting

QDBusPendingCall ask(QDBusConnection& bus, const char* ns, const char* key, int timeout_ms)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    m << QString::fromLatin1(ns) << QString::fromLatin1(key);
    return bus.asyncCall(m, timeout_ms);
}

QVariant answer_of(QDBusPendingCall& call)
{
    call.waitForFinished(); // bounded by the call's own time-out
    const QDBusMessage reply = call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return {};
    return portal_unwrapped(reply.arguments().front());
}

} // namespace

QVariant portal_unwrapped(const QVariant& v)
{
    QVariant out = v;
    for (int i = 0; i < kMaxWrappings && out.metaType() == QMetaType::fromType<QDBusVariant>(); ++i)
        out = out.value<QDBusVariant>().variant();
    if (out.metaType() == QMetaType::fromType<QDBusVariant>()) return {};
    return out;
}

std::optional<bool> portal_bool(const QVariant& v)
{
    const QVariant u = portal_unwrapped(v);
    if (u.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return u.toBool();
}

std::optional<std::uint32_t> portal_uint(const QVariant& v)
{
    const QVariant u = portal_unwrapped(v);
    if (u.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
    return u.toUInt();
}

std::optional<double> portal_double(const QVariant& v)
{
    const QVariant u = portal_unwrapped(v);
    if (u.metaType() != QMetaType::fromType<double>()) return std::nullopt;
    return u.toDouble();
}

DesktopWishes PortalSettings::read()
{
    if (read_) return *read_;
    read_ = DesktopWishes{};
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return *read_;
    // All three at once, so the whole read waits one time-out at most.
    std::array calls{ask(bus, "org.gnome.desktop.interface", "enable-animations", timeout_ms_),
                     ask(bus, "org.freedesktop.appearance", "reduced-motion", timeout_ms_),
                     ask(bus, "org.gnome.desktop.interface", "text-scaling-factor", timeout_ms_)};
    const std::optional<bool> animations = portal_bool(answer_of(calls[0]));
    const std::optional<std::uint32_t> reduce = portal_uint(answer_of(calls[1]));
    read_->reduced_motion = reduced_motion_wish(animations, reduce);
    if (const std::optional<double> f = portal_double(answer_of(calls[2]))) read_->text_scale = text_scale_step(*f);
    return *read_;
}

} // namespace sky
