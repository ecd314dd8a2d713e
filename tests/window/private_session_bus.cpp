/*
 * Writes a bus configuration into a temporary folder, starts dbus-daemon on it and puts the
 * address the daemon prints into the process's environment; an early return leaves the address
 * empty.
 */
#include "private_session_bus.h"

#include <QFile>

namespace porukano::test {

namespace {

// No service folders to start from.
constexpr char kBusConfig[] = R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

PrivateSessionBus::PrivateSessionBus()
{
    if (!folder_.isValid()) return;
    const QString configPath = folder_.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(kBusConfig) < 0) return;
    // Closing flushes the text to disk before the daemon reads it.
    config.close();
    // Unforked, the daemon stays this QProcess's child, so the destructor's kill() reaches it.
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configPath,
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000)) return;
    address_ = daemon_.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
}

PrivateSessionBus::~PrivateSessionBus()
{
    daemon_.kill();
    daemon_.waitForFinished();
}

}  // namespace porukano::test
