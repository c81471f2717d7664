#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"
#include "TestWait.h"

#include "Fact.h"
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

QJsonObject s_rallyTestBlock(const QList<QGeoCoordinate> &coordinates)
{
    QJsonArray points;
    for (const QGeoCoordinate &c : coordinates) {
        points.append(QJsonArray{c.latitude(), c.longitude(), c.altitude()});
    }
    return QJsonObject{{"version", 2}, {"points", points}};
}

Fact *s_rallyTestFact(RallyPointController *rally, int pointIndex, int fieldIndex)
{
    return rally->points()->value<RallyPoint>(pointIndex)->textFieldFacts().at(fieldIndex).value<Fact *>();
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
    void addPointAltitudes_data();
    void addPointAltitudes();
    void removePointAndEditsMakeDirty();
    void refusedWhileOfflineOrBusy();
    void supportedFollowsCapabilities();
    void failedUploadStaysDirty();
    void afterUploadOnlyFlyViewReloads();
    void pointsReachFlyViewAndPlanFile();
    void withoutManagerVehicle();

private:
    // The fly view is bound to the vehicle; the plan view follows the active one, which is it.
    std::unique_ptr<PlanMasterController> _vehiclePlan(bool flyView)
    {
        PlanTestSupport::setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        auto plan = std::make_unique<PlanMasterController>();
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->setFlyView(flyView);
        if (flyView) {
            plan->startStaticActiveVehicle(_connection->vehicle);
        } else {
            plan->start();
        }
        return plan;
    }

    std::unique_ptr<Connection> _connection;
};

void RallyPointControllerTest::initTestCase()
{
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
    PlanManager::setTimings({});
}

void RallyPointControllerTest::sectionRoundTrip()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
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

    QCOMPARE(rally->currentRallyPoint(), rally->points()->get(0));

    // Version 1 carried nothing usable: accepted and empty.
    QVERIFY(rally->load(QJsonObject{{"version", 1}, {"points", "anything"}}, error));
    QVERIFY(error.isEmpty());
    QCOMPARE(rally->points()->count(), 0);
    QVERIFY(rally->dirty());
    QCOMPARE(rally->currentRallyPoint(), nullptr);

    QVERIFY(rally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{}}}, error));
    QCOMPARE(rally->points()->count(), 0);
    QVERIFY(!rally->dirty());
    QCOMPARE(rally->currentRallyPoint(), nullptr);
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
        << QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{47.0, 8.0})}}} << "Rally: ";
    QTest::newRow("point not an array") << QJsonObject{{"version", 2}, {"points", QJsonArray{"47,8,1"}}} << "Rally: ";
    // A null reads as NaN and would be uploaded as such.
    QTest::newRow("null altitude")
        << QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{47.0, 8.0, 1.0}, QJsonArray{47.0, 8.0, QJsonValue()}}}}
        << "Rally: point 2";
    QTest::newRow("null latitude")
        << QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{QJsonValue(), 8.0, 1.0})}}} << "Rally: point 1";
    QTest::newRow("latitude out of range")
        << QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{95.0, 8.0, 1.0})}}} << "Rally: point 1";
}

void RallyPointControllerTest::loadErrors()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, errorPart);
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(!rally->load(json, error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QCOMPARE(rally->points()->count(), 0);
    QVERIFY(rally->dirty());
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
    QVERIFY(TestWait::forSignals(loaded));
    const QList<QGeoCoordinate> downloaded = s_rallyTestCoordinates(rally);
    QCOMPARE(downloaded.count(), 2);
    QVERIFY(qAbs(downloaded[1].latitude() - 47.31) < 1e-6);
    QCOMPARE(downloaded[1].altitude(), 45.0);

    QString error;
    QVERIFY(rally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonValue(QJsonArray{47.5, 8.6, 55.0})}}}, error));
    rally->setDirty(true);
    QSignalSpy sent(_connection->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    rally->sendToVehicle();
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);
    QVERIFY(!rally->dirty());
    const auto onVehicle = sim.missionItems(MAV_MISSION_TYPE_RALLY);
    QCOMPARE(onVehicle.count(), 1);
    QCOMPARE(int(onVehicle[0].command), int(MAV_CMD_NAV_RALLY_POINT));
    QCOMPARE(onVehicle[0].x, int32_t(475000000));
    QCOMPARE(onVehicle[0].z, 55.0f);

    // A remove-all on the vehicle empties the list once the vehicle confirms.
    QSignalSpy removed(_connection->vehicle->rallyPointManager(), &RallyPointManager::removeAllComplete);
    rally->removeAllFromVehicle();
    QVERIFY(TestWait::forSignals(removed));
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
    QVERIFY(TestWait::forSignals(read));
    QCOMPARE(rally->points()->count(), 2);

    // The fly view always shows what the vehicle holds.
    auto flyPlan = _vehiclePlan(true);
    RallyPointController *flyRally = flyPlan->rallyPointController();
    QVERIFY(flyRally->load(QJsonObject{{"version", 2}, {"points", QJsonArray{QJsonArray{1.0, 2.0, 3.0},
                                                                              QJsonArray{1.5, 2.5, 3.5}}}},
                           error));
    read.clear();
    _connection->vehicle->rallyPointManager()->loadFromVehicle();
    QVERIFY(TestWait::forSignals(read));
    QCOMPARE(flyRally->points()->count(), 1);
}

void RallyPointControllerTest::addPointAltitudes_data()
{
    QTest::addColumn<int>("vehicleType");
    // Not 0 m above home, where a vehicle returning to it would meet the ground.
    QTest::newRow("multirotor") << int(MAV_TYPE_QUADROTOR);
    QTest::newRow("fixed wing") << int(MAV_TYPE_FIXED_WING);
}

void RallyPointControllerTest::addPointAltitudes()
{
    QFETCH(int, vehicleType);
    SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->setRawValue(63.0);
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE(vehicleType));
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    QSignalSpy current(rally, &RallyPointController::currentRallyPointChanged);
    // The first point gets the mission's default altitude, whatever the map gave.
    rally->addPoint(QGeoCoordinate(47.0, 8.0, 99.0));
    QCOMPARE(s_rallyTestCoordinates(rally).at(0).altitude(), 63.0);
    QVERIFY(rally->dirty());
    QCOMPARE(rally->currentRallyPoint(), rally->points()->get(0));
    QCOMPARE(current.count(), 1);

    // The next point takes the last one's altitude, as the operator left it.
    s_rallyTestFact(rally, 0, 2)->setRawValue(35.5);
    rally->addPoint(QGeoCoordinate(47.1, 8.1));
    QCOMPARE(s_rallyTestCoordinates(rally).at(1), QGeoCoordinate(47.1, 8.1, 35.5));
    QCOMPARE(rally->currentRallyPoint(), rally->points()->get(1));
}

void RallyPointControllerTest::removePointAndEditsMakeDirty()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({QGeoCoordinate(1, 2, 3), QGeoCoordinate(4, 5, 6), QGeoCoordinate(7, 8, 9)}),
                        error));
    QVERIFY(!rally->dirty());
    QObject *third = rally->points()->get(2);

    // A field typed in is an unsaved change of the plan; the point keeps its own flag.
    rally->points()->value<RallyPoint>(1)->setDirty(false);
    s_rallyTestFact(rally, 1, 0)->setRawValue(4.5);
    QVERIFY(rally->dirty());
    QVERIFY(!rally->points()->value<RallyPoint>(1)->dirty());
    rally->setDirty(false);
    rally->points()->value<RallyPoint>(1)->setCoordinate(QGeoCoordinate(4.5, 5.5, 6));
    QVERIFY(rally->dirty());

    rally->setDirty(false);
    rally->removePoint(rally->points()->get(0));
    QCOMPARE(rally->points()->count(), 2);
    QCOMPARE(rally->currentRallyPoint(), third);
    QVERIFY(rally->dirty());

    // Something not in the list changes nothing.
    rally->setDirty(false);
    RallyPoint stranger(QGeoCoordinate(1, 1, 1));
    rally->removePoint(&stranger);
    QCOMPARE(rally->points()->count(), 2);
    QVERIFY(!rally->dirty());

    rally->removePoint(rally->points()->get(1));
    rally->removePoint(rally->points()->get(0));
    QCOMPARE(rally->currentRallyPoint(), nullptr);
    QVERIFY(!rally->containsItems());
}

void RallyPointControllerTest::refusedWhileOfflineOrBusy()
{
    {
        auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->startStaticActiveVehicle(nullptr);
        RallyPointController *rally = plan->rallyPointController();
        rally->addPoint(QGeoCoordinate(47.0, 8.0));
        QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::sendToVehicle called while offline");
        QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::loadFromVehicle called while offline");
        QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::removeAllFromVehicle called while offline");
        rally->sendToVehicle();
        rally->loadFromVehicle();
        rally->removeAllFromVehicle();
        QVERIFY(rally->dirty());
        QCOMPARE(rally->points()->count(), 1);
    }

    SimulatedVehicle &sim = _connection->sim;
    sim.setMissionItems(MAV_MISSION_TYPE_RALLY, {s_rallyTestItem(0, 47.3, 8.5, 40)});
    auto plan = _vehiclePlan(false);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({QGeoCoordinate(1, 2, 3)}), error));
    rally->setDirty(true);
    // The transfer has started before any answer can arrive, so the refusals are certain.
    QSignalSpy loaded(rally, &RallyPointController::loadComplete);
    rally->loadFromVehicle();
    QVERIFY(rally->syncInProgress());
    QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::sendToVehicle called while syncInProgress");
    QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::loadFromVehicle called while syncInProgress");
    QTest::ignoreMessage(QtCriticalMsg, "RallyPointController::removeAllFromVehicle called while syncInProgress");
    rally->sendToVehicle();
    rally->loadFromVehicle();
    rally->removeAllFromVehicle();
    QVERIFY(rally->dirty());
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(s_rallyTestCoordinates(rally).count(), 1);
    QCOMPARE(s_rallyTestCoordinates(rally).at(0).altitude(), 40.0);
    QCOMPARE(sim.missionItems(MAV_MISSION_TYPE_RALLY).count(), 1);
}

void RallyPointControllerTest::supportedFollowsCapabilities()
{
    Vehicle *vehicle = _connection->vehicle;
    const uint64_t bits = vehicle->capabilityBits();
    auto plan = _vehiclePlan(true);
    RallyPointController *rally = plan->rallyPointController();
    QVERIFY(rally->supported());
    QSignalSpy supported(rally, &PlanElementController::supportedChanged);
    vehicle->_setCapabilities(bits & ~uint64_t(MAV_PROTOCOL_CAPABILITY_MISSION_RALLY));
    QVERIFY(!rally->supported());
    QCOMPARE(supported.count(), 1);
    QCOMPARE(supported.last().first().toBool(), false);
    vehicle->_setCapabilities(bits);
    QVERIFY(rally->supported());
    QCOMPARE(supported.last().first().toBool(), true);
}

void RallyPointControllerTest::failedUploadStaysDirty()
{
    SimulatedVehicle &sim = _connection->sim;
    auto plan = _vehiclePlan(false);
    RallyPointController *rally = plan->rallyPointController();
    RallyPointManager *manager = _connection->vehicle->rallyPointManager();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({QGeoCoordinate(47.2, 8.2, 20), QGeoCoordinate(47.3, 8.3, 25)}), error));
    rally->setDirty(true);

    sim.setMissionAckAtItem(0, MAV_MISSION_ERROR);
    QSignalSpy sent(manager, &RallyPointManager::sendComplete);
    rally->sendToVehicle();
    QVERIFY(rally->dirty());
    QVERIFY(TestWait::forSignals(sent));
    sim.clearMissionScripts();
    QCOMPARE(sent.first().first().toBool(), true);
    QVERIFY(rally->dirty());

    // An edit during a good upload is not covered by it.
    sent.clear();
    rally->sendToVehicle();
    s_rallyTestFact(rally, 0, 2)->setRawValue(21.0);
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);
    QVERIFY(rally->dirty());

    sent.clear();
    rally->sendToVehicle();
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);
    QVERIFY(!rally->dirty());
    QCOMPARE(sim.missionItems(MAV_MISSION_TYPE_RALLY).at(0).z, 21.0f);
}

void RallyPointControllerTest::afterUploadOnlyFlyViewReloads()
{
    auto plan = _vehiclePlan(false);
    auto flyPlan = _vehiclePlan(true);
    RallyPointController *rally = plan->rallyPointController();
    RallyPointController *flyRally = flyPlan->rallyPointController();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({QGeoCoordinate(47.4, 8.4, 33)}), error));
    QObject *edited = rally->points()->get(0);

    QSignalSpy editLoads(rally, &RallyPointController::loadComplete);
    QSignalSpy flyLoads(flyRally, &RallyPointController::loadComplete);
    QSignalSpy sent(_connection->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    rally->sendToVehicle();
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(flyLoads.count(), 1);
    QCOMPARE(s_rallyTestCoordinates(flyRally), QList<QGeoCoordinate>{QGeoCoordinate(47.4, 8.4, 33)});
    // The plan view keeps the very points being edited.
    QCOMPARE(editLoads.count(), 0);
    QCOMPARE(rally->points()->get(0), edited);
}

void RallyPointControllerTest::pointsReachFlyViewAndPlanFile()
{
    SimulatedVehicle &sim = _connection->sim;
    auto plan = _vehiclePlan(false);
    auto flyPlan = _vehiclePlan(true);
    RallyPointController *rally = plan->rallyPointController();
    RallyPointController *flyRally = flyPlan->rallyPointController();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({}), error));

    rally->addPoint(QGeoCoordinate(47.40, 8.50));
    s_rallyTestFact(rally, 0, 2)->setRawValue(30.0);
    rally->addPoint(QGeoCoordinate(47.41, 8.51));
    rally->addPoint(QGeoCoordinate(47.42, 8.52));
    s_rallyTestFact(rally, 2, 2)->setRawValue(45.0);
    const QList<QGeoCoordinate> planned = s_rallyTestCoordinates(rally);
    QCOMPARE(planned.at(1).altitude(), 30.0);

    QSignalSpy sent(_connection->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    rally->sendToVehicle();
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);
    QCOMPARE(sim.missionItems(MAV_MISSION_TYPE_RALLY).count(), 3);
    QCOMPARE(flyRally->points()->count(), 3);
    const QList<QGeoCoordinate> flown = s_rallyTestCoordinates(flyRally);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(flown[i].distanceTo(planned[i]) < 0.05);
        QCOMPARE(flown[i].altitude(), planned[i].altitude());
    }

    // Saved and reopened, the plan holds the same points.
    QJsonObject saved;
    rally->save(saved);
    auto reopened = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(reopened.get());
    reopened->startStaticActiveVehicle(nullptr);
    QVERIFY2(reopened->rallyPointController()->load(saved, error), qPrintable(error));
    QCOMPARE(s_rallyTestCoordinates(reopened->rallyPointController()), planned);

    QSignalSpy removed(_connection->vehicle->rallyPointManager(), &RallyPointManager::removeAllComplete);
    rally->removeAllFromVehicle();
    QVERIFY(TestWait::forSignals(removed));
    QCOMPARE(removed.first().first().toBool(), false);
    QVERIFY(!rally->containsItems());
    QVERIFY(!flyRally->containsItems());
    QVERIFY(sim.missionItems(MAV_MISSION_TYPE_RALLY).isEmpty());
}

void RallyPointControllerTest::withoutManagerVehicle()
{
    auto plan = _vehiclePlan(true);
    RallyPointController *rally = plan->rallyPointController();
    QString error;
    QVERIFY(rally->load(s_rallyTestBlock({QGeoCoordinate(1, 2, 3)}), error));
    QTest::ignoreMessage(QtWarningMsg, "RallyPointController::managerVehicleChanged managerVehicle=NULL");
    emit plan->managerVehicleChanged(nullptr);
    QVERIFY(!rally->supported());
    QVERIFY(!rally->syncInProgress());

    QSignalSpy sent(_connection->vehicle->rallyPointManager(), &RallyPointManager::sendComplete);
    QTest::ignoreMessage(QtWarningMsg, "RallyPointController::sendToVehicle called without a manager vehicle");
    QTest::ignoreMessage(QtWarningMsg, "RallyPointController::loadFromVehicle called without a manager vehicle");
    QTest::ignoreMessage(QtWarningMsg, "RallyPointController::removeAllFromVehicle called without a manager vehicle");
    QTest::ignoreMessage(QtWarningMsg,
                         "RallyPointController::showPlanFromManagerVehicle called without a manager vehicle");
    rally->sendToVehicle();
    rally->loadFromVehicle();
    rally->removeAllFromVehicle();
    QVERIFY(rally->showPlanFromManagerVehicle());
    QVERIFY(!_connection->vehicle->rallyPointManager()->inProgress());
    QCOMPARE(s_rallyTestCoordinates(rally), QList<QGeoCoordinate>{QGeoCoordinate(1, 2, 3)});
    QVERIFY(!sent.wait(200));
}

ZVR_VEHICLE_TEST_MAIN(RallyPointControllerTest)
#include "RallyPointControllerTest.moc"
