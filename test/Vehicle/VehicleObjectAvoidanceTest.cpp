#include "VehicleMessageTestSupport.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "VehicleObjectAvoidance.h"

#include <cmath>
#include <limits>

using namespace VehicleMessageTestSupport;

// OBSTACLE_DISTANCE as received by the vehicle, turned into grid points, and the
// collision-prevention switch written to the simulated vehicle's "CP_DIST".
class VehicleObjectAvoidanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void beforeAnyMessage();
    void increment_data();
    void increment();
    void gridPoints_data();
    void gridPoints();
    void readingsKeptAsReceived();
    void setpointYawRotates();
    void startStopWriteParameter();
    void nothingWithoutParameter();

private:
    static mavlink_obstacle_distance_t obstacles(uint16_t maxDistance, uint8_t increment = 5, float incrementF = 0.0f)
    {
        mavlink_obstacle_distance_t message{};
        for (uint16_t &distance : message.distances) {
            distance = VehicleObjectAvoidance::kNoReading;
        }
        message.max_distance = maxDistance;
        message.min_distance = 20;
        message.increment = increment;
        message.increment_f = incrementF;
        return message;
    }
    bool deliver(const mavlink_obstacle_distance_t &message)
    {
        return _connection->send(MAVLINK_MSG_ID_OBSTACLE_DISTANCE, message);
    }
    Fact *setpointYaw() const
    {
        FactGroup *setpoint = _vehicle->getFactGroup(QStringLiteral("setpoint"));
        return setpoint ? setpoint->getFact(QStringLiteral("yaw")) : nullptr;
    }
    float simulatedDistanceParameter() const
    {
        for (const SimulatedVehicle::Parameter &parameter : _connection->sim.componentParameters(1)) {
            if (parameter.name == QLatin1String("CP_DIST")) {
                return parameter.value.toFloat();
            }
        }
        return std::numeric_limits<float>::quiet_NaN();
    }

    static constexpr int kWaitMs = ConnectedSimulatedVehicle::kWaitMs;
    std::unique_ptr<QuietConnection> _connection;
    Vehicle *_vehicle = nullptr;
    VehicleObjectAvoidance *_avoidance = nullptr;
};

void VehicleObjectAvoidanceTest::initTestCase()
{
    _connection = std::make_unique<QuietConnection>();
    _connection->sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f},
                                    {QStringLiteral("COM_ARM_WO_GPS"), 1.0f},
                                    {QStringLiteral("CP_DIST"), -1.0f}});
    QVERIFY(_connection->connectQuiet());
    _vehicle = _connection->vehicle;
    _avoidance = _vehicle->objectAvoidance();
    QVERIFY(_avoidance);
    QCOMPARE(_vehicle->property("objectAvoidance").value<VehicleObjectAvoidance *>(), _avoidance);
}

void VehicleObjectAvoidanceTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleObjectAvoidanceTest::init()
{
    if (Fact *yaw = setpointYaw()) {
        yaw->setRawValue(0.0);
    }
}

void VehicleObjectAvoidanceTest::beforeAnyMessage()
{
    // First in the run: nothing has arrived yet.
    QVERIFY(!_avoidance->available());
    QVERIFY(_avoidance->distances().isEmpty());
    QCOMPARE(_avoidance->gridSize(), 0);
    QCOMPARE(_avoidance->grid(0), QPointF(0, 0));
    QCOMPARE(_avoidance->grid(-1), QPointF(0, 0));
    QCOMPARE(_avoidance->distance(0), 0.0);
    QCOMPARE(_avoidance->distance(-1), 0.0);
}

void VehicleObjectAvoidanceTest::increment_data()
{
    QTest::addColumn<int>("increment");
    QTest::addColumn<float>("incrementF");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer field") << 5 << 0.0f << 5.0;
    QTest::newRow("float field") << 5 << 2.5f << 2.5;
    QTest::newRow("tiny float field") << 5 << 1e-6f << double(1e-6f);
    QTest::newRow("negative float") << 10 << -2.5f << 10.0;
    QTest::newRow("infinite float") << 10 << std::numeric_limits<float>::infinity() << 10.0;
    QTest::newRow("NaN float") << 10 << std::numeric_limits<float>::quiet_NaN() << 10.0;
}

void VehicleObjectAvoidanceTest::increment()
{
    QFETCH(int, increment);
    QFETCH(float, incrementF);
    QFETCH(double, expected);

    QSignalSpy changed(_avoidance, &VehicleObjectAvoidance::objectAvoidanceChanged);
    QVERIFY(deliver(obstacles(1000, static_cast<uint8_t>(increment), incrementF)));
    QCOMPARE(changed.count(), 1);
    QVERIFY(_avoidance->available());
    QCOMPARE(_avoidance->increment(), expected);
    QCOMPARE(_avoidance->minDistance(), 20);
    QCOMPARE(_avoidance->maxDistance(), 1000);
}

void VehicleObjectAvoidanceTest::gridPoints_data()
{
    QTest::addColumn<int>("maxDistance");
    QTest::addColumn<float>("angleOffset");
    QTest::addColumn<QList<int>>("readings");      // pairs: index, distance
    QTest::addColumn<QList<QPointF>>("points");

    const double r = std::sqrt(0.5);
    QTest::newRow("reading 0 on +x, 18 on +y")
        << 1000 << 0.0f << QList<int>{0, 500, 18, 250} << QList<QPointF>{{0.5, 0.0}, {0.0, 0.25}};
    QTest::newRow("at or beyond max skipped")
        << 1000 << 0.0f << QList<int>{0, 1000, 1, 4000, 9, 999} << QList<QPointF>{{0.999 * r, 0.999 * r}};
    QTest::newRow("offset turns the plot, wrapping once")
        << 1000 << 90.0f << QList<int>{0, 500} << QList<QPointF>{{0.0, -0.5}};
    QTest::newRow("max distance 0 gives no points") << 0 << 0.0f << QList<int>{0, 0, 1, 10} << QList<QPointF>{};
}

void VehicleObjectAvoidanceTest::gridPoints()
{
    QFETCH(int, maxDistance);
    QFETCH(float, angleOffset);
    QFETCH(QList<int>, readings);
    QFETCH(QList<QPointF>, points);

    mavlink_obstacle_distance_t message = obstacles(static_cast<uint16_t>(maxDistance));
    message.angle_offset = angleOffset;
    for (int i = 0; i + 1 < readings.count(); i += 2) {
        message.distances[readings[i]] = static_cast<uint16_t>(readings[i + 1]);
    }
    QVERIFY(deliver(message));

    QCOMPARE(_avoidance->angleOffset(), double(angleOffset));
    QCOMPARE(_avoidance->gridSize(), points.count());
    for (int i = 0; i < points.count(); ++i) {
        const QPointF point = _avoidance->grid(i);
        QVERIFY2(std::abs(point.x() - points[i].x()) < 1e-9 && std::abs(point.y() - points[i].y()) < 1e-9,
                 qPrintable(QStringLiteral("%1: %2,%3").arg(i).arg(point.x()).arg(point.y())));
        QVERIFY(std::abs(_avoidance->distance(i) - std::hypot(points[i].x(), points[i].y())) < 1e-9);
    }
    QCOMPARE(_avoidance->grid(points.count()), QPointF(0, 0));
    QCOMPARE(_avoidance->distance(points.count()), 0.0);
}

void VehicleObjectAvoidanceTest::readingsKeptAsReceived()
{
    mavlink_obstacle_distance_t message = obstacles(1000);
    message.distances[3] = 400;
    QVERIFY(deliver(message));
    QList<int> expected(VehicleObjectAvoidance::kReadingCount, VehicleObjectAvoidance::kNoReading);
    expected[3] = 400;
    QCOMPARE(_avoidance->distances(), expected);

    // A later message replaces every reading instead of growing the list.
    message.distances[3] = VehicleObjectAvoidance::kNoReading;
    message.distances[71] = 10;
    QVERIFY(deliver(message));
    expected[3] = VehicleObjectAvoidance::kNoReading;
    expected[71] = 10;
    QCOMPARE(_avoidance->distances(), expected);
    QCOMPARE(_avoidance->gridSize(), 1);
}

void VehicleObjectAvoidanceTest::setpointYawRotates()
{
    Fact *yaw = setpointYaw();
    QVERIFY(yaw);
    yaw->setRawValue(90.0);
    mavlink_obstacle_distance_t message = obstacles(1000);
    message.distances[18] = 500; // 90 degrees, straight ahead once the yaw is taken off
    QVERIFY(deliver(message));
    QCOMPARE(_avoidance->gridSize(), 1);
    QVERIFY(std::abs(_avoidance->grid(0).x() - 0.5) < 1e-9);
    QVERIFY(std::abs(_avoidance->grid(0).y()) < 1e-9);

    // A setpoint yaw not yet known leaves the plot unturned instead of making every point NaN.
    yaw->setRawValue(std::numeric_limits<double>::quiet_NaN());
    QVERIFY(deliver(message));
    QCOMPARE(_avoidance->gridSize(), 1);
    QVERIFY(std::abs(_avoidance->grid(0).y() - 0.5) < 1e-9);
}

void VehicleObjectAvoidanceTest::startStopWriteParameter()
{
    QVERIFY(_vehicle->parameterManager()->parameterExists(_vehicle->firstHeartbeatComponentId(),
                                                          QStringLiteral("CP_DIST")));
    QVERIFY(!_avoidance->enabled());

    QSignalSpy changed(_avoidance, &VehicleObjectAvoidance::objectAvoidanceChanged);
    _avoidance->start(7);
    QCOMPARE(changed.count(), 1);
    QVERIFY(_avoidance->enabled());
    QTRY_COMPARE(simulatedDistanceParameter(), 7.0f);

    _avoidance->stop();
    QCOMPARE(changed.count(), 2);
    QVERIFY(!_avoidance->enabled());
    QTRY_COMPARE(simulatedDistanceParameter(), -1.0f);
}

void VehicleObjectAvoidanceTest::nothingWithoutParameter()
{
    Vehicle offline(MAV_AUTOPILOT_GENERIC, MAV_TYPE_QUADROTOR);
    VehicleObjectAvoidance *avoidance = offline.objectAvoidance();
    QVERIFY(avoidance);
    QSignalSpy changed(avoidance, &VehicleObjectAvoidance::objectAvoidanceChanged);
    avoidance->start(5);
    avoidance->stop();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!avoidance->enabled());
}

ZVR_VEHICLE_TEST_MAIN(VehicleObjectAvoidanceTest)
#include "VehicleObjectAvoidanceTest.moc"
