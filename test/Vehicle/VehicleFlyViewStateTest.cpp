#include "VehicleMessageTestSupport.h"

#include "MissionItem.h"
#include "MissionManager.h"
#include "FlyViewSettings.h"
#include "TerrainAtCoordinateQuery.h"
#include "TerrainTestTiles.h"
#include "UrlFactory.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRMapCircle.h"
#include "ZVRPositionManager.h"

#include <QtCore/QScopeGuard>
#include <QtPositioning/QGeoPositionInfo>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace VehicleMessageTestSupport;

// What the fly view reads of a vehicle and calls on it: the firmware plugin's mode roles and
// mode names, the missing-GPS warning, the orbit the vehicle reports, where its pictures were
// taken, setting home at a map position and home following the ground station.
class VehicleFlyViewStateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pluginModeRoles_data();
    void pluginModeRoles();
    void px4ModeNamesWithoutAvailableModes();
    void requiresGpsFix();
    void orbitActiveWhileReported();
    void cameraTriggerPointPrecedence_data();
    void cameraTriggerPointPrecedence();
    void picturesOfSimulatedVehicle_data();
    void picturesOfSimulatedVehicle();
    void cameraTriggerPointsCleared_data();
    void cameraTriggerPointsCleared();
    void setHomeAtTerrainHeight();
    void homeFollowsGroundStation_data();
    void homeFollowsGroundStation();

private:
    std::unique_ptr<QuietConnection> _quiet;
    std::unique_ptr<Connection> _connection;
};

namespace {

QList<double> pointLatitudes(Vehicle *vehicle)
{
    QList<double> latitudes;
    QmlObjectListModel *points = vehicle->cameraTriggerPoints();
    for (int i = 0; i < points->count(); ++i) {
        latitudes.append(qobject_cast<ZVRQGeoCoordinate *>(points->get(i))->coordinate().latitude());
    }
    return latitudes;
}

// Message i of a case is at latitude 47 + i / 1000, so each point tells which message made it.
double caseLatitude(int i)
{
    return 47.0 + i / 1000.0;
}

mavlink_camera_feedback_t feedbackAt(double latitude)
{
    mavlink_camera_feedback_t feedback{};
    feedback.lat = int32_t(std::lround(latitude * 1e7));
    feedback.lng = 85000000;
    feedback.alt_msl = 510.0f;
    return feedback;
}

mavlink_camera_image_captured_t capturedAt(double latitude, int8_t result)
{
    mavlink_camera_image_captured_t captured{};
    captured.lat = int32_t(std::lround(latitude * 1e7));
    captured.lon = 85000000;
    captured.alt = 510000;
    captured.capture_result = result;
    return captured;
}

} // namespace

void VehicleFlyViewStateTest::initTestCase()
{
    QVERIFY(initServices());
}

void VehicleFlyViewStateTest::cleanup()
{
    _quiet.reset();
    _connection.reset();
}

void VehicleFlyViewStateTest::pluginModeRoles_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("roles"); // goto, stabilized, take control, follow
    QTest::addColumn<bool>("setAvailable");

    QTest::newRow("PX4 quadrotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR)
                                   << QStringList{"Hold", "Stabilized", "Manual", "Follow Me"} << true;
    QTest::newRow("ArduCopter") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_QUADROTOR)
                                << QStringList{"Guided", "Stabilize", "Loiter", "Follow"} << true;
    QTest::newRow("generic") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_QUADROTOR)
                             << QStringList{"", "", "", ""} << false;
}

void VehicleFlyViewStateTest::pluginModeRoles()
{
    QFETCH(int, autopilot);
    QFETCH(int, type);
    QFETCH(QStringList, roles);
    QFETCH(bool, setAvailable);

    // Read as QML reads them, by property name.
    Vehicle vehicle(static_cast<MAV_AUTOPILOT>(autopilot), static_cast<MAV_TYPE>(type));
    vehicle.autopilotInfo()->setFirmwareVersion(4, 5, 7, FIRMWARE_VERSION_TYPE_OFFICIAL);
    const QStringList seen{vehicle.property("gotoFlightMode").toString(),
                           vehicle.property("stabilizedFlightMode").toString(),
                           vehicle.property("takeControlFlightMode").toString(),
                           vehicle.property("followFlightMode").toString()};
    QCOMPARE(seen, roles);
    QCOMPARE(vehicle.property("flightModeSetAvailable").toBool(), setAvailable);
}

void VehicleFlyViewStateTest::px4ModeNamesWithoutAvailableModes()
{
    // The simulated PX4 vehicle answers no AVAILABLE_MODES: the names come from the plugin's table.
    _connection = std::make_unique<Connection>();
    _connection->sim.setFliesWhenArmed(true);
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Position"));

    QSignalSpy modes(vehicle, &Vehicle::flightModeChanged);
    vehicle->setArmed(true);
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Hold"));
    QStringList names;
    for (const QList<QVariant> &mode : std::as_const(modes)) {
        names.append(mode.first().toString());
    }
    QCOMPARE(names, (QStringList{"Takeoff", "Hold"}));

    // A high-latency link carries the same mode in 16 bits: no change of name.
    modes.clear();
    _connection->sim.sendHighLatency2(0);
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QVERIFY2(modes.isEmpty(), qPrintable(modes.isEmpty() ? QString() : modes.first().first().toString()));
}

void VehicleFlyViewStateTest::requiresGpsFix()
{
    _quiet = std::make_unique<QuietConnection>();
    QVERIFY(_quiet->connectQuiet());
    Vehicle *vehicle = _quiet->vehicle;
    QSignalSpy changed(vehicle, &Vehicle::requiresGpsFixChanged);

    mavlink_sys_status_t status{};
    status.onboard_control_sensors_present = MAV_SYS_STATUS_SENSOR_GPS | MAV_SYS_STATUS_SENSOR_3D_GYRO;
    QVERIFY(_quiet->send(MAVLINK_MSG_ID_SYS_STATUS, status));
    QCOMPARE(vehicle->property("requiresGpsFix").toBool(), true);
    QCOMPARE(changed.count(), 1);

    status.onboard_control_sensors_present = MAV_SYS_STATUS_SENSOR_3D_GYRO;
    QVERIFY(_quiet->send(MAVLINK_MSG_ID_SYS_STATUS, status));
    QCOMPARE(vehicle->property("requiresGpsFix").toBool(), false);
    QCOMPARE(changed.count(), 2);
}

void VehicleFlyViewStateTest::orbitActiveWhileReported()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;
    vehicle->setOrbitTelemetryTimeout(400);
    sim.setOrbitStatusInterval(100);

    int reports = 0;
    connect(vehicle, &Vehicle::mavlinkMessageReceived, this, [&reports](const mavlink_message_t &message) {
        reports += message.msgid == MAVLINK_MSG_ID_ORBIT_EXECUTION_STATUS;
    });
    QSignalSpy active(vehicle, &Vehicle::orbitActiveChanged);
    QVERIFY(!vehicle->property("orbitActive").toBool());

    // Counter-clockwise, as a negative radius says.
    const QGeoCoordinate center(47.3988, 8.5461);
    vehicle->guidedModeOrbit(center, -35.0, 520.0);
    QTRY_VERIFY(vehicle->orbitActive());
    auto *circle = vehicle->property("orbitMapCircle").value<ZVRMapCircle *>();
    QVERIFY(circle);
    QCOMPARE(circle->radius()->rawValue().toDouble(), 35.0);
    QVERIFY(!circle->clockwiseRotation());
    QVERIFY(circle->showRotation());
    QVERIFY(circle->center().distanceTo(center) < 0.1);
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Orbit"));

    // Reports closer together than the timeout keep it active: one change over twice the timeout.
    QTRY_VERIFY(reports >= 8);
    QCOMPARE(active.count(), 1);

    sim.stopOrbit();
    QTRY_VERIFY(!vehicle->orbitActive());
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).first().toBool(), true);
    QCOMPARE(active.at(1).first().toBool(), false);
}

void VehicleFlyViewStateTest::cameraTriggerPointPrecedence_data()
{
    // "F": CAMERA_FEEDBACK; "C1" / "C0": CAMERA_IMAGE_CAPTURED with capture_result 1 / 0.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("pointFrom"); // the messages that made points, in order

    QTest::newRow("feedback alone") << QStringList{"F", "F"} << QList<int>{0, 1};
    QTest::newRow("failed capture adds none") << QStringList{"C1", "C0", "C1"} << QList<int>{0, 2};
    // Vehicles that send both for a picture: its feedback point stands for it.
    QTest::newRow("captured takes over") << QStringList{"F", "C1", "F", "C1"} << QList<int>{0, 3};
    QTest::newRow("feedback after captured ignored") << QStringList{"C1", "F"} << QList<int>{0};
}

void VehicleFlyViewStateTest::cameraTriggerPointPrecedence()
{
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, pointFrom);

    _quiet = std::make_unique<QuietConnection>();
    QVERIFY(_quiet->connectQuiet());
    for (int i = 0; i < messages.count(); ++i) {
        const QString &kind = messages.at(i);
        if (kind == QLatin1String("F")) {
            QVERIFY(_quiet->send(MAVLINK_MSG_ID_CAMERA_FEEDBACK, feedbackAt(caseLatitude(i))));
        } else {
            QVERIFY(_quiet->send(MAVLINK_MSG_ID_CAMERA_IMAGE_CAPTURED,
                                 capturedAt(caseLatitude(i), kind == QLatin1String("C1") ? 1 : 0)));
        }
    }
    QList<double> expected;
    for (int i : std::as_const(pointFrom)) {
        expected.append(caseLatitude(i));
    }
    QCOMPARE(pointLatitudes(_quiet->vehicle), expected);
    auto *first = qobject_cast<ZVRQGeoCoordinate *>(_quiet->vehicle->cameraTriggerPoints()->get(0));
    QCOMPARE(first->coordinate().altitude(), 510.0);
    QVERIFY(!first->dirty());
}

void VehicleFlyViewStateTest::picturesOfSimulatedVehicle_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::newRow("PX4: captured only") << int(MAV_AUTOPILOT_PX4);
    QTest::newRow("ArduPilot: feedback and captured") << int(MAV_AUTOPILOT_ARDUPILOTMEGA);
}

void VehicleFlyViewStateTest::picturesOfSimulatedVehicle()
{
    QFETCH(int, autopilot);

    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(static_cast<MAV_AUTOPILOT>(autopilot));
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;

    // One point per picture, whichever messages report it.
    for (int picture = 1; picture <= 3; ++picture) {
        vehicle->triggerSimpleCamera();
        QTRY_COMPARE(_connection->sim.picturesTaken(), picture);
        QVERIFY(sendMarker(vehicle, _connection->sim));
        QCOMPARE(vehicle->cameraTriggerPoints()->count(), picture);
    }
}

void VehicleFlyViewStateTest::cameraTriggerPointsCleared_data()
{
    QTest::addColumn<VehicleOperation>("operation");

    QTest::newRow("arming") << VehicleOperation([](Vehicle *vehicle) { vehicle->setArmed(true); });
    QTest::newRow("mission download") << VehicleOperation([](Vehicle *vehicle) {
        vehicle->missionManager()->loadFromVehicle();
    });
    QTest::newRow("mission upload") << VehicleOperation([](Vehicle *vehicle) {
        QList<MissionItem *> items;
        items.append(new MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.4, 8.5, 50, true, false));
        items.append(new MissionItem(1, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47.401, 8.5,
                                     50, true, false));
        vehicle->missionManager()->writeMissionItems(items);
    });
}

void VehicleFlyViewStateTest::cameraTriggerPointsCleared()
{
    QFETCH(VehicleOperation, operation);

    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;

    // A CAMERA_IMAGE_CAPTURED point: from now on CAMERA_FEEDBACK is ignored ...
    vehicle->triggerSimpleCamera();
    QTRY_COMPARE(vehicle->cameraTriggerPoints()->count(), 1);

    operation(vehicle);
    QTRY_COMPARE(vehicle->cameraTriggerPoints()->count(), 0);

    // ... until the list is cleared, which lets it add points again.
    sim.sendPayload(MAVLINK_MSG_ID_CAMERA_FEEDBACK, feedbackAt(47.5));
    QTRY_COMPARE(pointLatitudes(vehicle), QList<double>{47.5});
}

void VehicleFlyViewStateTest::setHomeAtTerrainHeight()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;

    const QGeoCoordinate home(47.4105, 8.5505);
    TerrainTestTiles::holdFlatTile(home, 432);
    QVERIFY(vehicle->metaObject()->indexOfMethod("doSetHome(QGeoCoordinate)") >= 0);
    vehicle->doSetHome(home);

    QTRY_COMPARE(sim.commandCount(MAV_CMD_DO_SET_HOME), 1);
    for (const SimulatedVehicle::ReceivedCommand &command : sim.commands()) {
        if (command.command == MAV_CMD_DO_SET_HOME) {
            QCOMPARE(command.params[0], 0.0f); // at the given position, not the vehicle's
            QCOMPARE(command.params[4], static_cast<float>(home.latitude()));
            QCOMPARE(command.params[5], static_cast<float>(home.longitude()));
            QCOMPARE(command.params[6], 432.0f);
        }
    }
    // The vehicle reports its new home, and the ground station shows it.
    QTRY_VERIFY(vehicle->homePosition().isValid() && vehicle->homePosition().distanceTo(home) < 1.0);
    QCOMPARE(vehicle->homePosition().altitude(), 432.0);
    QVERIFY(app()->messages.isEmpty());
}

void VehicleFlyViewStateTest::homeFollowsGroundStation_data()
{
    QTest::addColumn<QGeoCoordinate>("station");
    QTest::addColumn<bool>("altitudeKnown");
    QTest::addColumn<bool>("terrainKnown");
    QTest::addColumn<double>("homeAltitude"); // NaN: no home goes out

    // Each row's station stands elsewhere, so that its first position is a move.
    QTest::newRow("altitude unknown, terrain known") << QGeoCoordinate(47.4305, 8.5605, 505) << false << true << 432.0;
    QTest::newRow("altitude unknown, no elevation service") << QGeoCoordinate(47.4405, 8.5705, 505) << false << false
                                                            << qQNaN();
    QTest::newRow("altitude known") << QGeoCoordinate(47.4505, 8.5805, 505) << true << false << 505.0;
}

void VehicleFlyViewStateTest::homeFollowsGroundStation()
{
    QFETCH(QGeoCoordinate, station);
    QFETCH(bool, altitudeKnown);
    QFETCH(bool, terrainKnown);
    QFETCH(double, homeAltitude);

    // The test programs' tile host stands in for an unset elevation service: take it away.
    if (!terrainKnown) {
        UrlFactory::setDefaultHostOverrideForTest(QUrl());
    }
    const auto restoreHost = qScopeGuard(
        [] { UrlFactory::setDefaultHostOverrideForTest(QUrl(qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE"))); });
    Fact *follow = SettingsManager::instance()->flyViewSettings()->updateHomePosition();
    follow->setRawValue(true);
    const auto restoreFollow = qScopeGuard([follow] { follow->setRawValue(false); });

    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;
    QTRY_VERIFY(vehicle->coordinate().isValid());
    app()->messages.clear();

    // Two moves, as an NMEA receiver sends them: with RMC and GGA alone no vertical accuracy
    // comes, and the ground position keeps no altitude.
    const QGeoCoordinate moved = station.atDistanceAndAzimuth(20, 90, 0);
    for (const QGeoCoordinate &where : {station, moved}) {
        if (terrainKnown) {
            TerrainTestTiles::holdFlatTile(where, 432);
        }
        QGeoPositionInfo update(where, QDateTime::currentDateTimeUtc());
        update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 2.5);
        if (altitudeKnown) {
            update.setAttribute(QGeoPositionInfo::VerticalAccuracy, 4.0);
        }
        ZVRPositionManager::instance()->_positionUpdated(update);
        // A terrain query behind the home's, answered when that one is.
        TerrainAtCoordinateQuery behind(false);
        QSignalSpy answered(&behind, &TerrainAtCoordinateQuery::terrainDataReceived);
        behind.requestData({where});
        QVERIFY(TestWait::forSignals(answered));
    }
    QVERIFY(sendMarker(vehicle, sim));

    QList<float> altitudes;
    for (const SimulatedVehicle::ReceivedCommand &command : sim.commands()) {
        if (command.command == MAV_CMD_DO_SET_HOME) {
            altitudes.append(command.params[6]);
            const QGeoCoordinate home(command.params[4], command.params[5]);
            QVERIFY(home.distanceTo(station) < 1.0 || home.distanceTo(moved) < 1.0);
        }
    }
    if (std::isnan(homeAltitude)) {
        QCOMPARE(altitudes, QList<float>());
        // Said once, not at every move.
        QCOMPARE(app()->messages.size(), 1);
        QVERIFY2(app()->messages.first().contains(QStringLiteral("no altitude"))
                     && app()->messages.first().contains(QStringLiteral("Elevation service address")),
                 qPrintable(app()->messages.first()));
    } else {
        QVERIFY(!altitudes.isEmpty());
        for (const float altitude : altitudes) {
            QCOMPARE(altitude, static_cast<float>(homeAltitude));
        }
        QCOMPARE(app()->messages, QStringList());
    }
}

ZVR_VEHICLE_TEST_MAIN(VehicleFlyViewStateTest)
#include "VehicleFlyViewStateTest.moc"
