// A real vehicle among made-up ones: random traffic on one UDP port (the simulated-vehicle
// program's --random-traffic, valid framing around random payloads from random system ids)
// makes vehicles that answer nothing. Once at least 20 of them are listed, and they have had
// the time to reach their parameter downloads, a real vehicle connects on the same port: the
// time from its first heartbeat until all its parameters are in, and how many made-up
// vehicles are still listed once the noise has stopped and they have been silent a while.
//
// usage: NoiseBench   (ZVR_NOISE_RATE: noise frames a second, 300; ZVR_NOISE_PARAMS: the real
//                      vehicle's parameters, 300; ZVR_FLEET_RUNNER: the simulated-vehicle program)

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <cstdio>

#include "AppSettings.h"
#include "MAVLinkProtocol.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "VehicleTestSupport.h"

namespace {

constexpr int kRealId = 1;
constexpr int kNoiseOwnId = 254; // the noise runner's own vehicle, which answers
constexpr int kMadeUpWanted = 20;
constexpr int kSettleMs = 30000;
constexpr int kTimeoutMs = 180000;

QString runnerPath()
{
    QString runner = qEnvironmentVariable("ZVR_FLEET_RUNNER");
    if (runner.isEmpty()) {
        runner = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../simulated-vehicle"));
    }
    return runner;
}

int madeUpCount()
{
    int count = 0;
    QmlObjectListModel *vehicles = MultiVehicleManager::instance()->vehicles();
    for (int i = 0; i < vehicles->count(); ++i) {
        const int id = VehicleTestSupport::vehicleAt(i)->id();
        count += id != kRealId && id != kNoiseOwnId ? 1 : 0;
    }
    return count;
}

// Runs the event loop until done() or the time is up; false when the time ran out.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start(50);
    if (!done()) {
        loop.exec();
    }
    return done();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("NoiseBench"));
    const int rate = qEnvironmentVariableIsSet("ZVR_NOISE_RATE") ? qBound(1, qEnvironmentVariableIntValue("ZVR_NOISE_RATE"), 10000) : 300;
    const int params = qEnvironmentVariableIsSet("ZVR_NOISE_PARAMS") ? qBound(1, qEnvironmentVariableIntValue("ZVR_NOISE_PARAMS"), 65535) : 300;

    QTemporaryDir settingsDir;
    if (!VehicleTestSupport::initEnvironment(settingsDir)) {
        return 1;
    }
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());
    quint16 port = 0;
    const SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("Noisy link"), &port);
    if (!link) {
        std::printf("no link\n");
        return 1;
    }

    QProcess noise;
    noise.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    noise.setStandardOutputFile(QProcess::nullDevice());
    noise.start(runnerPath(), {QStringLiteral("--port"), QString::number(port), QStringLiteral("--system"),
                               QString::number(kNoiseOwnId), QStringLiteral("--params"), QStringLiteral("1"),
                               QStringLiteral("--random-traffic"), QString::number(rate)});
    if (!noise.waitForStarted(10000)) {
        std::printf("the noise did not start\n");
        return 1;
    }
    QElapsedTimer sinceNoise;
    sinceNoise.start();
    int made = 0;
    QObject context;
    QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&](Vehicle *vehicle) {
        made += vehicle->id() != kRealId && vehicle->id() != kNoiseOwnId ? 1 : 0;
    });
    if (!waitFor([&] { return madeUpCount() >= kMadeUpWanted && sinceNoise.elapsed() >= kSettleMs; }, kTimeoutMs)) {
        std::printf("only %d made-up vehicles listed in %d s\n", madeUpCount(), kTimeoutMs / 1000);
    }
    const int listedAtConnect = madeUpCount();

    QElapsedTimer sinceHeartbeat;
    Vehicle *real = nullptr;
    QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&](Vehicle *vehicle) {
        if (vehicle->id() == kRealId) {
            real = vehicle;
            sinceHeartbeat.start();
        }
    });
    QProcess vehicle;
    vehicle.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vehicle.setStandardOutputFile(QProcess::nullDevice());
    vehicle.start(runnerPath(), {QStringLiteral("--port"), QString::number(port), QStringLiteral("--system"),
                                 QString::number(kRealId), QStringLiteral("--params"), QString::number(params)});
    const bool loaded = vehicle.waitForStarted(10000) && waitFor([&] {
        return real && real->parameterManager()->parametersReady() && !real->parameterManager()->missingParameters();
    }, kTimeoutMs);
    const qint64 loadedMs = loaded ? sinceHeartbeat.elapsed() : -1;

    noise.kill();
    (void) noise.waitForFinished(10000);
    // Silent for well over the loss timeout.
    (void) waitFor([] { return false; }, 10000);
    const int listedAfter = madeUpCount();

    std::printf("noise: %d frames a second; made-up vehicles listed when the real one connected: %d\n", rate,
                listedAtConnect);
    if (loaded) {
        std::printf("real vehicle among made-up ones, all %d parameters: %lld ms\n", params, loadedMs);
    } else {
        std::printf("real vehicle among %d made-up ones: parameters not loaded within %d s\n", listedAtConnect,
                    kTimeoutMs / 1000);
    }
    std::printf("made-up vehicles: %d made, %d still listed 10 s after the noise stopped\n", made, listedAfter);
    std::fflush(stdout);
    vehicle.kill();
    (void) vehicle.waitForFinished(10000);
    (void) VehicleTestSupport::disconnectAllAndWait();
    return 0;
}
