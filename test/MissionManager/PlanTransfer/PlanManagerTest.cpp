#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "MissionTestSupport.h"
#include "TestWait.h"

#include "GeoFenceManager.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "PlanManager.h"
#include "RallyPointManager.h"

#include <QtCore/QScopeGuard>

#include <cmath>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace MissionTestSupport;
using Fault = SimulatedVehicle::MissionFault;

// The mission protocol between a real vehicle and the simulated one: uploads, downloads and
// clear-all of the three plan types, with losses, vehicle errors and retries.
class PlanManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void initialConnectDownloadsAllThree();
    void roundTripEachType_data();
    void roundTripEachType();
    void px4HomeAndJumpTargets();
    void coordinatesAndFrames();
    void losses_data();
    void losses();
    void emptyWriteAckLost_data();
    void emptyWriteAckLost();
    void waitsFollowTheLink_data();
    void waitsFollowTheLink();
    void slowLinkAsksOnce_data();
    void slowLinkAsksOnce();
    void vehicleErrors_data();
    void vehicleErrors();
    void failedReadKeepsNothing();
    void retriesUsedUp_data();
    void retriesUsedUp();
    void progressSequences();
    void messagesForOthersChangeNothing();
    void itemsKeptInSequenceOrder();
    void arduPilotHomeAndStrayInvalidSequence();
    void arduPilotHundredItemsBothWays();

private:
    PlanManager *manager(int type) const;
    bool writeAndWait(PlanManager *manager, const QList<MissionItem *> &items, bool *failed = nullptr);
    bool readAndWait(PlanManager *manager);

    std::unique_ptr<Connection> _connection;
};

namespace {
constexpr int kPlanTransferWaitMs = 10000;
// The simulated vehicle answers every message: no wait needs to run out, however long the
// test process is held up.
const PlanManager::Timings kTestTimings{std::chrono::seconds(10), std::chrono::seconds(10), 6, std::chrono::seconds(10)};
// Where a message is lost a wait has to run out: longer than a stall of the test process while
// the vehicle is answering, short where a read follows the link.
const PlanManager::Timings kLossTimings{std::chrono::seconds(1), std::chrono::milliseconds(50)};
auto useLossTimings(const PlanManager::Timings &timings = kLossTimings)
{
    PlanManager::setTimings(timings);
    return qScopeGuard([] { PlanManager::setTimings(kTestTimings); });
}
} // namespace

void PlanManagerTest::initTestCase()
{
    PlanManager::setTimings(kTestTimings);
    _connection = std::make_unique<Connection>();
    // Something of each type on the vehicle, for the initial connect to download.
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                                     {wireItem(MAV_CMD_NAV_TAKEOFF, MAV_FRAME_GLOBAL_RELATIVE_ALT_INT, 0, 470000000, 80000000, 10),
                                      wireItem(MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT_INT, 0, 470001000, 80001000, 20)});
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_FENCE,
                                     {wireItem(MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION, MAV_FRAME_GLOBAL_INT, 300, 470000000, 80000000, 0)});
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_RALLY,
                                     {wireItem(MAV_CMD_NAV_RALLY_POINT, MAV_FRAME_GLOBAL_RELATIVE_ALT_INT, 0, 470002000, 80002000, 50)});
    QVERIFY(_connection->connect());
}

void PlanManagerTest::cleanupTestCase()
{
    _connection.reset();
    PlanManager::setTimings({});
}

void PlanManagerTest::init()
{
    QVERIFY(_connection && _connection->vehicle);
    _connection->sim.clearMissionScripts();
    // The vehicle asks again only for an item really lost: a repeat after a stall of the test
    // would send the last item twice, and its second acknowledgement would end the next transfer.
    _connection->sim.setMissionRetryInterval(10000);
    _connection->sim.clearReceived();
    for (int type : {0, 1, 2}) {
        QTRY_VERIFY(!manager(type)->inProgress());
    }
    if (app()) {
        app()->messages.clear();
    }
}

PlanManager *PlanManagerTest::manager(int type) const
{
    Vehicle *vehicle = _connection->vehicle;
    switch (type) {
    case MAV_MISSION_TYPE_FENCE:
        return vehicle->geoFenceManager();
    case MAV_MISSION_TYPE_RALLY:
        return vehicle->rallyPointManager();
    default:
        return vehicle->missionManager();
    }
}

bool PlanManagerTest::writeAndWait(PlanManager *planManager, const QList<MissionItem *> &items, bool *failed)
{
    QSignalSpy complete(planManager, &PlanManager::sendComplete);
    planManager->writeMissionItems(items);
    if (!TestWait::until([&] { return !complete.isEmpty(); })) {
        return false;
    }
    if (failed) {
        *failed = complete.first().first().toBool();
    }
    return true;
}

bool PlanManagerTest::readAndWait(PlanManager *planManager)
{
    QSignalSpy complete(planManager, &PlanManager::newMissionItemsAvailable);
    planManager->loadFromVehicle();
    return TestWait::until([&] { return !complete.isEmpty(); });
}

void PlanManagerTest::initialConnectDownloadsAllThree()
{
    Vehicle *vehicle = _connection->vehicle;
    QVERIFY(vehicle->initialPlanRequestComplete());
    const QList<MissionItem *> &mission = vehicle->missionManager()->missionItems();
    QCOMPARE(mission.count(), 2);
    QCOMPARE(mission[0]->command(), MAV_CMD_NAV_TAKEOFF);
    QCOMPARE(mission[1]->frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
    QCOMPARE(vehicle->geoFenceManager()->circles().count(), 1);
    QCOMPARE(vehicle->geoFenceManager()->circles()[0].radius()->rawValue().toDouble(), 300.0);
    QCOMPARE(vehicle->rallyPointManager()->points().count(), 1);
    QCOMPARE(vehicle->rallyPointManager()->points()[0].altitude(), 50.0);
}

void PlanManagerTest::roundTripEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("mission") << int(MAV_MISSION_TYPE_MISSION);
    QTest::newRow("fence") << int(MAV_MISSION_TYPE_FENCE);
    QTest::newRow("rally") << int(MAV_MISSION_TYPE_RALLY);
}

void PlanManagerTest::roundTripEachType()
{
    QFETCH(int, type);
    PlanManager *planManager = manager(type);
    const bool mission = type == MAV_MISSION_TYPE_MISSION;

    // A PX4 mission drops the home item; the other types send every item.
    QList<MissionItem *> items = waypoints(100, mission);
    QList<std::tuple<int, double, double, double>> expected;
    for (int i = mission ? 1 : 0; i < items.count(); i++) {
        expected.append({items[i]->command(), items[i]->param5(), items[i]->param6(), items[i]->param7()});
    }
    bool failed = true;
    QVERIFY(writeAndWait(planManager, items, &failed));
    QVERIFY(!failed);
    QCOMPARE(_connection->sim.missionItems(static_cast<MAV_MISSION_TYPE>(type)).count(), 100);
    QCOMPARE(_connection->sim.missionItems(static_cast<MAV_MISSION_TYPE>(type))[0].mission_type, uint8_t(type));
    QCOMPARE(planManager->missionItems().count(), 100);

    QVERIFY(readAndWait(planManager));
    const QList<MissionItem *> &read = planManager->missionItems();
    QCOMPARE(read.count(), 100);
    for (int i = 0; i < read.count(); i++) {
        QCOMPARE(read[i]->sequenceNumber(), i);
        QCOMPARE(int(read[i]->command()), std::get<0>(expected[i]));
        QVERIFY(std::abs(read[i]->param5() - std::get<1>(expected[i])) < 2e-7);
        QVERIFY(std::abs(read[i]->param6() - std::get<2>(expected[i])) < 2e-7);
        QCOMPARE(read[i]->param7(), std::get<3>(expected[i]));
        QCOMPARE(read[i]->isCurrentItem(), i == 0);
    }

    // Clear-all empties the vehicle and the manager.
    QSignalSpy removed(planManager, &PlanManager::removeAllComplete);
    planManager->removeAll();
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toBool(), false);
    QVERIFY(_connection->sim.missionItems(static_cast<MAV_MISSION_TYPE>(type)).isEmpty());
    QVERIFY(planManager->missionItems().isEmpty());
}

void PlanManagerTest::px4HomeAndJumpTargets()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QList<MissionItem *> items = waypoints(5, true);
    // Plan item 6 jumps to plan item 5 (home is plan item 0).
    items.append(new MissionItem(6, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, 5, 2, 0, 0, 0, 0, 0, true, false));
    // A jump without a target keeps it; its unused x/y are NaN, as section items carry them.
    items.append(new MissionItem(7, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, std::nan(""), 2, 0, 0, std::nan(""), std::nan(""), 0,
                                 true, false));
    QVERIFY(writeAndWait(missionManager, items));

    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), 7);
    QCOMPARE(onVehicle[0].z, 20.0f); // the first waypoint, not home
    QCOMPARE(onVehicle[0].current, uint8_t(1));
    QCOMPARE(onVehicle[1].current, uint8_t(0));
    QCOMPARE(onVehicle[5].command, uint16_t(MAV_CMD_DO_JUMP));
    QCOMPARE(onVehicle[5].param1, 4.0f);
    QVERIFY(std::isnan(onVehicle[6].param1));
    // Section items carry NaN in x/y: "unset" on the wire, NaN again when read.
    QCOMPARE(onVehicle[6].x, std::numeric_limits<int32_t>::max());

    QVERIFY(readAndWait(missionManager));
    QCOMPARE(missionManager->missionItems()[5]->param1(), 5.0);
    QVERIFY(std::isnan(missionManager->missionItems()[6]->param1()));
    QVERIFY(std::isnan(missionManager->missionItems()[6]->param5()));
}

void PlanManagerTest::coordinatesAndFrames()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QList<MissionItem *> items = waypoints(0, true);
    items.append(new MissionItem(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 12.34567891, -12.34567891, 5, true, false));
    items.append(new MissionItem(2, MAV_CMD_DO_SET_ROI_LOCATION, MAV_FRAME_MISSION, 0, 0, 0, 0, 12.7, -3.2, 0, true, false));
    items.append(new MissionItem(3, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 1e10, -1e10, 0, true, false));
    QVERIFY(writeAndWait(missionManager, items));
    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle[0].x, 123456789);
    QCOMPARE(onVehicle[0].y, -123456789);
    QCOMPARE(onVehicle[1].x, 12); // unscaled, truncated
    QCOMPARE(onVehicle[1].y, -3);
    QCOMPARE(onVehicle[2].x, std::numeric_limits<int32_t>::max()); // clamped, not undefined
    QCOMPARE(onVehicle[2].y, std::numeric_limits<int32_t>::min());

    // Frames as the vehicle reports them.
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                                     {wireItem(16, MAV_FRAME_GLOBAL_INT, 0, 10, 20, 1),
                                      wireItem(16, MAV_FRAME_GLOBAL_RELATIVE_ALT_INT, 0, 10, 20, 1),
                                      wireItem(16, MAV_FRAME_GLOBAL_TERRAIN_ALT_INT, 0, 10, 20, 1),
                                      wireItem(201, MAV_FRAME_MISSION, 0, 10, 20, 1)});
    QVERIFY(readAndWait(missionManager));
    const QList<MissionItem *> &read = missionManager->missionItems();
    QCOMPARE(read.count(), 4);
    QCOMPARE(read[0]->frame(), MAV_FRAME_GLOBAL);
    QCOMPARE(read[1]->frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
    QCOMPARE(read[2]->frame(), MAV_FRAME_GLOBAL_TERRAIN_ALT_INT);
    QCOMPARE(read[0]->param5(), 10e-7);
    QCOMPARE(read[3]->param5(), 10.0);
}

void PlanManagerTest::losses_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("times"); // the fault hits this many messages of the id from index on
    QTest::addColumn<int>("errorCode"); // -1: the transfer succeeds

    QTest::newRow("lost COUNT is resent") << true << int(Fault::DropReceived) << int(MAVLINK_MSG_ID_MISSION_COUNT) << 0 << 1 << -1;
    QTest::newRow("repeated request answered again") << true << int(Fault::RepeatSent) << int(MAVLINK_MSG_ID_MISSION_REQUEST_INT) << 2 << 1 << -1;
    QTest::newRow("lost upload item asked again") << true << int(Fault::DropReceived) << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 3 << 1 << -1;
    // The vehicle holds the plan: the last item sent again has it acknowledged again.
    QTest::newRow("lost final ACK") << true << int(Fault::DropSent) << int(MAVLINK_MSG_ID_MISSION_ACK) << 0 << 1 << -1;
    // Every ACK lost, the repeats a stall may add too.
    QTest::newRow("final ACK never comes") << true << int(Fault::DropSent) << int(MAVLINK_MSG_ID_MISSION_ACK) << 0 << 20
                                           << int(PlanManager::ErrorProtocol);
    QTest::newRow("lost REQUEST_LIST") << false << int(Fault::DropReceived) << int(MAVLINK_MSG_ID_MISSION_REQUEST_LIST) << 0 << 1 << -1;
    QTest::newRow("lost download item asked again") << false << int(Fault::DropSent) << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 2 << 1 << -1;
    QTest::newRow("repeated download item ignored") << false << int(Fault::RepeatSent) << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 1 << 1 << -1;
}

void PlanManagerTest::losses()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, messageId);
    QFETCH(int, index);
    QFETCH(int, times);
    QFETCH(int, errorCode);

    const auto restore = useLossTimings();
    MissionManager *missionManager = _connection->vehicle->missionManager();
    if (!write) {
        QVERIFY(writeAndWait(missionManager, waypoints(6, true)));
    }
    _connection->sim.setMissionRetryInterval(300); // a lost upload item asked for again
    for (int i = index; i < index + times; i++) {
        _connection->sim.addMissionFault(static_cast<Fault>(fault), uint32_t(messageId), i);
    }
    QSignalSpy errors(missionManager, &PlanManager::error);

    if (write) {
        bool failed = false;
        QVERIFY(writeAndWait(missionManager, waypoints(6, true), &failed));
        QCOMPARE(failed, errorCode >= 0);
    } else {
        QVERIFY(readAndWait(missionManager));
    }
    if (errorCode >= 0) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toInt(), errorCode);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Mission write failed, vehicle failed to send final ack."));
        return;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(1).toString()));
    QCOMPARE(missionManager->missionItems().count(), 6);
    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), 6);
    for (int i = 0; i < 6; i++) {
        QCOMPARE(missionManager->missionItems()[i]->param7(), double(onVehicle[i].z));
    }
}

void PlanManagerTest::emptyWriteAckLost_data()
{
    QTest::addColumn<int>("acksLost");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("countsSent");

    // The vehicle has cleared its list: the count sent again has that acknowledged again.
    QTest::newRow("lost once") << 1 << false << 2;
    QTest::newRow("never acknowledged") << 7 << true << 7;
}

void PlanManagerTest::emptyWriteAckLost()
{
    QFETCH(int, acksLost);
    QFETCH(bool, failed);
    QFETCH(int, countsSent);

    // Never acknowledged: nothing is answered, so every wait runs out and the short ones do.
    const auto restore = useLossTimings(failed ? PlanManager::Timings{std::chrono::milliseconds(300)} : kLossTimings);
    MissionManager *missionManager = _connection->vehicle->missionManager();
    for (int i = 0; i < acksLost; i++) {
        _connection->sim.addMissionFault(Fault::DropSent, MAVLINK_MSG_ID_MISSION_ACK, i);
    }
    QSignalSpy errors(missionManager, &PlanManager::error);
    bool writeFailed = false;
    // Only the home item: nothing for a PX4 vehicle.
    QVERIFY(writeAndWait(missionManager, waypoints(0, true), &writeFailed));
    QCOMPARE(writeFailed, failed);
    QCOMPARE(errors.count(), failed ? 1 : 0);
    if (failed) {
        QCOMPARE(errors.first().at(0).toInt(), int(PlanManager::ErrorProtocol));
    }
    QTRY_COMPARE(_connection->sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT), countsSent);
    if (!failed) {
        QVERIFY(missionManager->missionItems().isEmpty());
    }
}

void PlanManagerTest::waitsFollowTheLink_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("itemTimeoutMs"); // all but a read's items wait at least this long

    const int sent = int(Fault::DropSent);
    const int received = int(Fault::DropReceived);
    const int mission = MAV_MISSION_TYPE_MISSION;
    QTest::newRow("lost mission item") << mission << false << sent << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 2 << 60000;
    QTest::newRow("lost mission count") << mission << false << sent << int(MAVLINK_MSG_ID_MISSION_COUNT) << 0 << 250;
    QTest::newRow("lost fence item") << int(MAV_MISSION_TYPE_FENCE) << false << sent << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 1 << 60000;
    QTest::newRow("lost rally item") << int(MAV_MISSION_TYPE_RALLY) << false << sent << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 1 << 60000;
    // An upload's first message, and an item the vehicle waits for without asking again.
    QTest::newRow("lost upload count") << mission << true << received << int(MAVLINK_MSG_ID_MISSION_COUNT) << 0 << 250;
    QTest::newRow("lost upload item") << mission << true << received << int(MAVLINK_MSG_ID_MISSION_ITEM_INT) << 2 << 250;
}

void PlanManagerTest::waitsFollowTheLink()
{
    QFETCH(int, type);
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, messageId);
    QFETCH(int, index);
    QFETCH(int, itemTimeoutMs);

    PlanManager *planManager = manager(type);
    const bool mission = type == MAV_MISSION_TYPE_MISSION;
    // The round trip of this loopback link, measured by a read.
    QVERIFY(writeAndWait(planManager, waypoints(4, mission)));
    QVERIFY(readAndWait(planManager));
    // Waits as long as a minute, and a vehicle that never asks again by itself: only a wait
    // that follows the link's round trip asks again in time.
    PlanManager::setTimings({std::chrono::minutes(1), std::chrono::milliseconds(itemTimeoutMs)});
    const auto restore = qScopeGuard([] { PlanManager::setTimings(kTestTimings); });
    _connection->sim.clearMissionScripts(); // the index counts from here
    _connection->sim.setMissionRetryInterval(int(std::chrono::milliseconds(std::chrono::hours(1)).count()));
    _connection->sim.addMissionFault(static_cast<Fault>(fault), uint32_t(messageId), index);
    QSignalSpy errors(planManager, &PlanManager::error);
    if (write) {
        QSignalSpy complete(planManager, &PlanManager::sendComplete);
        planManager->writeMissionItems(waypoints(5, mission));
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 30000);
        QVERIFY2(!complete.first().first().toBool(), qPrintable(errors.value(0).value(1).toString()));
        QCOMPARE(_connection->sim.missionItems(static_cast<MAV_MISSION_TYPE>(type)).count(), 5);
    } else {
        QSignalSpy complete(planManager, &PlanManager::newMissionItemsAvailable);
        planManager->loadFromVehicle();
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 30000);
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(1).toString()));
    QCOMPARE(planManager->missionItems().count(), write ? 5 : 4);
}

void PlanManagerTest::slowLinkAsksOnce_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("download") << false;
    QTest::newRow("upload") << true;
}

// A link whose round trip grows past the waits (here from loopback's to 300 ms): after a few
// repeats while the waits catch up, each item is asked for once.
void PlanManagerTest::slowLinkAsksOnce()
{
    QFETCH(bool, write);
    constexpr int kItems = 10;
    // While the waits catch up.
    constexpr int kRepeats = 5;
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QVERIFY(writeAndWait(missionManager, waypoints(kItems, true)));
    QVERIFY(readAndWait(missionManager));
    PlanManager::setTimings({std::chrono::minutes(1)});
    const auto restore = qScopeGuard([] { PlanManager::setTimings(kTestTimings); });
    _connection->sim.clearMissionScripts();
    _connection->sim.setMissionAnswerDelay(300);
    _connection->sim.clearReceived();
    QSignalSpy errors(missionManager, &PlanManager::error);
    int sent = 0;
    if (write) {
        bool failed = true;
        QVERIFY(writeAndWait(missionManager, waypoints(kItems, true), &failed));
        QVERIFY(!failed);
        sent = _connection->sim.receivedCount(MAVLINK_MSG_ID_MISSION_ITEM_INT);
    } else {
        QVERIFY(readAndWait(missionManager));
        QCOMPARE(missionManager->missionItems().count(), kItems);
        sent = _connection->sim.receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_INT);
    }
    QVERIFY2(sent <= kItems + kRepeats, qPrintable(QString::number(sent)));
    QVERIFY(errors.isEmpty());
}

void PlanManagerTest::vehicleErrors_data()
{
    QTest::addColumn<int>("ackAtItem");   // -1: none
    QTest::addColumn<int>("ackResult");
    QTest::addColumn<int>("requestOutOfRange"); // -1: none
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("textStart");

    QTest::newRow("early accept") << 1 << int(MAV_MISSION_ACCEPTED) << -1 << int(PlanManager::ErrorVehicleResult)
                                  << QStringLiteral("Mission accepted. Item #1 Command: ");
    QTest::newRow("rejected param2") << 3 << int(MAV_MISSION_INVALID_PARAM2) << -1 << int(PlanManager::ErrorVehicleResult)
                                     << QStringLiteral("Param 2 invalid value. Item #3 Command: ");
    QTest::newRow("unknown result") << 0 << 99 << -1 << int(PlanManager::ErrorVehicleResult)
                                    << QStringLiteral("Unknown error: 99. Item #0 Command: ");
    QTest::newRow("request out of range") << -1 << 0 << 4 << int(PlanManager::ErrorRequestOutOfRange)
                                          << QStringLiteral("Vehicle requested item outside range, count:request 4:4. Send to Vehicle failed.");
}

void PlanManagerTest::vehicleErrors()
{
    QFETCH(int, ackAtItem);
    QFETCH(int, ackResult);
    QFETCH(int, requestOutOfRange);
    QFETCH(int, errorCode);
    QFETCH(QString, textStart);

    MissionManager *missionManager = _connection->vehicle->missionManager();
    QVERIFY(writeAndWait(missionManager, waypoints(2, true)));
    QCOMPARE(missionManager->missionItems().count(), 2);

    _connection->sim.setMissionAckAtItem(ackAtItem, static_cast<MAV_MISSION_RESULT>(ackResult));
    _connection->sim.setMissionRequestOutOfRange(requestOutOfRange);
    QList<MissionItem *> items = waypoints(4, true);
    items[4]->setParam2(0.5);
    QSignalSpy errors(missionManager, &PlanManager::error);
    bool failed = false;
    QVERIFY(writeAndWait(missionManager, items, &failed));
    QVERIFY(failed);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), errorCode);
    const QString text = errors.first().at(1).toString();
    QVERIFY2(text.startsWith(textStart), qPrintable(text));
    if (ackResult == MAV_MISSION_INVALID_PARAM2) {
        QVERIFY2(text.endsWith(QStringLiteral(" Value: 0.5")), qPrintable(text));
    }
    // The vehicle's previous list stays; the user is told.
    QCOMPARE(missionManager->missionItems().count(), 2);
    QTRY_VERIFY(!app()->messages.isEmpty());
    QVERIFY(app()->messages.first().startsWith(QStringLiteral("Mission transfer failed. Error: ")));
}

void PlanManagerTest::failedReadKeepsNothing()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    const auto restore = useLossTimings();
    QVERIFY(writeAndWait(missionManager, waypoints(3, true)));
    // Item 1 never arrives: asked seven times in all. Every item sent from the second on is
    // lost, as a stall may have item 0 sent twice.
    for (int i = 1; i <= 20; i++) {
        _connection->sim.addMissionFault(Fault::DropSent, MAVLINK_MSG_ID_MISSION_ITEM_INT, i);
    }
    QSignalSpy errors(missionManager, &PlanManager::error);
    QVERIFY(readAndWait(missionManager));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), int(PlanManager::ErrorRetriesExhausted));
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Mission read failed, maximum retries exceeded."));
    QVERIFY(missionManager->missionItems().isEmpty());
}

void PlanManagerTest::retriesUsedUp_data()
{
    QTest::addColumn<int>("kind"); // 0 read, 1 write, 2 remove all
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("text");

    QTest::newRow("read") << 0 << int(MAVLINK_MSG_ID_MISSION_REQUEST_LIST)
                          << QStringLiteral("Mission request list failed, maximum retries exceeded.");
    QTest::newRow("write") << 1 << int(MAVLINK_MSG_ID_MISSION_COUNT)
                           << QStringLiteral("Mission write mission count failed, maximum retries exceeded.");
    QTest::newRow("remove all") << 2 << int(MAVLINK_MSG_ID_MISSION_CLEAR_ALL)
                                << QStringLiteral("Mission remove all, maximum retries exceeded.");
}

void PlanManagerTest::retriesUsedUp()
{
    QFETCH(int, kind);
    QFETCH(int, messageId);
    QFETCH(QString, text);

    MissionManager *missionManager = _connection->vehicle->missionManager();
    _connection->sim.setMissionAnswering(false);
    // Nothing answers, so every wait runs out: the shortest waits do.
    PlanManager::setTimings({std::chrono::milliseconds(20), std::chrono::milliseconds(20)});
    const auto restore = qScopeGuard([] { PlanManager::setTimings(kTestTimings); });
    QSignalSpy errors(missionManager, &PlanManager::error);
    QSignalSpy idle(missionManager, &PlanManager::inProgressChanged);
    if (kind == 0) {
        missionManager->loadFromVehicle();
    } else if (kind == 1) {
        missionManager->writeMissionItems(waypoints(2, true));
    } else {
        missionManager->removeAll();
    }
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), int(PlanManager::ErrorRetriesExhausted));
    QCOMPARE(errors.first().at(1).toString(), text);
    QVERIFY(!missionManager->inProgress());
    // The last try reaches the vehicle just before the error: the count may still be rising.
    QTRY_COMPARE(_connection->sim.receivedCount(uint32_t(messageId)), 7);
    QTRY_VERIFY(!app()->messages.isEmpty());
    QCOMPARE(app()->messages.first(), QStringLiteral("Mission transfer failed. Error: %1").arg(text));
}

void PlanManagerTest::progressSequences()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QSignalSpy progress(missionManager, &PlanManager::progressPctChanged);
    QVERIFY(writeAndWait(missionManager, waypoints(4, true)));
    QList<double> values;
    for (const auto &args : progress) {
        values.append(args.first().toDouble());
    }
    QCOMPARE(values, (QList<double>{0.0, 0.0, 0.25, 0.5, 0.75, 1.0}));

    progress.clear();
    QVERIFY(readAndWait(missionManager));
    values.clear();
    for (const auto &args : progress) {
        values.append(args.first().toDouble());
    }
    QCOMPARE(values, (QList<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
}

void PlanManagerTest::messagesForOthersChangeNothing()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    _connection->sim.setMissionAnswerDelay(150);
    QSignalSpy errors(missionManager, &PlanManager::error);
    QSignalSpy complete(missionManager, &PlanManager::sendComplete);
    missionManager->writeMissionItems(waypoints(3, true));

    // Another ground station's transfer with the same vehicle: out of range, an error and an
    // early accept, all addressed to system 99.
    mavlink_mission_request_int_t request{};
    request.seq = 9;
    request.target_system = 99;
    request.target_component = MAV_COMP_ID_MISSIONPLANNER;
    _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_REQUEST_INT, request);
    mavlink_mission_ack_t ack{};
    ack.target_system = 99;
    ack.type = MAV_MISSION_DENIED;
    _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_ACK, ack);
    ack.type = MAV_MISSION_ACCEPTED;
    _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_ACK, ack);

    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(complete.first().first().toBool(), false);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(_connection->sim.missionItems(MAV_MISSION_TYPE_MISSION).count(), 3);
}

void PlanManagerTest::itemsKeptInSequenceOrder()
{
    MissionManager *missionManager = _connection->vehicle->missionManager();
    QVERIFY(writeAndWait(missionManager, waypoints(4, true)));
    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);

    // As item 0 arrives the vehicle also sends item 2 out of turn, ahead of item 1.
    bool sent = false;
    QObject context;
    connect(_connection->vehicle, &Vehicle::mavlinkMessageReceived, &context, [&](const mavlink_message_t &message) {
        if (sent || message.msgid != MAVLINK_MSG_ID_MISSION_ITEM_INT) {
            return;
        }
        sent = true;
        mavlink_mission_item_int_t item = onVehicle[2];
        item.seq = 2;
        item.target_system = uint8_t(MAVLinkProtocol::instance()->getSystemId());
        item.target_component = MAV_COMP_ID_MISSIONPLANNER;
        _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_ITEM_INT, item);
    });
    QVERIFY(readAndWait(missionManager));
    QVERIFY(sent);
    const QList<MissionItem *> &read = missionManager->missionItems();
    QCOMPARE(read.count(), 4);
    for (int i = 0; i < 4; i++) {
        QCOMPARE(read[i]->sequenceNumber(), i);
        QCOMPARE(read[i]->param7(), double(onVehicle[i].z));
    }
}

void PlanManagerTest::arduPilotHomeAndStrayInvalidSequence()
{
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    // ArduPilot keeps home as its item 0.
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                                     {wireItem(MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 471000000, 81000000, 432)});
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    QVERIFY(vehicle->apmFirmware());
    QCOMPARE(vehicle->missionManager()->missionItems().count(), 1);
    init();

    MissionManager *missionManager = vehicle->missionManager();
    _connection->sim.setMissionStrayInvalidSequence(true);
    QSignalSpy errors(missionManager, &PlanManager::error);
    QList<MissionItem *> items = waypoints(4, true);
    items.append(new MissionItem(5, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, 2, 1, 0, 0, 0, 0, 0, true, false));
    bool failed = true;
    QVERIFY(writeAndWait(missionManager, items, &failed));
    QVERIFY(!failed);
    QCOMPARE(errors.count(), 0);
    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_MISSION);
    QCOMPARE(onVehicle.count(), 6); // home included
    QCOMPARE(onVehicle[0].z, 400.0f);
    QCOMPARE(onVehicle[5].param1, 2.0f); // jump targets unchanged

    QVERIFY(readAndWait(missionManager));
    QCOMPARE(missionManager->missionItems().count(), 6);
    QCOMPARE(missionManager->missionItems()[5]->param1(), 2.0);

    // An item 0 sent while none is awaited is ArduPilot's home, unless meant for someone else.
    _connection->sim.setMissionAnswerDelay(200);
    QSignalSpy complete(missionManager, &PlanManager::newMissionItemsAvailable);
    missionManager->loadFromVehicle();
    mavlink_mission_item_int_t home = wireItem(MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_INT, 0, 471000000, 81000000, 999);
    home.target_system = 99;
    _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_ITEM_INT, home);
    home.z = 432;
    home.target_system = uint8_t(MAVLinkProtocol::instance()->getSystemId());
    _connection->sim.sendPayload(MAVLINK_MSG_ID_MISSION_ITEM_INT, home);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(vehicle->homePosition().altitude(), 432.0);
    QCOMPARE(vehicle->homePosition().latitude(), 47.1);
    QCOMPARE(missionManager->missionItems().count(), 6);
}

void PlanManagerTest::arduPilotHundredItemsBothWays()
{
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    QVERIFY(_connection->connect());
    init();
    MissionManager *missionManager = _connection->vehicle->missionManager();

    // Home and 100 waypoints up, the same 101 items down, waypoint for waypoint.
    QList<MissionItem *> items = waypoints(100, true);
    QList<std::pair<double, double>> expected;
    for (int i = 1; i < items.count(); i++) {
        expected.append({items[i]->param5(), items[i]->param6()});
    }
    bool failed = true;
    QVERIFY(writeAndWait(missionManager, items, &failed));
    QVERIFY(!failed);
    QCOMPARE(_connection->sim.missionItems(MAV_MISSION_TYPE_MISSION).count(), 101);

    QVERIFY(readAndWait(missionManager));
    const QList<MissionItem *> &read = missionManager->missionItems();
    QCOMPARE(read.count(), 101);
    for (int i = 1; i < read.count(); i++) {
        QCOMPARE(read[i]->sequenceNumber(), i);
        QVERIFY(std::abs(read[i]->param5() - expected[i - 1].first) < 2e-7);
        QVERIFY(std::abs(read[i]->param6() - expected[i - 1].second) < 2e-7);
    }
}

ZVR_VEHICLE_TEST_MAIN(PlanManagerTest)
#include "PlanManagerTest.moc"
