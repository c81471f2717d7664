#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "UnitsSettings.h"

#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {
constexpr float kVehicleFactNaNf = std::numeric_limits<float>::quiet_NaN();
}

// The vehicle's own facts, fed by messages from a simulated vehicle over loopback UDP.
// Declaration order matters: the first accepted quaternion silences ATTITUDE for good.
class VehicleFactGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void initialValues();
    void attitude_data();
    void attitude();
    void attitudeFromOtherComponentIgnored();
    void attitudeQuaternion_data();
    void attitudeQuaternion();
    void attitudeIgnoredAfterQuaternion();
    void vfrHud();
    void timeToHome_data();
    void timeToHome();
    void rcRSSI_data();
    void rcRSSI();
    void altitudeHandOver();
    void rangefinderAndImu();

private:
    // Sends one message and waits until the vehicle has handled it.
    template <typename Payload>
    bool deliver(uint32_t messageId, const Payload &payload, int componentId = -1)
    {
        QSignalSpy handled(_vehicle, &Vehicle::mavlinkMessageReceived);
        _connection->sim.sendPayload(messageId, payload, -1, componentId);
        return TestWait::until([&] {
            for (const QList<QVariant> &args : std::as_const(handled)) {
                if (args.first().value<mavlink_message_t>().msgid == messageId) {
                    return true;
                }
            }
            return false;
        });
    }
    bool attitude(float roll, float pitch, float yaw, int componentId = -1)
    {
        mavlink_attitude_t attitude{};
        attitude.roll = roll;
        attitude.pitch = pitch;
        attitude.yaw = yaw;
        return deliver(MAVLINK_MSG_ID_ATTITUDE, attitude, componentId);
    }
    bool vfrHud(float airspeed, float groundspeed, float alt, float climb = 0.0f, uint16_t throttle = 0)
    {
        mavlink_vfr_hud_t hud{};
        hud.airspeed = airspeed;
        hud.groundspeed = groundspeed;
        hud.alt = alt;
        hud.climb = climb;
        hud.throttle = throttle;
        return deliver(MAVLINK_MSG_ID_VFR_HUD, hud);
    }
    static double value(Fact *fact) { return fact->rawValue().toDouble(); }

    std::unique_ptr<Connection> _connection;
    Vehicle *_vehicle = nullptr;
};

void VehicleFactGroupTest::initTestCase()
{
    qRegisterMetaType<mavlink_message_t>();
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    _vehicle = _connection->vehicle;
}

void VehicleFactGroupTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleFactGroupTest::initialValues()
{
    QCOMPARE(_vehicle->factNames().count(), 32);
    QCOMPARE(_vehicle->factNames().first(), QStringLiteral("roll"));
    QCOMPARE(_vehicle->factNames().last(), QStringLiteral("rcRSSI"));
    // The values before the vehicle writes any (the vehicle fills the Hobbs meter itself).
    VehicleFactGroup fresh;
    QCOMPARE(fresh.hobbs()->rawValue().toString(), QStringLiteral("\u2013\u2013\u2013\u2013:\u2013\u2013:\u2013\u2013"));
    QCOMPARE(fresh.rcRSSI()->rawValue().toInt(), 255);
    QCOMPARE(value(fresh.altitudeTuning()), 0.0);
    QCOMPARE(value(fresh.roll()), 0.0);
    // Metadata comes from the resource; facts without an entry keep their own.
    QCOMPARE(_vehicle->altitudeAMSL()->metaData()->rawUnits(), QStringLiteral("vertical m"));
    QCOMPARE(_vehicle->heading()->metaData()->decimalPlaces(), 0);
    QCOMPARE(_vehicle->getFact(QStringLiteral("YawRate")), _vehicle->yawRate());
    QVERIFY(_vehicle->getFactGroup(QStringLiteral("setpoint"))->factExists(QStringLiteral("yaw")));
    QVERIFY(_vehicle->getFactGroup(QStringLiteral("localPosition")));
    QVERIFY(_vehicle->getFactGroup(QStringLiteral("localPositionSetpoint")));
}

void VehicleFactGroupTest::attitude_data()
{
    QTest::addColumn<float>("yaw");
    QTest::addColumn<double>("heading");
    QTest::newRow("negative yaw wraps") << -0.5f << 331.0;
    QTest::newRow("positive yaw") << 1.0f << 57.0;
    QTest::newRow("beyond pi") << 3.5f << 200.0;
    QTest::newRow("NaN stays NaN") << kVehicleFactNaNf << qQNaN();
}

void VehicleFactGroupTest::attitude()
{
    QFETCH(float, yaw);
    QFETCH(double, heading);
    QVERIFY(attitude(0.1f, -0.2f, yaw));
    QCOMPARE(value(_vehicle->roll()), static_cast<double>(0.1f) * 57.29577951308232);
    QCOMPARE(value(_vehicle->pitch()), static_cast<double>(-0.2f) * 57.29577951308232);
    if (std::isnan(heading)) {
        QVERIFY(std::isnan(value(_vehicle->heading())));
    } else {
        QCOMPARE(value(_vehicle->heading()), heading);
    }
    QVERIFY(_vehicle->telemetryAvailable());
}

void VehicleFactGroupTest::attitudeFromOtherComponentIgnored()
{
    QVERIFY(attitude(0.0f, 0.0f, 1.0f));
    QCOMPARE(value(_vehicle->heading()), 57.0);
    // A companion computer's estimate does not reach the instruments.
    QVERIFY(attitude(0.0f, 0.0f, 2.0f, MAV_COMP_ID_ONBOARD_COMPUTER));
    QCOMPARE(value(_vehicle->heading()), 57.0);
}

void VehicleFactGroupTest::attitudeQuaternion_data()
{
    QTest::addColumn<QList<float>>("q");
    QTest::addColumn<QList<float>>("offset");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("heading");
    QTest::addColumn<double>("yawRate");

    const float h = static_cast<float>(std::sqrt(0.5));
    const QList<float> none{0, 0, 0, 0};
    QTest::newRow("level") << QList<float>{1, 0, 0, 0} << none << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("yaw 90") << QList<float>{h, 0, 0, h} << none << 0.0 << 0.0 << 90.0 << 0.0;
    QTest::newRow("roll 90") << QList<float>{h, h, 0, 0} << none << 90.0 << 0.0 << 0.0 << 0.0;
    // Straight up: roll is undefined, so it is 0 and yaw comes from the other branch.
    QTest::newRow("pitch +90 branch") << QList<float>{h, 0, h, 0} << none << 0.0 << 90.0 << 0.0 << 0.0;
    QTest::newRow("identity offset") << QList<float>{h, 0, 0, h} << QList<float>{1, 0, 0, 0} << 0.0 << 0.0 << 90.0 << 0.0;
    // A tail-sitter's frame turned by 90° about y: level in the message, pitched up as shown;
    // the roll rate becomes a yaw rate.
    QTest::newRow("offset rotates") << QList<float>{1, 0, 0, 0} << QList<float>{h, 0, h, 0} << 0.0 << 90.0 << 0.0
                                    << -57.29578;
}

void VehicleFactGroupTest::attitudeQuaternion()
{
    QFETCH(QList<float>, q);
    QFETCH(QList<float>, offset);
    QFETCH(double, roll);
    QFETCH(double, pitch);
    QFETCH(double, heading);
    QFETCH(double, yawRate);

    mavlink_attitude_quaternion_t attitude{};
    std::copy(q.cbegin(), q.cend(), &attitude.q1);
    std::copy(offset.cbegin(), offset.cend(), attitude.repr_offset_q);
    attitude.rollspeed = 1.0f;
    if (offset == QList<float>{0, 0, 0, 0} || offset == QList<float>{1, 0, 0, 0}) {
        attitude.rollspeed = 0.0f;
    }
    QVERIFY(deliver(MAVLINK_MSG_ID_ATTITUDE_QUATERNION, attitude));
    QVERIFY(qAbs(value(_vehicle->roll()) - roll) < 0.01);
    QVERIFY2(qAbs(value(_vehicle->pitch()) - pitch) < 0.1, qPrintable(QString::number(value(_vehicle->pitch()))));
    QCOMPARE(value(_vehicle->heading()), heading);
    QVERIFY2(qAbs(value(_vehicle->yawRate()) - yawRate) < 0.01, qPrintable(QString::number(value(_vehicle->yawRate()))));
}

void VehicleFactGroupTest::attitudeIgnoredAfterQuaternion()
{
    mavlink_attitude_quaternion_t level{};
    level.q1 = 1.0f;
    QVERIFY(deliver(MAVLINK_MSG_ID_ATTITUDE_QUATERNION, level));
    QVERIFY(attitude(0.5f, 0.5f, 1.0f));
    QCOMPARE(value(_vehicle->heading()), 0.0);
    QCOMPARE(value(_vehicle->roll()), 0.0);
}

void VehicleFactGroupTest::vfrHud()
{
    // The first altitude is the zero of the tuning plot.
    QVERIFY(vfrHud(kVehicleFactNaNf, 12.0f, 100.0f, kVehicleFactNaNf, 42));
    QCOMPARE(value(_vehicle->airSpeed()), 0.0);
    QCOMPARE(value(_vehicle->climbRate()), 0.0);
    QCOMPARE(value(_vehicle->groundSpeed()), 12.0);
    QCOMPARE(_vehicle->throttlePct()->rawValue().toInt(), 42);
    QCOMPARE(value(_vehicle->altitudeTuning()), 0.0);
    QVERIFY(vfrHud(15.0f, 12.0f, 103.5f));
    QCOMPARE(value(_vehicle->altitudeTuning()), 3.5);
    QCOMPARE(value(_vehicle->airSpeed()), 15.0);

    mavlink_nav_controller_output_t output{};
    output.alt_error = 1.5f;
    output.aspd_error = -2.0f;
    output.xtrack_error = 0.25f;
    output.wp_dist = 300;
    QVERIFY(deliver(MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT, output));
    QCOMPARE(value(_vehicle->altitudeTuningSetpoint()), 2.0);
    QCOMPARE(value(_vehicle->airSpeedSetpoint()), 17.0);
    QCOMPARE(value(_vehicle->xTrackError()), 0.25);
    QCOMPARE(value(_vehicle->distanceToNextWP()), 300.0);

    // Re-centring for the altitude tuning page.
    _vehicle->setPIDTuningTelemetryMode(Vehicle::ModeAltitudeAndAirspeed);
    QCOMPARE(value(_vehicle->altitudeTuning()), 0.0);
    QCOMPARE(value(_vehicle->altitudeTuningSetpoint()), 0.0);
    QVERIFY(vfrHud(15.0f, 12.0f, 104.5f));
    QCOMPARE(value(_vehicle->altitudeTuning()), 1.0);
    _vehicle->setPIDTuningTelemetryMode(Vehicle::ModeDisabled);
}

void VehicleFactGroupTest::timeToHome_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<float>("groundspeed");
    QTest::addColumn<double>("seconds");
    QTest::newRow("metres") << int(UnitsSettings::HorizontalDistanceUnitsMeters) << 10.0f << 50.0;
    // The time does not depend on the units the distance is shown in.
    QTest::newRow("feet") << int(UnitsSettings::HorizontalDistanceUnitsFeet) << 10.0f << 50.0;
    QTest::newRow("standing still") << int(UnitsSettings::HorizontalDistanceUnitsMeters) << 0.0f << qQNaN();
}

void VehicleFactGroupTest::timeToHome()
{
    QFETCH(int, units);
    QFETCH(float, groundspeed);
    QFETCH(double, seconds);
    Fact *unitsFact = SettingsManager::instance()->unitsSettings()->horizontalDistanceUnits();
    const QVariant savedUnits = unitsFact->rawValue();
    unitsFact->setRawValue(units);
    _vehicle->distanceToHome()->setRawValue(500.0);
    _vehicle->timeToHome()->setRawValue(-1.0);

    QVERIFY(vfrHud(0.0f, groundspeed, 100.0f));
    if (std::isnan(seconds)) {
        QVERIFY(std::isnan(value(_vehicle->timeToHome())));
    } else {
        QCOMPARE(value(_vehicle->timeToHome()), seconds);
    }
    unitsFact->setRawValue(savedUnits);
}

void VehicleFactGroupTest::rcRSSI_data()
{
    QTest::addColumn<QList<int>>("readings");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("steady") << QList<int>{80, 80, 80} << QList<int>{80, 80, 80};
    QTest::newRow("first reading starts smoothing") << QList<int>{50, 100} << QList<int>{50, 55};
    QTest::newRow("no RSSI keeps the smoothing") << QList<int>{50, 255, 100} << QList<int>{50, 255, 55};
    // 0.9^21 = 0.109 still shows 1; 0.9^22 = 0.098 shows 0.
    QList<int> fading{1};
    QList<int> fadingShown{1};
    for (int i = 1; i <= 22; ++i) {
        fading.append(0);
        fadingShown.append(i < 22 ? 1 : 0);
    }
    QTest::newRow("fading to zero") << fading << fadingShown;
}

void VehicleFactGroupTest::rcRSSI()
{
    QFETCH(QList<int>, readings);
    QFETCH(QList<int>, shown);
    // A group of its own: the smoothing state lives for the vehicle's life.
    VehicleFactGroup group;
    QCOMPARE(group.rcRSSI()->rawValue().toInt(), 255);
    QList<int> seen;
    for (int reading : readings) {
        group.updateRCRSSI(static_cast<uint8_t>(reading));
        seen.append(group.rcRSSI()->rawValue().toInt());
    }
    QCOMPARE(seen, shown);
}

void VehicleFactGroupTest::altitudeHandOver()
{
    mavlink_global_position_int_t position{};
    position.lat = 473977420;
    position.lon = 85455940;
    position.alt = 500000;
    position.relative_alt = 20000;
    QVERIFY(deliver(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position));
    QCOMPARE(value(_vehicle->altitudeRelative()), 20.0);
    QVERIFY(!_vehicle->altitudeMessageAvailable());

    mavlink_altitude_t altitude{};
    altitude.altitude_relative = 33.0f;
    altitude.altitude_amsl = 512.0f;
    QVERIFY(deliver(MAVLINK_MSG_ID_ALTITUDE, altitude));
    QCOMPARE(value(_vehicle->altitudeRelative()), 33.0);
    QCOMPARE(value(_vehicle->altitudeAMSL()), 512.0);

    position.relative_alt = 40000;
    QVERIFY(deliver(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, position));
    QCOMPARE(value(_vehicle->altitudeRelative()), 33.0);
}

void VehicleFactGroupTest::rangefinderAndImu()
{
    mavlink_rangefinder_t rangefinder{};
    rangefinder.distance = 4.5f;
    QVERIFY(deliver(MAVLINK_MSG_ID_RANGEFINDER, rangefinder));
    QCOMPARE(value(_vehicle->rangeFinderDist()), 4.5);
    rangefinder.distance = kVehicleFactNaNf;
    QVERIFY(deliver(MAVLINK_MSG_ID_RANGEFINDER, rangefinder));
    QCOMPARE(value(_vehicle->rangeFinderDist()), 0.0);

    // Any IMU, any component: hundredths of a degree.
    mavlink_raw_imu_t imu{};
    imu.temperature = 4250;
    imu.id = 2;
    QVERIFY(deliver(MAVLINK_MSG_ID_RAW_IMU, imu, MAV_COMP_ID_ONBOARD_COMPUTER));
    QCOMPARE(_vehicle->imuTemp()->rawValue().toInt(), 42);
}

ZVR_VEHICLE_TEST_MAIN(VehicleFactGroupTest)
#include "VehicleFactGroupTest.moc"
