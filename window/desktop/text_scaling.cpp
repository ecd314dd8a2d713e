#include "text_scaling.h"

#include <QDBusConnection>
#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "settings_portal.h"
#include "twips.h"

namespace porukano {

namespace {

// The toolkit's Wayland platform takes its dots per inch from here, and its
// scaling turns them into a factor over its pixel's, as its X11 platform
// does with Xft.dpi.
constexpr char kWaylandDpi[] = "QT_WAYLAND_FORCE_DPI";
constexpr double kLargestFactor = 3.0;

// A portal that is slow to answer costs the start no more than this; the
// window then opens at its own size.
constexpr int kPortalTimeoutMs = 250;

QByteArray chosenPlatform(int argc, char* argv[])
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) platform = argv[++i];
    }
    return platform;
}

// Where the toolkit looks for its platforms: a build without its Wayland
// platform draws through X11 even on a Wayland desktop.
bool waylandPlatformInstalled()
{
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
    QStringList pluginPaths = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    pluginPaths << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& path : pluginPaths) folders << path + QStringLiteral("/platforms");
    return std::any_of(folders.cbegin(), folders.cend(), [](const QString& folder) {
        return !QDir(folder).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
    });
}

// On a connection of its own, closed again: the toolkit's shared session
// connection, made before the application, would deliver the toolkit's own
// messages before its event loop runs, which it made to wait for that.
QVariant portalTextScaling()
{
    const QString name = QStringLiteral("porukano-settings-portal");
    QVariant answer;
    if (const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        bus.isConnected()) {
        answer = readPortalSetting(bus, QStringLiteral("org.gnome.desktop.interface"),
                                   QStringLiteral("text-scaling-factor"), kPortalTimeoutMs);
    }
    QDBusConnection::disconnectFromBus(name);
    return answer;
}

}  // namespace

double textScalingFactor(const QVariant& answer)
{
    const QVariant value = unwrappedPortalValue(answer);
    if (value.metaType() != QMetaType::fromType<double>()) return 1.0;
    const double factor = value.toDouble();
    if (!std::isfinite(factor) || factor < 1.0) return 1.0;
    return std::min(factor, kLargestFactor);
}

bool triesWaylandFirst(QByteArrayView chosen, bool waylandDisplay, bool waylandSession)
{
    if (!chosen.isEmpty()) return chosen.startsWith("wayland");
    return waylandDisplay || waylandSession;
}

void followDesktopTextScaling(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kWaylandDpi)) return;
    const QByteArray chosen = chosenPlatform(argc, argv);
    if (!triesWaylandFirst(chosen, qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
                           qgetenv("XDG_SESSION_TYPE") == "wayland")) {
        return;
    }
    if (chosen.isEmpty() && !waylandPlatformInstalled()) return;
    const double factor = textScalingFactor(portalTextScaling());
    if (factor == 1.0) return;
    // Read by nothing but the Wayland platform: should the toolkit fall back
    // to X11 after all, the window keeps the scale Xft.dpi gives it there.
    qputenv(kWaylandDpi, QByteArray::number(std::lround(factor * kPixelsPerInch)));
}

}  // namespace porukano
