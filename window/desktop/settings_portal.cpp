/*
 * Reads one setting through a blocking D-Bus call, and separately strips the variants that wrap
 * its answer.
 */
#include "settings_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace porukano {

namespace {

QDBusMessage askPortal(const QDBusConnection& bus, const QString& method, const QString& group, const QString& key,
                       int timeoutMs)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kSettingsInterface), method);
    call << group << key;
    return bus.call(call, QDBus::Block, timeoutMs);
}

}  // namespace

QVariant readPortalSetting(const QDBusConnection& bus, const QString& group, const QString& key, int timeoutMs)
{
    QDBusMessage reply = askPortal(bus, QStringLiteral("ReadOne"), group, key, timeoutMs);
    // Only an unknown method leads to a second call, as after a timeout it would just wait again.
    // Each call has its own timeoutMs, so 250 allows up to 500 ms in all.
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        reply = askPortal(bus, QStringLiteral("Read"), group, key, timeoutMs);
    }
    // Every failure becomes an invalid QVariant, which callers can test with isValid().
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst();
}

QVariant unwrappedPortalValue(const QVariant& answer)
{
    // Read's answer takes two rounds, ReadOne's one; a plain or invalid value passes unchanged.
    QVariant value = answer;
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace porukano
