/*
 * Plays the desktop's settings portal for tests, over a real D-Bus connection. One object for each
 * portal version lives on a thread of its own, and serve() puts one of them at the portal's path
 * and claims the service name. A call arrives on that thread, goes through reply() to answer(),
 * and comes back as a value or a D-Bus error. The test fills the values from its own thread, so a
 * mutex guards the map, while the call counter and the lateness flag are atomic.
 */
#include "fake_settings_portal.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutexLocker>

namespace porukano::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

// The portal as the bus sees it: Read, and ReadOne from version 2 on.
class PortalObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    PortalObject(FakeSettingsPortal& portal, bool readOne) : portal_(portal), readOne_(readOne) {}

public slots:
    // Wraps the answer once more, giving a variant within a variant. When reply() has already sent
    // an error, the value returned here is dropped.
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& call)
    {
        const QDBusVariant value = reply(group, key, call);
        return QDBusVariant(QVariant::fromValue(value));
    }

    QDBusVariant ReadOne(const QString& group, const QString& key, const QDBusMessage& call)
    {
        if (!readOne_) {
            // A delayed reply tells Qt not to send the slot's return value. Without it the caller
            // would get a second answer after the error.
            call.setDelayedReply(true);
            portal_.connection_.send(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                    QStringLiteral("no ReadOne in version 1")));
            return {};
        }
        return reply(group, key, call);
    }

private:
    QDBusVariant reply(const QString& group, const QString& key, const QDBusMessage& call)
    {
        const QVariant value = portal_.answer(group, key);
        // An invalid QVariant is how answer() says that the key is not held.
        if (!value.isValid()) {
            call.setDelayedReply(true);
            portal_.connection_.send(call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                    QStringLiteral("no such setting")));
            return {};
        }
        // This holds up the portal's thread and not the test's, so later calls wait behind it as
        // well.
        if (portal_.late_) QThread::sleep(2);
        return QDBusVariant(value);
    }

    FakeSettingsPortal& portal_;
    bool readOne_;
};

// The bus is declared before the connection and so is started first, which the address needs.
FakeSettingsPortal::FakeSettingsPortal()
    : connection_(QDBusConnection::connectToBus(QString::fromLatin1(bus_.address()),
                                                QStringLiteral("fake-settings-portal"))),
      versionOne_(std::make_unique<PortalObject>(*this, false)),
      versionTwo_(std::make_unique<PortalObject>(*this, true))
{
    thread_.start();
    // Qt runs the slots of an exported object in the thread the object belongs to, so moving them
    // here keeps calls off the test's thread.
    versionOne_->moveToThread(&thread_);
    versionTwo_->moveToThread(&thread_);
}

// The thread has to end before the members are destroyed: the two objects belong to it and may be
// deleted from here only once it has finished.
FakeSettingsPortal::~FakeSettingsPortal()
{
    withdraw();
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-settings-portal"));
}

bool FakeSettingsPortal::serve(Version version)
{
    // A path holds one object at a time, so the earlier version has to leave before the other can
    // be registered.
    connection_.unregisterObject(kPath);
    QObject* object = version == Version::One ? versionOne_.get() : versionTwo_.get();
    return connection_.registerObject(kPath, object, QDBusConnection::ExportAllSlots) &&
           connection_.registerService(kService);
}

void FakeSettingsPortal::withdraw()
{
    connection_.unregisterObject(kPath);
    connection_.unregisterService(kService);
}

void FakeSettingsPortal::set(const QString& group, const QString& key, const QVariant& value)
{
    const QMutexLocker lock(&mutex_);
    values_.insert({group, key}, value);
}

void FakeSettingsPortal::clear()
{
    const QMutexLocker lock(&mutex_);
    values_.clear();
}

bool FakeSettingsPortal::announce(const QString& group, const QString& key, const QVariant& value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    // The value travels as a D-Bus variant, so its type may differ from signal to signal. The
    // stored values stay as they are; a test that wants both calls set() too.
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    return connection_.send(signal);
}

QVariant FakeSettingsPortal::answer(const QString& group, const QString& key)
{
    // Counts calls for missing keys as well, but not a ReadOne refused in version 1, which does
    // not get this far.
    ++asked_;
    const QMutexLocker lock(&mutex_);
    return values_.value({group, key});
}

}  // namespace porukano::test

#include "fake_settings_portal.moc"
