#include "VehicleMessageTestSupport.h"

#include "AudioOutput.h"
#include "DerivedFactsUpdater.h"
#include "MissionManager.h"
#include "ZVRClock.h"

#include <cmath>

using namespace VehicleMessageTestSupport;

// Values the vehicle derives from what it hears: distances and bearings to home and to the
// current mission item, the flight time, and the spoken arming changes.
class VehicleDerivedStateTest : public QObject
{
    Q_OBJECT

private slots:
    void distanceAndHeadingToHome_data();
    void distanceAndHeadingToHome();
    void headingToNextWaypoint_data();
    void headingToNextWaypoint();
    void flightTimeRunsWhileArmed();
    void armingIsAnnounced();
};

namespace {

double factValue(Vehicle *vehicle, const char *name)
{
    return vehicle->getFact(QString::fromLatin1(name))->rawValue().toDouble();
}

bool sendPosition(QuietConnection &connection, const QGeoCoordinate &coordinate)
{
    mavlink_global_position_int_t position{};
    position.lat = static_cast<int32_t>(std::lround(coordinate.latitude() * 1e7));
    position.lon = static_cast<int32_t>(std::lround(coordinate.longitude() * 1e7));
    position.alt = 100000;
    return connection.send(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position);
}

} // namespace

void VehicleDerivedStateTest::distanceAndHeadingToHome_data()
{
    QTest::addColumn<bool>("homeKnown");
    QTest::addColumn<double>("metresNorthOfHome");
    QTest::addColumn<bool>("headingsSet");

    // Home positions are whole 1e-7 degrees; 1e-7 degrees of latitude is about 1.1 cm.
    QTest::newRow("no home") << false << 50.0 << false;
    QTest::newRow("half a metre") << true << 0.5 << false;
    QTest::newRow("two metres") << true << 2.0 << true;
    QTest::newRow("a kilometre") << true << 1000.0 << true;
}

void VehicleDerivedStateTest::distanceAndHeadingToHome()
{
    QFETCH(bool, homeKnown);
    QFETCH(double, metresNorthOfHome);
    QFETCH(bool, headingsSet);

    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;

    const QGeoCoordinate home(47.0, 8.0, 100.0);
    if (homeKnown) {
        mavlink_home_position_t homeMessage{};
        homeMessage.latitude = 470000000;
        homeMessage.longitude = 80000000;
        homeMessage.altitude = 100000;
        QVERIFY(connection.send(MAVLINK_MSG_ID_HOME_POSITION, homeMessage));
    }
    const QGeoCoordinate position = home.atDistanceAndAzimuth(metresNorthOfHome, 0.0);
    QVERIFY(sendPosition(connection, position));

    if (!homeKnown) {
        QVERIFY(std::isnan(factValue(vehicle, "distanceToHome")));
        QVERIFY(std::isnan(factValue(vehicle, "headingToHome")));
        QVERIFY(std::isnan(factValue(vehicle, "headingFromHome")));
        return;
    }
    QVERIFY(std::fabs(factValue(vehicle, "distanceToHome") - metresNorthOfHome) < 0.05);
    if (headingsSet) {
        QVERIFY(std::fabs(factValue(vehicle, "headingToHome") - 180.0) < 0.5);
        const double from = factValue(vehicle, "headingFromHome");
        QVERIFY2(from < 0.5 || from > 359.5, qPrintable(QString::number(from)));
    } else {
        QVERIFY(std::isnan(factValue(vehicle, "headingToHome")));
        QVERIFY(std::isnan(factValue(vehicle, "headingFromHome")));
    }
}

void VehicleDerivedStateTest::headingToNextWaypoint_data()
{
    QTest::addColumn<QGeoCoordinate>("vehicle");
    QTest::addColumn<QGeoCoordinate>("item");
    QTest::addColumn<double>("heading"); // NaN: no heading

    const QGeoCoordinate position(47.0, 8.0);
    QTest::newRow("300 m north") << position << position.atDistanceAndAzimuth(300.0, 0.0) << 0.0;
    QTest::newRow("6 m east") << position << position.atDistanceAndAzimuth(6.0, 90.0) << 90.0;
    // On top of the item a bearing means nothing.
    QTest::newRow("4 m east") << position << position.atDistanceAndAzimuth(4.0, 90.0) << qQNaN();
    QTest::newRow("the item itself") << position << position << qQNaN();
    // An item without a longitude is no place to head for, wherever its latitude is.
    QTest::newRow("longitude 0") << QGeoCoordinate(47.0, 0.01) << QGeoCoordinate(47.0, 0.0) << qQNaN();
    QTest::newRow("latitude 0") << QGeoCoordinate(0.01, 8.0) << QGeoCoordinate(0.0, 8.0) << 180.0;
}

void VehicleDerivedStateTest::headingToNextWaypoint()
{
    QFETCH(QGeoCoordinate, vehicle);
    QFETCH(QGeoCoordinate, item);
    QFETCH(double, heading);

    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    mavlink_mission_item_int_t waypoint{};
    waypoint.frame = MAV_FRAME_GLOBAL_RELATIVE_ALT_INT;
    waypoint.command = MAV_CMD_NAV_WAYPOINT;
    waypoint.autocontinue = 1;
    waypoint.x = static_cast<int32_t>(std::lround(item.latitude() * 1e7));
    waypoint.y = static_cast<int32_t>(std::lround(item.longitude() * 1e7));
    waypoint.z = 30.0f;
    waypoint.mission_type = MAV_MISSION_TYPE_MISSION;
    connection.sim.setMissionItems(MAV_MISSION_TYPE_MISSION, {waypoint});
    MissionManager *missionManager = connection.vehicle->missionManager();
    QSignalSpy loaded(missionManager, &PlanManager::newMissionItemsAvailable);
    missionManager->loadFromVehicle();
    QVERIFY(TestWait::forSignals(loaded, 1));
    QCOMPARE(missionManager->missionItems().count(), 1);
    QVERIFY(sendPosition(connection, vehicle));

    QSignalSpy indexChanged(missionManager, &PlanManager::currentIndexChanged);
    connection.sim.sendMissionCurrent(0);
    QVERIFY(TestWait::forSignals(indexChanged, 1));
    const double headingToItem = factValue(connection.vehicle, "headingToNextWP");
    if (std::isnan(heading)) {
        QVERIFY2(std::isnan(headingToItem), qPrintable(QString::number(headingToItem)));
    } else {
        QVERIFY2(std::fabs(headingToItem - heading) < 0.5, qPrintable(QString::number(headingToItem)));
    }
}

void VehicleDerivedStateTest::flightTimeRunsWhileArmed()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;
    QCOMPARE(factValue(vehicle, "flightTime"), 0.0);
    auto *updater = vehicle->findChild<DerivedFactsUpdater *>();
    QVERIFY(updater);
    ZVRManualClock clock;
    updater->setClock(clock.clock());

    const uint8_t armed = MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
    QVERIFY(connection.sendHeartbeat(armed));
    QVERIFY(vehicle->armed());
    clock.advanceMs(2000);
    // Shown at its next one-second update.
    QTRY_COMPARE(factValue(vehicle, "flightTime"), 2.0);

    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QVERIFY(!vehicle->armed());
    const double stopped = factValue(vehicle, "flightTime");
    clock.advanceMs(60000);
    // Past one of its one-second updates, a minute later on its clock: the flight clock stood still.
    QTest::qWait(1500);
    QCOMPARE(factValue(vehicle, "flightTime"), stopped);

    // A new flight starts from zero.
    QVERIFY(connection.sendHeartbeat(armed));
    QVERIFY(factValue(vehicle, "flightTime") < stopped);
}

void VehicleDerivedStateTest::armingIsAnnounced()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;
    QVERIFY(sendPosition(connection, QGeoCoordinate(47.5, 8.5)));
    QSignalSpy said(AudioOutput::instance(), &AudioOutput::sayRequested);
    QSignalSpy armedPosition(vehicle, &Vehicle::armedPositionChanged);

    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QVERIFY(said.contains(QVariantList{QStringLiteral(" armed")}));
    QCOMPARE(armedPosition.count(), 1);
    QVERIFY(vehicle->armedPosition().distanceTo(QGeoCoordinate(47.5, 8.5)) < 0.01);

    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QVERIFY(said.contains(QVariantList{QStringLiteral(" disarmed")}));
    QCOMPARE(armedPosition.count(), 1);
}

ZVR_VEHICLE_TEST_MAIN(VehicleDerivedStateTest)
#include "VehicleDerivedStateTest.moc"
