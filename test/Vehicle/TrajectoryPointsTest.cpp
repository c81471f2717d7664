#include "TrajectoryPoints.h"

#include "AppSettings.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "MissionManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The recorder against an offline-editing vehicle whose position the test moves.
class TrajectoryPointsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void thinning_data();
    void thinning();
    void stopAndRestart();
    void missionTransferClears();
    void flightDistanceAddsUp();

private:
    void _move(double northMeters, double eastMeters);

    std::unique_ptr<Vehicle> _vehicle;
    TrajectoryPoints *_points = nullptr;
    QGeoCoordinate _position;
};

void TrajectoryPointsTest::initTestCase()
{
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
}

void TrajectoryPointsTest::init()
{
    _vehicle = std::make_unique<Vehicle>(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    _points = _vehicle->trajectoryPoints();
    QVERIFY(_points);
    _position = QGeoCoordinate(47.0, 8.0, 500.0);
}

void TrajectoryPointsTest::cleanup()
{
    _vehicle.reset();
}

void TrajectoryPointsTest::_move(double northMeters, double eastMeters)
{
    _position = _position.atDistanceAndAzimuth(eastMeters, 90.0).atDistanceAndAzimuth(northMeters, 0.0);
    emit _vehicle->coordinateChanged(_position);
}

// Each step is (north, east) in metres from the previous position.
void TrajectoryPointsTest::thinning_data()
{
    QTest::addColumn<QList<QPointF>>("steps");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("updates");

    QList<QPointF> east;
    for (int i = 0; i < 6; ++i) {
        east.append(QPointF(0, 10));
    }
    // The first position and the first movement add points; the rest move the last one.
    QTest::newRow("straight east") << east << 2 << 5;
    QTest::newRow("turn of 90 degrees") << QList<QPointF>{{0, 10}, {0, 10}, {0, 10}, {10, 0}, {10, 0}} << 3 << 3;
    QTest::newRow("jitter of 1 m") << QList<QPointF>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0.7, 0.7}} << 1 << 0;
    QTest::newRow("just under 2 m, then over") << QList<QPointF>{{0, 1.99}, {0, 0.6}} << 2 << 0;
    // Alternating 359.5 and 0.5 degrees: a plain difference sees a big turn each time.
    const double side = 100.0 * std::sin(0.5 * M_PI / 180.0);
    QTest::newRow("north across 0 degrees")
        << QList<QPointF>{{100, -side}, {100, side}, {100, -side}, {100, side}} << 5 << 0;
    QTest::newRow("slow drift starts a new point past 1.5 degrees")
        << QList<QPointF>{{0, 100}, {0.9, 100}, {1.8, 100}, {2.7, 100}} << 3 << 2;
}

void TrajectoryPointsTest::thinning()
{
    QFETCH(QList<QPointF>, steps);
    QFETCH(int, points);
    QFETCH(int, updates);

    _points->start();
    QSignalSpy added(_points, &TrajectoryPoints::pointAdded);
    QSignalSpy updated(_points, &TrajectoryPoints::updateLastPoint);

    emit _vehicle->coordinateChanged(_position);
    for (const QPointF &step : steps) {
        _move(step.x(), step.y());
    }

    QCOMPARE(added.count(), points);
    QCOMPARE(updated.count(), updates);
    const QVariantList list = _points->list();
    QCOMPARE(list.count(), points);
    // The list ends where the vehicle last moved by more than 2 m.
    if (updates > 0 || points > 1) {
        QVERIFY(list.last().value<QGeoCoordinate>().distanceTo(_position) < 2.1);
    }
}

void TrajectoryPointsTest::stopAndRestart()
{
    _points->start();
    emit _vehicle->coordinateChanged(_position);
    _move(0, 10);
    QCOMPARE(_points->list().count(), 2);

    _points->stop();
    _move(50, 0);
    _move(0, -50);
    QCOMPARE(_points->list().count(), 2);

    QSignalSpy cleared(_points, &TrajectoryPoints::pointsCleared);
    _points->start();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(_points->list().isEmpty());

    // A second start does not connect twice.
    _points->start();
    QSignalSpy added(_points, &TrajectoryPoints::pointAdded);
    _move(0, 10);
    QCOMPARE(added.count(), 1);
}

void TrajectoryPointsTest::missionTransferClears()
{
    _points->start();
    emit _vehicle->coordinateChanged(_position);
    _move(0, 10);
    QSignalSpy cleared(_points, &TrajectoryPoints::pointsCleared);

    emit _vehicle->missionManager()->sendComplete(false);
    QCOMPARE(cleared.count(), 1);
    QVERIFY(_points->list().isEmpty());

    // Recording goes on with a new first point.
    _move(0, 1);
    QCOMPARE(_points->list().count(), 1);
}

void TrajectoryPointsTest::flightDistanceAddsUp()
{
    Fact *distance = _vehicle->getFact(QStringLiteral("flightDistance"));
    QVERIFY2(distance, "the vehicle has no flightDistance fact");
    distance->setRawValue(0.0);
    _points->start();
    emit _vehicle->coordinateChanged(_position);
    _move(0, 10);
    _move(0, 1); // jitter: not counted
    _move(10, 0);
    QVERIFY(std::fabs(distance->rawValue().toDouble() - 20.0) < 0.1);
}

QTEST_GUILESS_MAIN(TrajectoryPointsTest)
#include "TrajectoryPointsTest.moc"
