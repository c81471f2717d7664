// Onboard log download: LOG_DATA into the file. A simulated vehicle lists one 32 MiB log and
// stays silent; its LOG_DATA messages are then handed to the vehicle's signal in order, as the
// link would, and the controller writes them (target >= 20 MB/s). The file must arrive whole.
// Then a list of 65535 logs, the most a vehicle can announce, is made and cleared.

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>

#include "ConnectedSimulatedVehicle.h"
#include "OnboardLogController.h"
#include "OnboardLogEntry.h"

namespace {

constexpr int kLogBytes = 32 * 1024 * 1024;
constexpr int kBin = 90;

QByteArray content()
{
    QByteArray bytes(kLogBytes, '\0');
    for (int i = 0; i < kLogBytes; ++i) {
        bytes[i] = static_cast<char>((i * 131 + i / 7919) & 0xFF);
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroBench"));
    QTemporaryDir local;
    const QByteArray log = content();

    ConnectedSimulatedVehicle::Connection connection;
    connection.sim.setTelemetryEnabled(false);
    connection.sim.setOnboardLogs({{1704290709u, log}});
    if (!connection.connect()) {
        std::fprintf(stderr, "OnboardLogBench: the vehicle did not connect\n");
        return 1;
    }
    OnboardLogController controller;
    controller.refresh();
    if (!QTest::qWaitFor([&] { return !controller.requestingList(); }, 10000) || controller.model()->count() != 1) {
        std::fprintf(stderr, "OnboardLogBench: the log was not listed\n");
        return 1;
    }
    // From here the vehicle sends nothing: the bench feeds every LOG_DATA itself.
    connection.sim.setLogLossPercent(100.0);
    controller.selectAll(true);
    controller.download(local.path());

    Vehicle *vehicle = connection.vehicle;
    QElapsedTimer timer;
    timer.start();
    for (int offset = 0; offset < kLogBytes; offset += kBin) {
        const int count = std::min(kBin, kLogBytes - offset);
        emit vehicle->logData(uint32_t(offset), 0, uint8_t(count), reinterpret_cast<const uint8_t *>(log.constData() + offset));
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    auto *entry = controller.model()->value<ZVROnboardLogEntry>(0);
    QFile file(local.filePath(OnboardLogController::logFileName(0, entry->time(), QStringLiteral(".ulg"))));
    if (entry->status() != QLatin1String("Downloaded") || !file.open(QIODevice::ReadOnly) || file.readAll() != log) {
        std::fprintf(stderr, "OnboardLogBench: the log did not arrive whole (%s)\n", qPrintable(entry->status()));
        return 1;
    }
    std::printf("OnboardLogBench: LOG_DATA into the file, 32 MiB at %.1f MB/s (target >= 20 MB/s)\n",
                kLogBytes / seconds / 1e6);

    // The longest list LOG_ENTRY can announce, made and cleared as the next listing starts.
    controller.refresh();
    emit vehicle->logEntry(0, 0, 0, 65535, 65534);
    if (controller.model()->count() != 65535) {
        std::fprintf(stderr, "OnboardLogBench: the list of 65535 logs was not made\n");
        return 1;
    }
    controller.cancel();
    timer.restart();
    controller.refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("OnboardLogBench: a list of 65535 logs cleared in %.0f ms\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}
