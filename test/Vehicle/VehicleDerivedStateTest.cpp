#include "VehicleMessageTestSupport.h"

#include "AudioOutput.h"

#include <cmath>

using namespace VehicleMessageTestSupport;

// Values the vehicle derives from what it hears: distances and bearings to home, the
// flight time, and the spoken arming changes.
class VehicleDerivedStateTest : public QObject
{
    Q_OBJECT

private slots:
    void distanceAndHeadingToHome_data();
    void distanceAndHeadingToHome();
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

void VehicleDerivedStateTest::flightTimeRunsWhileArmed()
{
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    Vehicle *vehicle = connection.vehicle;
    QCOMPARE(factValue(vehicle, "flightTime"), 0.0);

    const uint8_t armed = MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED;
    QVERIFY(connection.sendHeartbeat(armed));
    QVERIFY(vehicle->armed());
    QTRY_VERIFY(factValue(vehicle, "flightTime") >= 2.0);

    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QVERIFY(!vehicle->armed());
    const double stopped = factValue(vehicle, "flightTime");
    // Past two of its one-second updates: the clock stood still.
    QTest::qWait(2500);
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
