#include "../../Vehicle/VehicleMessageTestSupport.h"

#include "MissionItem.h"
#include "MissionManager.h"
#include "PlanManager.h"

#include <QtCore/QScopeGuard>
#include <QtPositioning/QGeoCoordinate>

using namespace ConnectedSimulatedVehicle;
using namespace VehicleMessageTestSupport;

namespace {

// A second mission manager on the connected vehicle whose item list a test can set, as a
// download would have left it.
class ResumeMissionManager : public MissionManager
{
public:
    using MissionManager::MissionManager;

    void setItems(const QList<QPair<MAV_CMD, double>> &commandsAndParam3)
    {
        qDeleteAll(_items);
        _items.clear();
        double latitude = 47.0;
        for (const auto &[command, param3] : commandsAndParam3) {
            _items.append(new MissionItem(int(_items.count()), command, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, param3, 0,
                                          latitude, 8.0, 50, true, false, this));
            latitude += 0.001;
        }
    }
    QList<MissionItem *> writeItems() const { return _writeItems; }
};

QList<int> commandsOf(const QList<MissionItem *> &items)
{
    QList<int> commands;
    for (const MissionItem *item : items) {
        commands.append(item->command());
    }
    return commands;
}

} // namespace

// The mission manager's own share: the flown item, ArduPilot's guided item and resuming.
class MissionManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void currentIndexFromEachMessage_data();
    void currentIndexFromEachMessage();
    void lastCurrentIndexWaitsForMissionMode();
    void guidedItem_data();
    void guidedItem();
    void guidedItemErrors_data();
    void guidedItemErrors();
    void resumeMission_data();
    void resumeMission();
    void resumeRefusesJump();
    void resumeEmptyOrTooShort();
    // Last: ending its link ends every link, the ArduPilot vehicle's too.
    void vehicleMissionItemIndexOnPX4();

private:
    MissionManager *_manager() const { return _apm->vehicle->missionManager(); }

    std::unique_ptr<QuietConnection> _apm;
};

void MissionManagerTest::initTestCase()
{
    _apm = std::make_unique<QuietConnection>(1, MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    QVERIFY(_apm->connectQuiet());
}

void MissionManagerTest::cleanupTestCase()
{
    _apm.reset();
    PlanManager::setTimings({});
}

void MissionManagerTest::init()
{
    _apm->sim.setGuidedItemsAnswered(true);
    _apm->sim.setGuidedItemResult(MAV_MISSION_ACCEPTED);
    _apm->sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 0); // Stabilize
    app()->messages.clear();
}

void MissionManagerTest::currentIndexFromEachMessage_data()
{
    QTest::addColumn<int>("messageId");
    QTest::newRow("MISSION_CURRENT") << int(MAVLINK_MSG_ID_MISSION_CURRENT);
    QTest::newRow("HIGH_LATENCY") << int(MAVLINK_MSG_ID_HIGH_LATENCY);
    QTest::newRow("HIGH_LATENCY2") << int(MAVLINK_MSG_ID_HIGH_LATENCY2);
}

void MissionManagerTest::currentIndexFromEachMessage()
{
    QFETCH(int, messageId);
    static int base = 10;
    const int index = (base += 10);
    QSignalSpy changed(_manager(), &PlanManager::currentIndexChanged);
    const auto send = [&] {
        switch (messageId) {
        case MAVLINK_MSG_ID_MISSION_CURRENT: _apm->sim.sendMissionCurrent(uint16_t(index)); break;
        case MAVLINK_MSG_ID_HIGH_LATENCY: _apm->sim.sendHighLatency(uint8_t(index)); break;
        default: _apm->sim.sendHighLatency2(uint16_t(index)); break;
        }
    };
    send();
    send();
    QVERIFY(sendMarker(_apm->vehicle, _apm->sim));
    QCOMPARE(changed.count(), 1); // a repeat changes nothing
    QCOMPARE(changed.first().first().toInt(), index);
    QCOMPARE(_manager()->currentIndex(), index);
    // ArduPilot keeps home as item 0: the vehicle's item number is the index itself.
    QCOMPARE(_apm->vehicle->missionItemIndex()->rawValue().toInt(), index);
}

void MissionManagerTest::lastCurrentIndexWaitsForMissionMode()
{
    QSignalSpy lastChanged(_manager(), &PlanManager::lastCurrentIndexChanged);
    const int lastBefore = _manager()->lastCurrentIndex();
    _apm->sim.sendMissionCurrent(4);
    _apm->sim.sendHeartbeat(); // Stabilize: the index waits
    _apm->sim.sendMissionCurrent(5);
    QVERIFY(sendMarker(_apm->vehicle, _apm->sim));
    QCOMPARE(_manager()->currentIndex(), 5);
    QCOMPARE(_manager()->lastCurrentIndex(), lastBefore);
    QCOMPARE(lastChanged.count(), 0);

    _apm->sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 3); // Auto
    _apm->sim.sendHeartbeat();
    QTRY_COMPARE(lastChanged.count(), 1);
    QCOMPARE(lastChanged.first().first().toInt(), 5);
    _apm->sim.sendHeartbeat();
    QVERIFY(sendMarker(_apm->vehicle, _apm->sim));
    QCOMPARE(lastChanged.count(), 1);
}

void MissionManagerTest::vehicleMissionItemIndexOnPX4()
{
    QuietConnection px4(2, MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    QVERIFY(px4.connectQuiet());
    px4.sim.sendMissionCurrent(2);
    QTRY_COMPARE(px4.vehicle->missionManager()->currentIndex(), 2);
    // PX4 numbers its items without home: the plan's number is one higher.
    QCOMPARE(px4.vehicle->missionItemIndex()->rawValue().toInt(), 3);
}

void MissionManagerTest::guidedItem_data()
{
    QTest::addColumn<bool>("altitudeOnly");
    QTest::addColumn<int>("current");
    QTest::newRow("go to") << false << 2;
    QTest::newRow("altitude only") << true << 3;
}

void MissionManagerTest::guidedItem()
{
    QFETCH(bool, altitudeOnly);
    QFETCH(int, current);

    const int before = int(_apm->sim.guidedItems().count());
    QSignalSpy inProgress(_manager(), &PlanManager::inProgressChanged);
    QSignalSpy errors(_manager(), &PlanManager::error);
    QSignalSpy sent(_manager(), &PlanManager::sendComplete);
    const QList<MissionItem *> itemsBefore = _manager()->missionItems();
    _manager()->writeArduPilotGuidedMissionItem(QGeoCoordinate(47.25, 8.5, 42.0), altitudeOnly);
    QVERIFY(_manager()->inProgress());
    // Refused while the first is in flight.
    _manager()->writeArduPilotGuidedMissionItem(QGeoCoordinate(1, 1, 1), altitudeOnly);
    QTRY_VERIFY(!_manager()->inProgress());

    QCOMPARE(int(_apm->sim.guidedItems().count()), before + 1);
    const mavlink_mission_item_t item = _apm->sim.guidedItems().constLast();
    QCOMPARE(item.current, current);
    QCOMPARE(item.command, uint16_t(MAV_CMD_NAV_WAYPOINT));
    QCOMPARE(item.frame, uint8_t(MAV_FRAME_GLOBAL_RELATIVE_ALT));
    QCOMPARE(item.target_system, uint8_t(_apm->vehicle->id()));
    QCOMPARE(int(item.target_component), _apm->vehicle->defaultComponentId());
    QCOMPARE(item.autocontinue, uint8_t(1));
    QCOMPARE(item.seq, uint16_t(0));
    QCOMPARE(item.x, 47.25f);
    QCOMPARE(item.y, 8.5f);
    QCOMPARE(item.z, 42.0f);
    QCOMPARE(item.param1, 0.0f);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(sent.count(), 0); // a guided write is no mission write
    QCOMPARE(_manager()->missionItems(), itemsBefore);
    QCOMPARE(inProgress.count(), 2);
}

void MissionManagerTest::guidedItemErrors_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("no answer") << false << 1
                               << QStringLiteral("Vehicle did not respond to mission item communication: Guided Mode Item");
    QTest::newRow("refused") << true << 5 << QStringLiteral("Vehicle did not accept guided item.");
}

void MissionManagerTest::guidedItemErrors()
{
    QFETCH(bool, answered);
    QFETCH(int, errorCode);
    QFETCH(QString, text);

    // A short answer wait for the unanswered item; only this test lets it run out.
    PlanManager::setTimings({std::chrono::milliseconds(150), std::chrono::milliseconds(25)});
    const auto restore = qScopeGuard([] { PlanManager::setTimings({}); });
    _apm->sim.setGuidedItemsAnswered(answered);
    _apm->sim.setGuidedItemResult(MAV_MISSION_DENIED);
    const int before = int(_apm->sim.guidedItems().count());
    QSignalSpy errors(_manager(), &PlanManager::error);
    _manager()->writeArduPilotGuidedMissionItem(QGeoCoordinate(47.25, 8.5, 42.0), false);
    QTRY_VERIFY(!_manager()->inProgress());
    QTest::qWait(int(2 * PlanManager::timings().ackTimeout.count())); // long enough for a retry
    QVERIFY(sendMarker(_apm->vehicle, _apm->sim)); // which would arrive before this answer
    QCOMPARE(int(_apm->sim.guidedItems().count()), before + 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), errorCode);
    QVERIFY2(errors.first().at(1).toString().contains(text), qPrintable(errors.first().at(1).toString()));
    QCOMPARE(app()->messages.count(), 1);
    QVERIFY(app()->messages.first().startsWith(QLatin1String("Mission transfer failed. Error: ")));
}

using CommandList = QList<QPair<MAV_CMD, double>>;

void MissionManagerTest::resumeMission_data()
{
    QTest::addColumn<CommandList>("mission");
    QTest::addColumn<int>("resumeIndex");
    QTest::addColumn<QList<int>>("expected");

    const CommandList roiMission = {{MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_NAV_TAKEOFF, 0}, {MAV_CMD_NAV_WAYPOINT, 0},
                                    {MAV_CMD_DO_SET_ROI, 0},   {MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_DO_SET_ROI, 0},
                                    {MAV_CMD_NAV_WAYPOINT, 0}};
    QTest::newRow("nearest ROI stays") << roiMission << 6 << QList<int>({16, 22, 201, 16});
    QTest::newRow("index past the end") << roiMission << 60 << QList<int>({16, 22, 201, 16});
    // From a ROI the resume point backs up to the waypoint before it.
    QTest::newRow("backs up to a waypoint") << roiMission << 5 << QList<int>({16, 22, 201, 16, 201, 16});

    QTest::newRow("counted photos left out")
        << CommandList({{MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_IMAGE_START_CAPTURE, 5}, {MAV_CMD_NAV_WAYPOINT, 0},
                        {MAV_CMD_NAV_WAYPOINT, 0}})
        << 3 << QList<int>({16, 16});
    QTest::newRow("endless photos stay")
        << CommandList({{MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_IMAGE_START_CAPTURE, 0}, {MAV_CMD_NAV_WAYPOINT, 0},
                        {MAV_CMD_NAV_WAYPOINT, 0}})
        << 3 << QList<int>({16, 2000, 16});
    QTest::newRow("a later camera stop wins")
        << CommandList({{MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_IMAGE_START_CAPTURE, 0}, {MAV_CMD_NAV_WAYPOINT, 0},
                        {MAV_CMD_IMAGE_STOP_CAPTURE, 0}, {MAV_CMD_DO_CHANGE_SPEED, 0}, {MAV_CMD_NAV_WAYPOINT, 0}})
        << 5 << QList<int>({16, 2001, 178, 16});
}

void MissionManagerTest::resumeMission()
{
    QFETCH(CommandList, mission);
    QFETCH(int, resumeIndex);
    QFETCH(QList<int>, expected);

    ResumeMissionManager manager(_apm->vehicle);
    manager.setItems(mission);
    _apm->sim.clearReceived();
    manager.generateResumeMission(resumeIndex);
    QVERIFY(manager.inProgress());
    QCOMPARE(commandsOf(manager.writeItems()), expected);
    for (int index = 0; index < manager.writeItems().count(); ++index) {
        QCOMPARE(manager.writeItems()[index]->sequenceNumber(), index);
        QCOMPARE(manager.writeItems()[index]->isCurrentItem(), index == 1); // the first after home
        QCOMPARE(manager.writeItems()[index]->parent(), &manager);
    }
    // Only the write copies are left: the resume list and its pruned entries are gone.
    QCOMPARE(manager.findChildren<MissionItem *>(QString(), Qt::FindDirectChildrenOnly).count(),
             mission.count() + expected.count());
    QTRY_VERIFY(_apm->sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT) > 0);
}

void MissionManagerTest::resumeRefusesJump()
{
    ResumeMissionManager manager(_apm->vehicle);
    manager.setItems({{MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_NAV_WAYPOINT, 0}, {MAV_CMD_DO_JUMP, 0}, {MAV_CMD_NAV_WAYPOINT, 0}});
    QSignalSpy failed(&manager, &PlanManager::resumeMissionUploadFail);
    manager.generateResumeMission(1);
    QVERIFY(!manager.inProgress());
    QCOMPARE(app()->messages, QStringList({"Unable to generate resume mission due to MAV_CMD_DO_JUMP command."}));
    QCOMPARE(failed.count(), 0);
}

void MissionManagerTest::resumeEmptyOrTooShort()
{
    ResumeMissionManager manager(_apm->vehicle);
    QSignalSpy failed(&manager, &PlanManager::resumeMissionUploadFail);
    _apm->sim.clearReceived();
    manager.generateResumeMission(0);
    QCOMPARE(failed.count(), 1);
    // Home alone: ArduPilot needs the entry after home to mark as current.
    manager.setItems({{MAV_CMD_NAV_WAYPOINT, 0}});
    manager.generateResumeMission(0);
    QCOMPARE(failed.count(), 2);
    QVERIFY(!manager.inProgress());
    QCOMPARE(manager.writeItems().count(), 0);
    QCOMPARE(manager.findChildren<MissionItem *>(QString(), Qt::FindDirectChildrenOnly).count(), 1);
    QVERIFY(sendMarker(_apm->vehicle, _apm->sim));
    QCOMPARE(_apm->sim.receivedCount(MAVLINK_MSG_ID_MISSION_COUNT), 0);
}

ZVR_VEHICLE_TEST_MAIN(MissionManagerTest)
#include "MissionManagerTest.moc"
