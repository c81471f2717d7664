// Time of a 1000-item mission upload and download between a real vehicle and the simulated
// vehicle over loopback UDP: median of five rounds each. Targets: upload <= 2 s, download <= 2 s.

#include "BenchSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <cstdio>

#include "ConnectedSimulatedVehicle.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "PlanManager.h"

namespace {

constexpr int kItemCount = 1000;
constexpr int kRounds = 5;
constexpr int kRoundTimeoutMs = 60000;

QList<MissionItem *> mission()
{
    QList<MissionItem *> items;
    // The home item first; PX4 does not get it.
    items.append(new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.0, 8.0, 400, true, false));
    for (int i = 1; i <= kItemCount; i++) {
        items.append(new MissionItem(i, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0,
                                     47.0 + i * 1e-5, 8.0 + i * 1e-5, 50, true, false));
    }
    return items;
}

// Runs the event loop until the signal arrives or the time is up. QTest::qWaitFor would sleep
// 10 ms between its checks, which is more than an item's whole round trip.
template<typename Signal>
void waitForSignal(PlanManager *manager, Signal signal)
{
    QEventLoop loop;
    QObject::connect(manager, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRoundTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroBench"));

    ConnectedSimulatedVehicle::Connection connection;
    if (!connection.connect()) {
        std::fprintf(stderr, "MissionTransferBench: the vehicle did not connect\n");
        return 1;
    }
    MissionManager *manager = connection.vehicle->missionManager();

    QList<double> uploads;
    QList<double> downloads;
    for (int round = 0; round < kRounds; round++) {
        QSignalSpy sent(manager, &PlanManager::sendComplete);
        QElapsedTimer timer;
        timer.start();
        manager->writeMissionItems(mission());
        waitForSignal(manager, &PlanManager::sendComplete);
        if (sent.isEmpty() || sent.first().first().toBool()) {
            std::fprintf(stderr, "MissionTransferBench: upload failed\n");
            return 1;
        }
        uploads.append(timer.elapsed() / 1000.0);

        QSignalSpy loaded(manager, &PlanManager::newMissionItemsAvailable);
        timer.restart();
        manager->loadFromVehicle();
        waitForSignal(manager, &PlanManager::newMissionItemsAvailable);
        if (loaded.isEmpty() || manager->missionItems().count() != kItemCount) {
            std::fprintf(stderr, "MissionTransferBench: download failed\n");
            return 1;
        }
        downloads.append(timer.elapsed() / 1000.0);
    }

    const double upload = median(uploads);
    const double download = median(downloads);
    std::printf("MissionTransferBench: %d items, upload median %.3f s (target <= 2 s), download median %.3f s "
                "(target <= 2 s)\n",
                kItemCount, upload, download);
    connection.disconnect();
    return upload <= 2.0 && download <= 2.0 ? 0 : 2;
}
