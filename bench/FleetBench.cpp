// A fleet on one UDP port: the simulated-vehicle program runs N vehicles (--fleet N, a
// heartbeat a second each, with telemetry) against the real link, receiver and vehicle
// manager in this process. Per fleet size: the time from the program's start until all N
// vehicles are listed, until all completed their initial connection, how many had their
// requests answered (capabilities reported, every parameter received), and this side's CPU
// during the connection, afterwards while the fleet only streams, and once the fleet has
// fallen silent (its process stopped, its ports still open) and every vehicle is lost.
//
// Also this process's main thread alone (the GUI thread of the program, which must stay free
// for the link's sake), and the memory each vehicle adds.
//
// usage: FleetBench [--params N] [fleet sizes...]   (defaults: 1000 parameters; 40 and 100)
//        ZVR_FLEET_SIZES="250" FleetBench   sizes for a run through tools/bench.sh, which passes no arguments
//        ZVR_FLEET_PARAMS=300               the parameters, likewise
//        ZVR_FLEET_RUNNER=PATH              the simulated-vehicle program (default: the one of this build);
//                                           against an older tree, give both sides this tree's
//        ZVR_FLEET_RUNNER_ARGS="--mission 10 --attitude-rate 10 --position-rate 5"
//                                           more for the runner: each vehicle's mission and stream rates

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "AppSettings.h"
#include "MAVLinkProtocol.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VehicleTestSupport.h"

namespace {

constexpr int kConnectTimeoutMs = 180000;
constexpr int kSteadyMs = 10000;

// CPU seconds (user and system, all threads) of this process.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of a running child process, from /proc; 0 when it cannot be read.
double childCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    // The command name in parentheses may hold spaces: the fields are counted after it.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0.0;
    }
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

// The UDP datagrams this network namespace received and those the kernel dropped for a full
// receive buffer (run the benchmark in a namespace of its own, `unshare -n`, for figures of
// its own traffic alone); -1 when unreadable.
struct UdpCounters
{
    qint64 received = -1;
    qint64 bufferDrops = -1;
};

UdpCounters udpCounters()
{
    QFile snmp(QStringLiteral("/proc/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> lines = snmp.readAll().split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines.at(i).startsWith("Udp: ") || !lines.at(i + 1).startsWith("Udp: ")) {
            continue;
        }
        const QList<QByteArray> names = lines.at(i).simplified().split(' ');
        const QList<QByteArray> values = lines.at(i + 1).simplified().split(' ');
        UdpCounters counters;
        counters.received = values.value(names.indexOf("InDatagrams"), "-1").toLongLong();
        counters.bufferDrops = values.value(names.indexOf("RcvbufErrors"), "-1").toLongLong();
        return counters;
    }
    return {};
}

// CPU seconds of the calling thread.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The resident memory of this process now, in MB; -1 when unreadable.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1.0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1.0;
}

bool answered(Vehicle *vehicle)
{
    const ParameterManager *parameters = vehicle->parameterManager();
    return vehicle->capabilitiesReported() && parameters->parametersReady() && !parameters->missingParameters();
}

void runFleet(int fleet, int params)
{
    quint16 port = 0;
    const SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("Fleet link"), &port);
    if (!link) {
        std::printf("%d vehicles: no link\n", fleet);
        return;
    }
    QProcess vehicles;
    vehicles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    const UdpCounters udpAtStart = udpCounters();
    const double residentAtStart = residentMb();
    const double cpuAtStart = cpuSeconds();
    const double mainCpuAtStart = threadCpuSeconds();
    clock.start();
    // The runner of the same build (benchmarks are in bench/bin beside it), unless one is named.
    QString runner = qEnvironmentVariable("ZVR_FLEET_RUNNER");
    if (runner.isEmpty()) {
        runner = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../simulated-vehicle"));
    }
    QStringList runnerArgs{QStringLiteral("--port"), QString::number(port), QStringLiteral("--fleet"),
                           QString::number(fleet), QStringLiteral("--params"), QString::number(params)};
    runnerArgs += qEnvironmentVariable("ZVR_FLEET_RUNNER_ARGS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    vehicles.start(runner, runnerArgs);
    if (!vehicles.waitForStarted(10000)) {
        std::printf("%d vehicles: the simulated vehicles did not start\n", fleet);
        return;
    }

    // Timed by the signals; the loop only waits, so that waiting costs no CPU of its own.
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    qint64 listedMs = -1;
    qint64 connectedMs = -1;
    int connected = 0;
    double cpuConnect = 0.0;
    double mainCpuConnect = 0.0;
    QEventLoop loop;
    QObject context;
    QObject::connect(manager, &MultiVehicleManager::vehicleAdded, &context, [&](Vehicle *vehicle) {
        if (manager->vehicles()->count() == fleet) {
            listedMs = clock.elapsed();
        }
        QObject::connect(vehicle, &Vehicle::initialConnectComplete, &context, [&] {
            if (++connected == fleet) {
                connectedMs = clock.elapsed();
                cpuConnect = cpuSeconds() - cpuAtStart;
                mainCpuConnect = threadCpuSeconds() - mainCpuAtStart;
                loop.quit();
            }
        });
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(kConnectTimeoutMs);
    loop.exec();
    deadline.stop();
    const double residentConnected = residentMb();
    const double cpuSteadyStart = cpuSeconds();
    const double mainCpuSteadyStart = threadCpuSeconds();
    QElapsedTimer steady;
    steady.start();
    if (connectedMs >= 0) {
        QTimer::singleShot(kSteadyMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double steadySeconds = double(steady.elapsed()) / 1000.0;
    const double steadyPercent = 100.0 * (cpuSeconds() - cpuSteadyStart) / steadySeconds;
    const double mainSteadyPercent = 100.0 * (threadCpuSeconds() - mainCpuSteadyStart) / steadySeconds;
    const double residentSteady = residentMb();

    // Silent: the vehicles' process stopped; measured once every vehicle counts as lost.
    double silentPercent = -1.0;
    if (connectedMs >= 0) {
        ::kill(pid_t(vehicles.processId()), SIGSTOP);
        const auto allLost = [manager] {
            for (int i = 0; i < manager->vehicles()->count(); ++i) {
                if (!VehicleTestSupport::vehicleAt(i)->vehicleLinkManager()->communicationLost()) {
                    return false;
                }
            }
            return true;
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &allLost] {
            if (allLost()) {
                loop.quit();
            }
        });
        poll.start(100);
        deadline.start(kConnectTimeoutMs);
        loop.exec();
        poll.stop();
        deadline.stop();
        if (allLost()) {
            const double cpuSilentStart = cpuSeconds();
            QElapsedTimer silent;
            silent.start();
            QTimer::singleShot(kSteadyMs, &loop, &QEventLoop::quit);
            loop.exec();
            silentPercent = 100.0 * (cpuSeconds() - cpuSilentStart) / (double(silent.elapsed()) / 1000.0);
        }
        ::kill(pid_t(vehicles.processId()), SIGCONT);
    }

    const int count = manager->vehicles()->count();
    int answeredCount = 0;
    int capabilities = 0;
    int parametersComplete = 0;
    for (int i = 0; i < count; ++i) {
        Vehicle *vehicle = VehicleTestSupport::vehicleAt(i);
        answeredCount += answered(vehicle) ? 1 : 0;
        capabilities += vehicle->capabilitiesReported() ? 1 : 0;
        parametersComplete += vehicle->parameterManager()->parametersReady()
                                      && !vehicle->parameterManager()->missingParameters()
                                  ? 1
                                  : 0;
    }
    const double vehiclesCpu = childCpuSeconds(vehicles.processId());
    const UdpCounters udpAtEnd = udpCounters();
    if (connectedMs < 0) {
        std::printf("%d vehicles, %d parameters each: %d listed, not all connected within %d s\n", fleet, params, count,
                    kConnectTimeoutMs / 1000);
    } else {
        std::printf("%d vehicles, %d parameters each, all listed: %lld ms\n", fleet, params, listedMs);
        std::printf("%d vehicles, %d parameters each, all connected: %lld ms (CPU %.1f s, %.0f %% of one core)\n",
                    fleet, params, connectedMs, cpuConnect, 100.0 * cpuConnect / (double(connectedMs) / 1000.0));
        std::printf("%d vehicles, all connected, main thread: %.1f s of CPU, %.0f %% of one core\n", fleet,
                    mainCpuConnect, 100.0 * mainCpuConnect / (double(connectedMs) / 1000.0));
        std::printf("%d vehicles, streaming afterwards: %.1f %% of one core\n", fleet, steadyPercent);
        std::printf("%d vehicles, streaming afterwards, main thread: %.1f %% of one core\n", fleet, mainSteadyPercent);
        if (residentAtStart >= 0.0 && residentSteady >= 0.0) {
            std::printf("%d vehicles: memory %.0f MB before, %.0f MB when connected, %.0f MB streaming: %.2f MB a "
                        "vehicle\n",
                        fleet, residentAtStart, residentConnected, residentSteady,
                        (residentSteady - residentAtStart) / double(fleet));
        }
        if (silentPercent >= 0.0) {
            std::printf("%d vehicles, silent afterwards: %.1f %% of one core\n", fleet, silentPercent);
        }
    }
    std::printf("%d vehicles: %d of %d listed had their requests answered (capabilities %d, every parameter %d)\n",
                fleet, answeredCount, count, capabilities, parametersComplete);
    std::printf("%d vehicles: the simulated vehicles' process used %.1f s of CPU in %.1f s\n", fleet, vehiclesCpu,
                double(clock.elapsed()) / 1000.0);
    if (udpAtStart.received >= 0 && udpAtEnd.received >= 0) {
        const qint64 received = udpAtEnd.received - udpAtStart.received;
        const qint64 dropped = udpAtEnd.bufferDrops - udpAtStart.bufferDrops;
        std::printf("%d vehicles: UDP datagrams received %lld, dropped for a full receive buffer %lld (%.1f %%)\n", fleet,
                    received, dropped, received + dropped > 0 ? 100.0 * double(dropped) / double(received + dropped) : 0.0);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d vehicles: peak memory of this process %ld MB\n", fleet, usage.ru_maxrss / 1024);
    std::fflush(stdout);

    vehicles.kill();
    (void) vehicles.waitForFinished(10000);
    (void) VehicleTestSupport::disconnectAllAndWait();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("FleetBench"));
    QStringList args = app.arguments().mid(1);
    int params = qEnvironmentVariableIsSet("ZVR_FLEET_PARAMS") ? qBound(1, qEnvironmentVariableIntValue("ZVR_FLEET_PARAMS"), 65535)
                                                                : 1000;
    const qsizetype paramsAt = args.indexOf(QStringLiteral("--params"));
    if (paramsAt >= 0) {
        params = qBound(1, args.value(paramsAt + 1).toInt(), 65535);
        args.remove(paramsAt, qMin<qsizetype>(2, args.size() - paramsAt));
    }
    if (args.isEmpty()) {
        args = qEnvironmentVariable("ZVR_FLEET_SIZES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QList<int> fleets;
    for (const QString &arg : args) {
        const int fleet = arg.toInt();
        if (fleet < 1 || fleet > 250) {
            std::fprintf(stderr, "fleet sizes are 1 to 250, not '%s'\n", qPrintable(arg));
            return 2;
        }
        fleets.append(fleet);
    }
    if (fleets.isEmpty()) {
        fleets = {40, 100};
    }

    QTemporaryDir settingsDir;
    if (!VehicleTestSupport::initEnvironment(settingsDir)) {
        return 1;
    }
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());
    for (const int fleet : fleets) {
        runFleet(fleet, params);
    }
    return 0;
}
