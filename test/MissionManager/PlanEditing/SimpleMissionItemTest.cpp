#include "PlanTestSupport.h"

#include "../../Terrain/TerrainTestServer.h"
#include "CameraSection.h"
#include "SpeedSection.h"
#include "TerrainTestTiles.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

// One mission command as a plan item: its sections, numbering, dirty state and the values
// it reports to the mission controller.
class SimpleMissionItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void waypointWithPhotoAndSpeedRoundTrips();
    void setCommandReplacesSections();
    void dirtyRules();
    void renumbering();
    void loiterRadiusByCommand();
    void showLoiterRadiusByVehicleType_data();
    void showLoiterRadiusByVehicleType();
    void showLoiterRadiusDecision_data();
    void showLoiterRadiusDecision();
    void timeDelayAndVehicleYaw_data();
    void timeDelayAndVehicleYaw();
    void vtolTransitionSignalsModeChange();
    void commandMissingFromVehicleSet();

private:
    QTemporaryDir _settingsDir;
    LoopbackHttpServer _elevationServer;
    ZVRManualClock _clock{1000000};
};

void SimpleMissionItemTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    TerrainTestServer::setUp(_elevationServer, _clock);
}

void SimpleMissionItemTest::waypointWithPhotoAndSpeedRoundTrips()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    const QGeoCoordinate under(47.5015, 8.5015);
    TerrainTestTiles::holdFlatTile(under, 420);

    SimpleMissionItem waypoint(plan.get(), false, false);
    QCOMPARE(waypoint.command(), int(MAV_CMD_NAV_WAYPOINT));
    QVERIFY(!waypoint.dirty());
    waypoint.setSequenceNumber(5);
    QSignalSpy terrain(&waypoint, &VisualMissionItem::terrainAltitudeChanged);
    waypoint.setCoordinate(under);
    waypoint.cameraSection()->cameraAction()->setRawValue(CameraSection::TakePhoto);
    waypoint.speedSection()->flightSpeed()->setRawValue(5.0);
    waypoint.speedSection()->setSpecifyFlightSpeed(true);
    QCOMPARE(waypoint.lastSequenceNumber(), 7);
    QCOMPARE(waypoint.specifiedFlightSpeed(), 5.0);

    QList<MissionItem *> items;
    waypoint.appendMissionItems(items, this);
    QCOMPARE(commands(items), QList<int>({MAV_CMD_NAV_WAYPOINT, MAV_CMD_IMAGE_START_CAPTURE, MAV_CMD_DO_CHANGE_SPEED}));
    QCOMPARE(sequenceNumbers(items), QList<int>({5, 6, 7}));
    QCOMPARE(items[0]->coordinate().latitude(), under.latitude());

    // A fresh waypoint recognises its section commands among loaded items.
    QmlObjectListModel loaded;
    appendAsItems(loaded, plan.get(), items.mid(1));
    qDeleteAll(items);
    SimpleMissionItem fresh(plan.get(), false, false);
    QVERIFY(fresh.cameraSection()->scanForSection(&loaded, 0));
    QVERIFY(fresh.speedSection()->scanForSection(&loaded, 0));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(fresh.cameraSection()->cameraAction()->rawValue().toInt(), int(CameraSection::TakePhoto));
    QVERIFY(fresh.speedSection()->specifyFlightSpeed());
    QCOMPARE(fresh.specifiedFlightSpeed(), 5.0);
    QCOMPARE(fresh.lastSequenceNumber(), fresh.sequenceNumber() + 2);

    // The tile held under it answers one query.
    QTRY_COMPARE(waypoint.terrainAltitude(), 420.0);
    int answers = 0;
    for (const QList<QVariant> &arguments : std::as_const(terrain)) {
        answers += qIsNaN(arguments.first().toDouble()) ? 0 : 1;
    }
    QCOMPARE(answers, 1);
}

void SimpleMissionItemTest::setCommandReplacesSections()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    QPointer<CameraSection> camera = item.cameraSection();
    QPointer<SpeedSection> speed = item.speedSection();
    QVERIFY(camera->available());
    QVERIFY(speed->available());
    camera->setSpecifyGimbal(true);

    QSignalSpy cameraChanged(&item, &SimpleMissionItem::cameraSectionChanged);
    QSignalSpy speedChanged(&item, &SimpleMissionItem::speedSectionChanged);
    QSignalSpy lastChanged(&item, &VisualMissionItem::lastSequenceNumberChanged);
    QSignalSpy commandChanged(&item, &SimpleMissionItem::commandChanged);

    item.setCommand(MAV_CMD_NAV_WAYPOINT);
    QCOMPARE(cameraChanged.count() + speedChanged.count() + commandChanged.count(), 0);
    QCOMPARE(item.cameraSection(), camera.data());

    item.setCommand(MAV_CMD_NAV_LAND);
    QCOMPARE(commandChanged.count(), 1);
    QCOMPARE(cameraChanged.count(), 1);
    QCOMPARE(speedChanged.count(), 1);
    QVERIFY(lastChanged.count() >= 1);
    QCOMPARE(lastChanged.last().first().toInt(), item.sequenceNumber());
    QVERIFY(item.cameraSection() != camera.data());
    QVERIFY(!item.cameraSection()->available());
    QVERIFY(!item.speedSection()->available());
    QVERIFY(!item.cameraSection()->specifyGimbal()); // settings go with the old section
    QCOMPARE(item.abbreviation(), QStringLiteral("Land"));
    QVERIFY(item.isLandCommand());
    QVERIFY(item.dirty());
    // The old sections are deleted later, not under the feet of whoever still holds them.
    QVERIFY(camera);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!camera);
    QVERIFY(!speed);
}

void SimpleMissionItemTest::dirtyRules()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    QVERIFY(!item.dirty());

    QSignalSpy dirty(&item, &VisualMissionItem::dirtyChanged);
    item.setDirty(false);
    QCOMPARE(dirty.count(), 1); // a clean item still signals
    QCOMPARE(dirty.last().first().toBool(), false);

    item.speedSection()->setSpecifyFlightSpeed(true);
    QVERIFY(item.dirty());
    QVERIFY(item.speedSection()->dirty());

    // Cleaning the item cleans its sections; a section getting clean never cleans the item.
    item.setDirty(false);
    QVERIFY(!item.speedSection()->dirty());
    item.cameraSection()->setSpecifyGimbal(true);
    QVERIFY(item.dirty());
    item.cameraSection()->setDirty(false);
    QVERIFY(item.dirty());

    item.setDirty(false);
    item.missionItem().setParam1(3);
    QVERIFY(item.dirty());
}

void SimpleMissionItemTest::renumbering()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    SimpleMissionItem item(plan.get(), false, false);
    item.cameraSection()->setSpecifyGimbal(true);
    item.setDirty(false);

    QSignalSpy sequence(&item, &VisualMissionItem::sequenceNumberChanged);
    QSignalSpy last(&item, &VisualMissionItem::lastSequenceNumberChanged);
    QSignalSpy abbreviation(&item, &VisualMissionItem::abbreviationChanged);
    item.setSequenceNumber(9);
    QVERIFY(item.dirty());
    QVERIFY(sequence.count() >= 1);
    QCOMPARE(sequence.last().first().toInt(), 9);
    QVERIFY(last.count() >= 1);
    QCOMPARE(item.lastSequenceNumber(), 10);
    QCOMPARE(abbreviation.count(), 1);

    item.setSequenceNumber(9);
    QCOMPARE(abbreviation.count(), 1);
}

void SimpleMissionItemTest::loiterRadiusByCommand()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    MissionItem loiterToAlt(1, MAV_CMD_NAV_LOITER_TO_ALT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 80, 0, 0, 47, 8, 50, true,
                            false);
    SimpleMissionItem toAlt(plan.get(), false, loiterToAlt);
    QVERIFY(toAlt.isLoiterItem());
    QCOMPARE(toAlt.loiterRadius(), 80.0);
    QSignalSpy radius(&toAlt, &SimpleMissionItem::loiterRadiusChanged);
    toAlt.setRadius(120);
    QCOMPARE(toAlt.missionItem().param2(), 120.0);
    QCOMPARE(radius.count(), 1);

    MissionItem loiterTime(1, MAV_CMD_NAV_LOITER_TIME, MAV_FRAME_GLOBAL_RELATIVE_ALT, 10, 0, 60, 0, 47, 8, 50, true,
                           false);
    SimpleMissionItem timed(plan.get(), false, loiterTime);
    QCOMPARE(timed.loiterRadius(), 60.0);
    timed.setRadius(70);
    QCOMPARE(timed.missionItem().param3(), 70.0);

    SimpleMissionItem waypoint(plan.get(), false, false);
    QVERIFY(!waypoint.isLoiterItem());
    QVERIFY(qIsNaN(waypoint.loiterRadius()));
    waypoint.setRadius(50);
    QCOMPARE(waypoint.missionItem().param2(), 0.0);
    QCOMPARE(waypoint.missionItem().param3(), 0.0);
}

void SimpleMissionItemTest::showLoiterRadiusByVehicleType_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("PX4 fixed wing") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_FIXED_WING) << true;
    QTest::newRow("ArduPilot fixed wing") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING) << true;
    QTest::newRow("PX4 VTOL") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_VTOL_TILTROTOR) << true;
    QTest::newRow("PX4 multirotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR) << false;
    QTest::newRow("ArduPilot rover") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_GROUND_ROVER) << false;
}

void SimpleMissionItemTest::showLoiterRadiusByVehicleType()
{
    QFETCH(int, firmware);
    QFETCH(int, type);
    QFETCH(bool, shown);

    auto plan = offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE(type));
    MissionItem loiter(1, MAV_CMD_NAV_LOITER_UNLIM, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 60, 0, 47, 8, 50, true, false);
    SimpleMissionItem item(plan.get(), false, loiter);
    QVERIFY(item.isLoiterItem());
    QCOMPARE(item.showLoiterRadius(), shown);

    SimpleMissionItem waypoint(plan.get(), false, false);
    QVERIFY(!waypoint.showLoiterRadius());
}

void SimpleMissionItemTest::showLoiterRadiusDecision_data()
{
    QTest::addColumn<bool>("isLoiter");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("loiterTimeRadius"); // -1: no description, 0: param3 hidden, 1: shown
    QTest::addColumn<bool>("specifiesCoordinate");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("fixed wing loiter") << true << 17 << 1 << true << int(MAV_TYPE_FIXED_WING) << true;
    QTest::newRow("no loiter-time description") << true << 17 << -1 << true << int(MAV_TYPE_FIXED_WING) << false;
    QTest::newRow("loiter time, radius hidden") << true << 19 << 0 << true << int(MAV_TYPE_FIXED_WING) << false;
    QTest::newRow("other loiter, radius hidden") << true << 17 << 0 << true << int(MAV_TYPE_FIXED_WING) << true;
    QTest::newRow("no coordinate") << true << 17 << 1 << false << int(MAV_TYPE_FIXED_WING) << false;
    QTest::newRow("VTOL 19") << true << 17 << 1 << true << int(MAV_TYPE_VTOL_TAILSITTER_DUOROTOR) << true;
    QTest::newRow("VTOL 25") << true << 17 << 1 << true << int(MAV_TYPE_VTOL_RESERVED5) << true;
    QTest::newRow("type 26") << true << 17 << 1 << true << int(MAV_TYPE_GIMBAL) << false;
    QTest::newRow("multirotor") << true << 17 << 1 << true << int(MAV_TYPE_QUADROTOR) << false;
    QTest::newRow("fixed wing waypoint") << false << 16 << 1 << true << int(MAV_TYPE_FIXED_WING) << false;
}

void SimpleMissionItemTest::showLoiterRadiusDecision()
{
    QFETCH(bool, isLoiter);
    QFETCH(int, command);
    QFETCH(int, loiterTimeRadius);
    QFETCH(bool, specifiesCoordinate);
    QFETCH(int, type);
    QFETCH(bool, shown);

    const bool radiusShown = loiterTimeRadius == 1;
    QCOMPARE(SimpleMissionItem::showLoiterRadiusFor(isLoiter, command, loiterTimeRadius < 0 ? nullptr : &radiusShown,
                                                    specifiesCoordinate, MAV_TYPE(type)),
             shown);
}

void SimpleMissionItemTest::timeDelayAndVehicleYaw_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<double>("delay");
    QTest::addColumn<bool>("yawSpecified");
    QTest::newRow("waypoint") << int(MAV_CMD_NAV_WAYPOINT) << 12.0 << true;
    QTest::newRow("delay") << int(MAV_CMD_NAV_DELAY) << 12.0 << false;
    QTest::newRow("condition delay") << int(MAV_CMD_CONDITION_DELAY) << 12.0 << false;
    QTest::newRow("land") << int(MAV_CMD_NAV_LAND) << 0.0 << false;
}

void SimpleMissionItemTest::timeDelayAndVehicleYaw()
{
    QFETCH(int, command);
    QFETCH(double, delay);
    QFETCH(bool, yawSpecified);

    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    MissionItem source(1, MAV_CMD(command), MAV_FRAME_GLOBAL_RELATIVE_ALT, 12, 0, 0, 90, 47, 8, 50, true, false);
    SimpleMissionItem item(plan.get(), false, source);
    QCOMPARE(item.additionalTimeDelay(), delay);
    if (yawSpecified) {
        QCOMPARE(item.specifiedVehicleYaw(), 90.0);
    } else {
        QVERIFY(qIsNaN(item.specifiedVehicleYaw()));
    }

    QSignalSpy delayChanged(&item, &VisualMissionItem::additionalTimeDelayChanged);
    QSignalSpy yawChanged(&item, &VisualMissionItem::specifiedVehicleYawChanged);
    item.missionItem().setParam1(20);
    item.missionItem().setParam4(180);
    QCOMPARE(delayChanged.count(), delay > 0 ? 1 : 0);
    QCOMPARE(yawChanged.count(), yawSpecified ? 1 : 0);
}

void SimpleMissionItemTest::vtolTransitionSignalsModeChange()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    MissionItem transition(1, MAV_CMD_DO_VTOL_TRANSITION, MAV_FRAME_MISSION, 3, 0, 0, 0, 0, 0, 0, true, false);
    SimpleMissionItem item(plan.get(), false, transition);
    QSignalSpy mode(&item, &VisualMissionItem::currentVTOLModeChanged);
    item.missionItem().setParam1(4);
    QCOMPARE(mode.count(), 1);
}

void SimpleMissionItemTest::commandMissingFromVehicleSet()
{
    // No command file describes the user commands.
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    MissionItem user(1, MAV_CMD_USER_1, MAV_FRAME_MISSION, 0, 1, 0, 0, 0, 0, 0, true, false);
    SimpleMissionItem item(plan.get(), false, user);
    QVERIFY(!item.uiInfo());

    QTest::ignoreMessage(QtWarningMsg, "Request for command name on unknown command");
    QCOMPARE(item.commandName(), QStringLiteral("Unknown: 31010"));
    QTest::ignoreMessage(QtWarningMsg, "Should not ask for command description on unknown command");
    QTest::ignoreMessage(QtWarningMsg, "Request for command name on unknown command");
    QCOMPARE(item.commandDescription(), QStringLiteral("Unknown: 31010"));
    QVERIFY(!item.specifiesCoordinate());
    QVERIFY(!item.isStandaloneCoordinate());
    QVERIFY(!item.specifiesAltitudeOnly());
    QVERIFY(!item.isLoiterItem());
    QVERIFY(item.category().isEmpty());
    QVERIFY(!item.friendlyEditAllowed());
    QVERIFY(item.rawEdit());
}

QTEST_MAIN(SimpleMissionItemTest)
#include "SimpleMissionItemTest.moc"
