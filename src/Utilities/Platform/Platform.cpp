#include "Platform.h"

#include "NativeServices.h"
#include "RunGuard.h"
#include "SessionBusProbe.h"
#include "ShaderDiskCache.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include <cstdio>

namespace {

constexpr const char *kAppName = "ZVR-Brantel-Mod";
// Long enough for a bus on a busy machine: a live one answers within milliseconds.
constexpr int kSessionBusAnswerMs = 3000;

RunGuard &runGuard()
{
    // Lives until process exit, where its destructor removes the lock file.
    static RunGuard guard(QStringLiteral("%1 RunGuardKey").arg(QLatin1String(kAppName)));
    return guard;
}

int refuseStart(const QString &message)
{
    std::fprintf(stderr, "Error: %s\n", qPrintable(message));
    std::fflush(stderr);
    NativeServices::showStopAlert(QStringLiteral("Error"), message);
    return -1;
}

} // namespace

namespace Platform {

std::optional<int> initialize(int argc, char *argv[], const ZVRCommandLineParser::CommandLineParseResult &args)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)

    if (!args.allowMultiple) {
        QString error;
        switch (runGuard().tryToRun(&error)) {
        case RunGuard::LockResult::Acquired:
            break;
        case RunGuard::LockResult::HeldByOther:
            return refuseStart(QCoreApplication::translate("main",
                "A second instance of %1 is already running. Please close the other instance and try again.")
                                   .arg(QLatin1String(kAppName)));
        case RunGuard::LockResult::Failed:
            // Not another instance: say what went wrong instead of blaming one.
            return refuseStart(QCoreApplication::translate("main", "Cannot start %1: %2")
                                   .arg(QLatin1String(kAppName), error));
        }
    }

    if (!qEnvironmentVariableIsSet("QT_ASSUME_STDERR_HAS_CONSOLE")) {
        qputenv("QT_ASSUME_STDERR_HAS_CONSOLE", "1");
    }
    if (!qEnvironmentVariableIsSet("QT_FORCE_STDERR_LOGGING")) {
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
    }

    NativeServices::disableAppNap();

    // A session bus that does not answer is no bus: every library then goes on without one
    // instead of waiting for it (the joystick library's wait never ends).
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QString why;
    if (!bus.isEmpty() && !SessionBusProbe::answers(bus, kSessionBusAnswerMs, &why)) {
        std::fprintf(stderr, "Warning: the session bus %s does not answer (%s); going on without it\n", qPrintable(bus),
                     qPrintable(why));
        std::fflush(stderr);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // Before the first graphics context reads it.
    (void)ShaderDiskCache::configure();

    if (args.useSoftwareOpenGL) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents);

    return std::nullopt;
}

} // namespace Platform
