// Time of a 1000-item mission upload and download between a real vehicle and the simulated
// vehicle over loopback UDP: median of five rounds each. Targets: upload <= 2 s, download <= 2 s.
// Then 301 items of each plan type (mission, fence, rally) up and down a link that loses one
// mission message in ten each way, the same losses on every revision: median and worst of five
// rounds, each checked item by item. Target: every transfer intact, every download under 5 s (an
// upload goes as fast as the vehicle asks again for what it lost: the simulated one after 100 ms).
// A download whose losses take every try of one request (7 in a row, one such in about 370
// downloads of 301 items) must give up; it is counted apart, not as a fault.
// For the mission it also counts what the ground station sent (requests of a download, count
// and items of an upload), and it moves 301 items over a link with a 300 ms round trip (the
// vehicle answers 300 ms late and asks again after a second): time and messages sent.

#include "BenchSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>

#include <algorithm>
#include <cstdio>

#include "ConnectedSimulatedVehicle.h"
#include "GeoFenceManager.h"
#include "RallyPointManager.h"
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

constexpr int kLossyItems = 301;
constexpr int kLossyRounds = 5;
constexpr double kLossRate = 0.1;
constexpr double kLossyTargetMs = 5000.0;
constexpr int kSlowLinkMs = 300;
// Each way takes at least 301 round trips: one round.
constexpr int kSlowRounds = 1;
constexpr int kSlowTimeoutMs = 600000;

// A plan of each type as the manager is handed it: the mission with its home item first (PX4
// drops it, so kLossyItems go over the wire), a fence polygon's vertices, rally points.
QList<MissionItem *> lossyPlan(MAV_MISSION_TYPE type)
{
    QList<MissionItem *> items;
    if (type == MAV_MISSION_TYPE_MISSION) {
        items.append(new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.0, 8.0, 400, true, false));
    }
    for (int i = 0; i < kLossyItems; i++) {
        const double lat = 47.0 + i * 1e-5;
        const double lon = 8.0 + i * 2e-5;
        if (type == MAV_MISSION_TYPE_MISSION) {
            items.append(new MissionItem(i + 1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, lat, lon,
                                         20 + i, true, false));
        } else if (type == MAV_MISSION_TYPE_FENCE) {
            items.append(new MissionItem(i, MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION, MAV_FRAME_GLOBAL, kLossyItems, 0,
                                         0, 0, lat, lon, 0, false, false));
        } else {
            items.append(new MissionItem(i, MAV_CMD_NAV_RALLY_POINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, lat, lon,
                                         20 + i, false, false));
        }
    }
    return items;
}

using Fault = SimulatedVehicle::MissionFault;
// Which sent or received messages of one id the script loses, by their index.
using Losses = QMap<std::pair<Fault, uint32_t>, QSet<int>>;

// One message in ten of each mission message id lost, each way, from a seed: the vehicle's
// scripted faults, which every revision of the simulated vehicle has.
Losses scriptLosses(SimulatedVehicle &sim, quint32 seed)
{
    sim.clearMissionScripts();
    QRandomGenerator random(seed);
    const QList<std::pair<Fault, uint32_t>> ways{
        {Fault::DropSent, MAVLINK_MSG_ID_MISSION_COUNT},        {Fault::DropSent, MAVLINK_MSG_ID_MISSION_ITEM_INT},
        {Fault::DropSent, MAVLINK_MSG_ID_MISSION_REQUEST_INT},  {Fault::DropSent, MAVLINK_MSG_ID_MISSION_ACK},
        {Fault::DropReceived, MAVLINK_MSG_ID_MISSION_REQUEST_LIST}, {Fault::DropReceived, MAVLINK_MSG_ID_MISSION_REQUEST_INT},
        {Fault::DropReceived, MAVLINK_MSG_ID_MISSION_COUNT},    {Fault::DropReceived, MAVLINK_MSG_ID_MISSION_ITEM_INT},
        {Fault::DropReceived, MAVLINK_MSG_ID_MISSION_ACK},
    };
    Losses losses;
    for (const auto &way : ways) {
        for (int index = 0; index < 20 * kLossyItems; index++) {
            if (random.generateDouble() < kLossRate) {
                sim.addMissionFault(way.first, way.second, index);
                losses[way].insert(index);
            }
        }
    }
    return losses;
}

// The request of a read that the script loses every try of, as the vehicle meets the tries
// (each request and its answer take the next index of their ids): -1 none, 0 the count, k + 1
// item k. A read sends a request at most maxRetries + 1 times, so such a read must fail,
// however soon it asks again.
int readStepLostEveryTry(const Losses &losses, int count)
{
    const int tries = PlanManager::timings().maxRetries + 1;
    QHash<uint32_t, int> received;
    QHash<uint32_t, int> sent;
    const auto delivered = [&](uint32_t request, uint32_t answer) {
        if (losses.value({Fault::DropReceived, request}).contains(received[request]++)) {
            return false;
        }
        return !losses.value({Fault::DropSent, answer}).contains(sent[answer]++);
    };
    for (int step = 0; step <= count; step++) {
        const uint32_t request = step == 0 ? MAVLINK_MSG_ID_MISSION_REQUEST_LIST : MAVLINK_MSG_ID_MISSION_REQUEST_INT;
        const uint32_t answer = step == 0 ? MAVLINK_MSG_ID_MISSION_COUNT : MAVLINK_MSG_ID_MISSION_ITEM_INT;
        int lost = 0;
        while (!delivered(request, answer)) {
            if (++lost == tries) {
                return step;
            }
        }
    }
    return -1;
}

bool sameAsWire(const MissionItem *item, const mavlink_mission_item_int_t &wire, int seq)
{
    // Degrees go over the wire truncated to 1e-7.
    return item->sequenceNumber() == seq && int(wire.seq) == seq && item->command() == wire.command
        && qAbs(qRound64(item->param5() * 1e7) - wire.x) <= 1 && qAbs(qRound64(item->param6() * 1e7) - wire.y) <= 1
        && float(item->param7()) == wire.z;
}

// Runs the event loop until the signal arrives or the time is up. QTest::qWaitFor would sleep
// 10 ms between its checks, which is more than an item's whole round trip.
template<typename Signal>
void waitForSignal(PlanManager *manager, Signal signal, int timeoutMs = kRoundTimeoutMs)
{
    QEventLoop loop;
    QObject::connect(manager, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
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

    bool lossyOk = true;
    SimulatedVehicle &sim = connection.sim;
    const std::pair<MAV_MISSION_TYPE, const char *> types[] = {
        {MAV_MISSION_TYPE_MISSION, "mission"}, {MAV_MISSION_TYPE_FENCE, "fence"}, {MAV_MISSION_TYPE_RALLY, "rally"}};
    for (const auto &typeAndName : types) {
        const MAV_MISSION_TYPE type = typeAndName.first;
        const char *name = typeAndName.second;
        PlanManager *planManager = type == MAV_MISSION_TYPE_MISSION ? static_cast<PlanManager *>(manager)
                                 : type == MAV_MISSION_TYPE_FENCE ? static_cast<PlanManager *>(connection.vehicle->geoFenceManager())
                                                                  : static_cast<PlanManager *>(connection.vehicle->rallyPointManager());
        QList<double> ups;
        QList<double> downs;
        QList<double> upSent;
        QList<double> downSent;
        int failedUps = 0;
        int failedDowns = 0;
        int downsLostByScript = 0;
        for (int round = 0; round < kLossyRounds; round++) {
            scriptLosses(sim, 1000 + round * 10 + type);
            const int upBefore = sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT) + sim.receivedCount(MAVLINK_MSG_ID_MISSION_ITEM_INT);
            QSignalSpy sent(planManager, &PlanManager::sendComplete);
            QElapsedTimer timer;
            timer.start();
            planManager->writeMissionItems(lossyPlan(type));
            waitForSignal(planManager, &PlanManager::sendComplete);
            const double upMs = timer.nsecsElapsed() / 1e6;
            const auto onVehicle = sim.missionItems(type);
            bool upIntact = !sent.isEmpty() && !sent.first().first().toBool() && onVehicle.count() == kLossyItems;
            for (int i = 0; upIntact && i < kLossyItems; i++) {
                upIntact = sameAsWire(planManager->missionItems().at(i), onVehicle.at(i), i);
            }
            if (!upIntact) {
                std::fprintf(stderr, "%s upload round %d: %s after %.0f ms, %lld items on the vehicle\n", name, round,
                             sent.isEmpty() ? "no end" : sent.first().first().toBool() ? "failed" : "altered", upMs,
                             qlonglong(onVehicle.count()));
            }
            if (upIntact) {
                ups.append(upMs);
                upSent.append(sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT) + sim.receivedCount(MAVLINK_MSG_ID_MISSION_ITEM_INT)
                              - upBefore);
            } else {
                failedUps++;
            }
            // The vehicle's list as the upload left it; if the upload failed, the one it had.
            while (planManager->inProgress()) {
                waitForSignal(planManager, &PlanManager::inProgressChanged);
            }
            if (onVehicle.count() != kLossyItems) {
                QList<mavlink_mission_item_int_t> wire;
                for (MissionItem *item : lossyPlan(type)) {
                    mavlink_mission_item_int_t w{};
                    w.seq = uint16_t(wire.count());
                    w.command = uint16_t(item->command());
                    w.frame = uint8_t(item->frame());
                    w.x = int32_t(qRound64(item->param5() * 1e7));
                    w.y = int32_t(qRound64(item->param6() * 1e7));
                    w.z = float(item->param7());
                    w.mission_type = uint8_t(type);
                    if (!(type == MAV_MISSION_TYPE_MISSION && item->sequenceNumber() == 0)) {
                        wire.append(w);
                    }
                    delete item;
                }
                sim.setMissionItems(type, wire);
            }

            const Losses readLosses = scriptLosses(sim, 5000 + round * 10 + type);
            const int downBefore = sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_LIST)
                                 + sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_INT);
            QSignalSpy loaded(planManager, &PlanManager::newMissionItemsAvailable);
            QSignalSpy readErrors(planManager, &PlanManager::error);
            timer.restart();
            planManager->loadFromVehicle();
            waitForSignal(planManager, &PlanManager::newMissionItemsAvailable);
            const double downMs = timer.nsecsElapsed() / 1e6;
            const auto expected = sim.missionItems(type);
            bool downIntact = !loaded.isEmpty() && planManager->missionItems().count() == kLossyItems;
            for (int i = 0; downIntact && i < kLossyItems; i++) {
                downIntact = sameAsWire(planManager->missionItems().at(i), expected.at(i), i);
            }
            const int lostStep = readStepLostEveryTry(readLosses, int(expected.count()));
            const bool gaveUp = !readErrors.isEmpty()
                             && readErrors.first().at(0).toInt() == PlanManager::ErrorRetriesExhausted;
            if (!downIntact) {
                std::fprintf(stderr, "%s download round %d: %lld items of %lld after %.0f ms: %s\n", name, round,
                             qlonglong(planManager->missionItems().count()), qlonglong(expected.count()), downMs,
                             readErrors.isEmpty() ? "" : qPrintable(readErrors.first().at(1).toString()));
            }
            if (lostStep >= 0) {
                std::fprintf(stderr, "%s download round %d: the scripted losses take all %d tries of %s\n", name, round,
                             PlanManager::timings().maxRetries + 1,
                             qPrintable(lostStep == 0 ? QStringLiteral("the count") : QStringLiteral("item %1").arg(lostStep - 1)));
            }
            if (downIntact) {
                downs.append(downMs);
                downSent.append(sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_LIST)
                                + sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_INT) - downBefore);
            } else if (lostStep >= 0 && gaveUp) {
                downsLostByScript++;
            } else {
                failedDowns++;
            }
            while (planManager->inProgress()) {
                waitForSignal(planManager, &PlanManager::inProgressChanged);
            }
        }
        sim.clearMissionScripts();
        const auto report = [&](const char *direction, const QList<double> &times, int failed, bool timed) {
            if (failed > 0) {
                std::printf("%d items at 10 %% loss, %s %s: %d of %d rounds failed or came back altered\n",
                            kLossyItems, name, direction, failed, kLossyRounds);
                lossyOk = false;
            }
            if (times.isEmpty()) {
                return;
            }
            const double worst = *std::max_element(times.cbegin(), times.cend());
            std::printf("%d items at 10 %% loss, %s %s: median %.0f ms, worst %.0f ms\n", kLossyItems, name, direction,
                        median(times), worst);
            lossyOk = lossyOk && (!timed || worst <= kLossyTargetMs);
        };
        report("upload", ups, failedUps, false);
        report("download", downs, failedDowns, true);
        if (type == MAV_MISSION_TYPE_MISSION && !upSent.isEmpty() && !downSent.isEmpty()) {
            std::printf("%d items at 10 %% loss, mission: median %.0f messages sent for an upload, %.0f requests for a "
                        "download\n",
                        kLossyItems, median(upSent), median(downSent));
        }
        if (downsLostByScript > 0) {
            std::printf("%d items at 10 %% loss, %s download: %d of %d rounds lose every try of one request to the "
                        "scripted losses and give up, as a read must\n",
                        kLossyItems, name, downsLostByScript, kLossyRounds);
        }
    }
    // A slow link: every answer 300 ms late; the vehicle asks again after a second.
    bool slowOk = true;
    {
        sim.clearMissionScripts();
        sim.setMissionAnswerDelay(kSlowLinkMs);
        sim.setMissionRetryInterval(1000);
        QList<double> ups;
        QList<double> downs;
        QList<double> upSent;
        QList<double> downSent;
        for (int round = 0; round < kSlowRounds; round++) {
            const int upBefore = sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT) + sim.receivedCount(MAVLINK_MSG_ID_MISSION_ITEM_INT);
            QSignalSpy sent(manager, &PlanManager::sendComplete);
            QElapsedTimer timer;
            timer.start();
            manager->writeMissionItems(lossyPlan(MAV_MISSION_TYPE_MISSION));
            waitForSignal(manager, &PlanManager::sendComplete, kSlowTimeoutMs);
            const double upMs = timer.nsecsElapsed() / 1e6;
            if (sent.isEmpty() || sent.first().first().toBool()
                || sim.missionItems(MAV_MISSION_TYPE_MISSION).count() != kLossyItems) {
                std::fprintf(stderr, "300 ms round trip: upload round %d failed\n", round);
                slowOk = false;
            } else {
                ups.append(upMs);
                upSent.append(sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT) + sim.receivedCount(MAVLINK_MSG_ID_MISSION_ITEM_INT)
                              - upBefore);
            }
            while (manager->inProgress()) {
                waitForSignal(manager, &PlanManager::inProgressChanged);
            }
            const int downBefore = sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_LIST)
                                 + sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_INT);
            QSignalSpy loaded(manager, &PlanManager::newMissionItemsAvailable);
            timer.restart();
            manager->loadFromVehicle();
            waitForSignal(manager, &PlanManager::newMissionItemsAvailable, kSlowTimeoutMs);
            const double downMs = timer.nsecsElapsed() / 1e6;
            if (loaded.isEmpty() || manager->missionItems().count() != kLossyItems) {
                std::fprintf(stderr, "300 ms round trip: download round %d failed\n", round);
                slowOk = false;
            } else {
                downs.append(downMs);
                downSent.append(sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_LIST)
                                + sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_INT) - downBefore);
            }
            while (manager->inProgress()) {
                waitForSignal(manager, &PlanManager::inProgressChanged);
            }
        }
        sim.clearMissionScripts();
        if (!ups.isEmpty()) {
            std::printf("%d items on a 300 ms round trip, mission upload: median %.0f ms, %.0f messages sent\n",
                        kLossyItems, median(ups), median(upSent));
        }
        if (!downs.isEmpty()) {
            std::printf("%d items on a 300 ms round trip, mission download: median %.0f ms, %.0f requests sent\n",
                        kLossyItems, median(downs), median(downSent));
        }
    }
    connection.disconnect();
    return upload <= 2.0 && download <= 2.0 && lossyOk && slowOk ? 0 : 2;
}
