#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"

#include "FlightPathSegment.h"
#include "PlanManager.h"
#include "RallyPoint.h"
#include "RallyPointController.h"
#include "RallyPointManager.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kRallyTestWaitMs = 10000;

QList<QGeoCoordinate> s_rallyTestCoordinates(RallyPointController *rally)
{
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < rally->points()->count(); ++i) {
        coordinates.append(rally->points()->value<RallyPoint>(i)->coordinate());
    }
    return coordinates;
}

mavlink_mission_item_int_t s_rallyTestItem(uint16_t seq, double lat, double lon, float alt)
{
    mavlink_mission_item_int_t item{};
    item.seq = seq;
    item.command = MAV_CMD_NAV_RALLY_POINT;
    item.frame = MAV_FRAME_GLOBAL_RELATIVE_ALT;
    item.x = int32_t(lat * 1e7);
    item.y = int32_t(lon * 1e7);
    item.z = alt;
    item.mission_type = MAV_MISSION_TYPE_RALLY;
    return item;
}

} // namespace

// The plan's rally points: their section of the plan file and their exchange with a
// simulated vehicle.
class RallyPointControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sectionRoundTrip();
    void loadErrors_data();
    void loadErrors();
    void downloadAndUpload();
    void editedPointsSurviveUnrequestedDownload();

private:
    std::unique_ptr<PlanMasterController> _vehiclePlan(bool flyView)
    {
        PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        auto plan = std::make_unique<PlanMasterController>();
        plan->setFlyView(flyView);
        plan->startStaticActiveVehicle(_connection->vehicle);
        return plan;
    }

    std::unique_ptr<Connection> _connection;
};

void RallyPointControllerTest::initTestCase()
{
    PlanManager::setTimeoutScale(0.2);
    FlightPathSegment::setPathRequestHandler([](TerrainPathQuery *, const QGeoCoordinate &, const QGeoCoordinate &) {});
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2
                           | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    version.flight_sw_version = (1u << 24) | (14u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    _connection->sim.setAutopilotVersion(version);
    QVERIFY(_connection->connect());
}

void RallyPointControllerTest::cleanupTestCase()
{
    _connection.reset();
    FlightPathSegment::setPathRequestHandler({});
    PlanManager::setTimeoutScale(1.0);
}

void RallyPointControllerTest::sectionRoundTrip()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    const QList<QGeoCoordinate> coordinates{QGeoCoordinate(47.1, 8.2, 30), QGeoCoordinate(-33.5, 151.25, 12.5)};
    QJsonArray points;
    for (const QGeoCoordinate &c : coordinates) {
        points.append(QJsonArray{c.latitude(), c.longitude(), c.altitude()});
    }
    const QJsonObject json{{"version", 2}, {"points", points}};

    QString error;
    QVERIFY2(rally->load(json, error), qPrintable(error));
    QCOMPARE(s_rallyTestCoordinates(rally), coordinates);
    QVERIFY(!rally->dirty());
    QVERIFY(rally->containsItems());

    QJsonObject saved;
    rally->save(saved);
    QCOMPARE(saved, json);

    // Version 1 carried nothing usable: accepted and empty.
    QVERIFY(rally->load(QJsonObject{{"version", 1}, {"points", "anything"}}, error));
    QVERIFY(error.isEmpty());
    QCOMPARE(rally->points()->count(), 0);
    QVERIFY(rally->dirty());
}

void RallyPointControllerTest::loadErrors_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("no version") << QJsonObject{{"points", QJsonArray{}}} << "version";
    QTest::newRow("no points") << QJsonObject{{"version", 2}} << "points";
    QTest::newRow("version 3") << QJsonObject{{"version", 3}, {"points", QJsonArray{}}}
                               << "Rally Points supports version 2";
    QTest::newRow("point without altitude")
        << QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{47.0, 8.0}}}} << "Rally: ";
    QTest::newRow("point not an array") << QJsonObject{{"version", 2}, {"points", QJsonArray{"47,8,1"}}} << "Rally: ";
}

void RallyPointControllerTest::loadErrors()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, errorPart);
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(!rally->load(json, error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QCOMPARE(rally->points()->count(), 0);
}

void RallyPointControllerTest::downloadAndUpload()
{
    SimulatedVehicle &sim = _connection->sim;
    sim.setMissionItems(MAV_MISSION_TYPE_RALLY, {s_rallyTestItem(0, 47.3, 8.5, 40), s_rallyTestItem(1, 47.31, 8.51, 45)});
    auto plan = _vehiclePlan(false);
    RallyPointController *rally = plan->rallyPointController();
    QVERIFY(rally->supported());

    QSignalSpy loaded(rally, &RallyPointController::loadComplete);
    rally->loadFromVehicle();
    QVERIFY(rally->syncInProgress());
    QVERIFY(loaded.wait(kRallyTestWaitMs) || !loaded.isEmpty());
    const QList<QGeoCoordinate> downloaded = s_rallyTestCoordinates(rally);
    QCOMPARE(downloaded.count(), 2);
    QVERIFY(qAbs(downloaded[1].latitude() - 47.31) < 1e-6);
    QCOMPARE(downloaded[1].altitude(), 45.0);

    QString error;
    QVERIFY(rally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{47.5, 8.6, 55.0}}}}, error));
    rally->setDirty(true);
    QSignalSpy sent(_connection->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    rally->sendToVehicle();
    QVERIFY(!rally->dirty());
    QVERIFY(sent.wait(kRallyTestWaitMs) || !sent.isEmpty());
    QCOMPARE(sent.first().first().toBool(), false);
    const auto onVehicle = sim.missionItems(MAV_MISSION_TYPE_RALLY);
    QCOMPARE(onVehicle.count(), 1);
    QCOMPARE(int(onVehicle[0].command), int(MAV_CMD_NAV_RALLY_POINT));
    QCOMPARE(onVehicle[0].x, int32_t(475000000));
    QCOMPARE(onVehicle[0].z, 55.0f);

    // A remove-all on the vehicle empties the list once the vehicle confirms.
    QSignalSpy removed(_connection->vehicle->rallyPointManager(), &RallyPointManager::removeAllComplete);
    rally->removeAllFromVehicle();
    QVERIFY(removed.wait(kRallyTestWaitMs) || !removed.isEmpty());
    QCOMPARE(rally->points()->count(), 0);
    QVERIFY(sim.missionItems(MAV_MISSION_TYPE_RALLY).isEmpty());
}

void RallyPointControllerTest::editedPointsSurviveUnrequestedDownload()
{
    SimulatedVehicle &sim = _connection->sim;
    sim.setMissionItems(MAV_MISSION_TYPE_RALLY, {s_rallyTestItem(0, 47.3, 8.5, 40)});
    auto plan = _vehiclePlan(false);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(rally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{1.0, 2.0, 3.0},
                                                                           QJsonArray{1.5, 2.5, 3.5}}}},
                        error));

    QSignalSpy read(_connection->vehicle->rallyPointManager(), &RallyPointManager::loadComplete);
    _connection->vehicle->rallyPointManager()->loadFromVehicle();
    QVERIFY(read.wait(kRallyTestWaitMs) || !read.isEmpty());
    QCOMPARE(rally->points()->count(), 2);

    // The fly view always shows what the vehicle holds.
    auto flyPlan = _vehiclePlan(true);
    RallyPointController *flyRally = flyPlan->rallyPointController();
    QVERIFY(flyRally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{1.0, 2.0, 3.0},
                                                                              QJsonArray{1.5, 2.5, 3.5}}}},
                           error));
    read.clear();
    _connection->vehicle->rallyPointManager()->loadFromVehicle();
    QVERIFY(read.wait(kRallyTestWaitMs) || !read.isEmpty());
    QCOMPARE(flyRally->points()->count(), 1);
}

ZVR_VEHICLE_TEST_MAIN(RallyPointControllerTest)
#include "RallyPointControllerTest.moc"
