#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"
#include "TestWait.h"

#include "Fact.h"
#include "FlightPathSegment.h"
#include "GeoFenceController.h"
#include "GeoFenceManager.h"
#include "ParameterManager.h"
#include "PlanManager.h"
#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kGeoFenceTestWaitMs = 10000;

QJsonObject s_geoFenceTestPolygon(bool inclusion)
{
    return QJsonObject{{"version", 1},
                       {"inclusion", inclusion},
                       {"polygon", QJsonArray{QJsonArray{47.0, 8.0}, QJsonArray{47.01, 8.0}, QJsonArray{47.01, 8.01}}}};
}

mavlink_mission_item_int_t s_geoFenceTestVertex(uint16_t seq, double lat, double lon)
{
    mavlink_mission_item_int_t item{};
    item.seq = seq;
    item.command = MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION;
    item.frame = MAV_FRAME_GLOBAL;
    item.param1 = 3;
    item.x = int32_t(lat * 1e7);
    item.y = int32_t(lon * 1e7);
    item.mission_type = MAV_MISSION_TYPE_FENCE;
    return item;
}

} // namespace

// The plan's geofence: its plan-file section, the shapes the plan view adds, and its
// exchange with simulated ArduPilot and PX4 vehicles.
class GeoFenceControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void load_data();
    void load();
    void saveAndEditedAltitude();
    void addedShapeSizes_data();
    void addedShapeSizes();
    void deleteOutOfRange();
    void paramCircularFence_data();
    void paramCircularFence();
    void supportedFollowsCapability();
    void initialDownloadKeepsEditedFence();
    void uploadCarriesEditedAltitude();

private:
    std::unique_ptr<PlanMasterController> _vehiclePlan(Connection &connection)
    {
        PlanTestSupport::setOfflineVehicle(connection.vehicle->firmwareType(), MAV_TYPE_QUADROTOR);
        auto plan = std::make_unique<PlanMasterController>();
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->setFlyView(false);
        plan->startStaticActiveVehicle(connection.vehicle);
        return plan;
    }
    static bool _waitIdle(GeoFenceController *fence)
    {
        return TestWait::until([fence] { return !fence->syncInProgress(); });
    }

    std::unique_ptr<Connection> _apm;
    std::unique_ptr<Connection> _px4;
};

void GeoFenceControllerTest::initTestCase()
{
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2
                           | MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;

    _apm = std::make_unique<Connection>();
    _apm->sim.setSystemId(1);
    _apm->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _apm->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _apm->sim.setParameters({{QStringLiteral("FENCE_RADIUS"), 300.0f},
                             {QStringLiteral("FENCE_ENABLE"), 1.0f},
                             {QStringLiteral("FENCE_TYPE"), 3.0f}});
    version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    _apm->sim.setAutopilotVersion(version);
    QVERIFY(_apm->connect());

    _px4 = std::make_unique<Connection>();
    _px4->sim.setSystemId(2);
    _px4->sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4->sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f},
                             {QStringLiteral("COM_ARM_WO_GPS"), 1.0f},
                             {QStringLiteral("GF_MAX_HOR_DIST"), 0.0f}});
    version.flight_sw_version = (1u << 24) | (14u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    _px4->sim.setAutopilotVersion(version);
    QVERIFY(_px4->connect());
}

void GeoFenceControllerTest::cleanupTestCase()
{
    _px4.reset();
    _apm.reset();
    PlanManager::setTimings({});
}

void GeoFenceControllerTest::load_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorPart");
    QTest::addColumn<int>("polygons");
    QTest::addColumn<bool>("returnPoint");

    const QJsonArray polygons{s_geoFenceTestPolygon(true), s_geoFenceTestPolygon(false)};
    const QJsonArray circles{QJsonObject{
        {"version", 1}, {"inclusion", false}, {"circle", QJsonObject{{"center", QJsonArray{47.0, 8.0}}, {"radius", 120.0}}}}};
    QTest::newRow("no version: empty fence")
        << QJsonObject{{"polygons", polygons}, {"circles", circles}} << true << QString() << 0 << false;
    QTest::newRow("version 1: empty fence")
        << QJsonObject{{"version", 1}, {"polygons", polygons}, {"circles", circles}} << true << QString() << 0 << false;
    QTest::newRow("version 2 with return point")
        << QJsonObject{{"version", 2}, {"polygons", polygons}, {"circles", circles},
                       {"breachReturn", QJsonArray{47.005, 8.005, 42.0}}}
        << true << QString() << 2 << true;
    QTest::newRow("version 3") << QJsonObject{{"version", 3}, {"polygons", polygons}, {"circles", circles}} << false
                               << "GeoFence supports version 2" << 0 << false;
    QTest::newRow("no circles") << QJsonObject{{"version", 2}, {"polygons", polygons}} << false << "circles" << 0
                                << false;
    QTest::newRow("number in polygons")
        << QJsonObject{{"version", 2}, {"polygons", QJsonArray{s_geoFenceTestPolygon(true), 5}}, {"circles", circles}}
        << false << "GeoFence polygon not stored as object" << 1 << false;
    QTest::newRow("return point without altitude")
        << QJsonObject{{"version", 2}, {"polygons", polygons}, {"circles", circles},
                       {"breachReturn", QJsonArray{47.005, 8.005}}}
        << false << QString() << 2 << false;
}

void GeoFenceControllerTest::load()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, ok);
    QFETCH(QString, errorPart);
    QFETCH(int, polygons);
    QFETCH(bool, returnPoint);

    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    GeoFenceController *fence = plan->geoFenceController();
    // Whatever was there before a load is gone after it, whether it succeeds or not.
    fence->addInclusionCircle(QGeoCoordinate(47.1, 8.0), QGeoCoordinate(47.09, 8.01));
    fence->setBreachReturnPoint(QGeoCoordinate(47.1, 8.1, 5));
    const double altitudeBefore = fence->breachReturnAltitude()->rawValue().toDouble();

    QString error;
    QCOMPARE(fence->load(json, error), ok);
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(fence->polygons()->count(), polygons);
    QCOMPARE(fence->breachReturnPoint().isValid(), returnPoint);
    if (ok && polygons > 0) {
        QCOMPARE(fence->circles()->count(), 1);
        QVERIFY(!fence->polygons()->value<ZVRFencePolygon>(1)->inclusion());
        QVERIFY(!fence->dirty());
        QCOMPARE(fence->breachReturnAltitude()->rawValue().toDouble(), 42.0);
    } else if (ok) {
        // An old section is an empty fence and leaves the edited altitude alone.
        QCOMPARE(fence->circles()->count(), 0);
        QCOMPARE(fence->breachReturnAltitude()->rawValue().toDouble(), altitudeBefore);
    }
}

void GeoFenceControllerTest::saveAndEditedAltitude()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    GeoFenceController *fence = plan->geoFenceController();
    fence->addInclusionPolygon(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));

    QJsonObject saved;
    fence->save(saved);
    QCOMPARE(saved.keys(), (QStringList{"circles", "polygons", "version"}));
    QCOMPARE(saved.value("version").toInt(), 2);
    QCOMPARE(saved.value("polygons").toArray().count(), 1);

    fence->setBreachReturnPoint(QGeoCoordinate(47.005, 8.005, 10));
    fence->breachReturnAltitude()->setRawValue(77.5);
    fence->save(saved);
    const QJsonArray point = saved.value("breachReturn").toArray();
    QCOMPARE(point.count(), 3);
    QCOMPARE(point.at(2).toDouble(), 77.5);
    QCOMPARE(fence->breachReturnPoint().altitude(), 77.5);

    // What was saved loads back the same.
    auto other = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(other.get());
    other->startStaticActiveVehicle(nullptr);
    QString error;
    QVERIFY2(other->geoFenceController()->load(saved, error), qPrintable(error));
    QJsonObject again;
    other->geoFenceController()->save(again);
    QCOMPARE(again, saved);
}

void GeoFenceControllerTest::addedShapeSizes_data()
{
    QTest::addColumn<double>("viewWidth");
    QTest::addColumn<double>("viewHeight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("radius");
    QTest::newRow("2000 x 1000 m view") << 2000.0 << 1000.0 << 1500.0 << 750.0 << 375.0;
    QTest::newRow("10 x 8 km view, capped") << 10000.0 << 8000.0 << 3000.0 << 3000.0 << 1500.0;
}

void GeoFenceControllerTest::addedShapeSizes()
{
    QFETCH(double, viewWidth);
    QFETCH(double, viewHeight);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, radius);

    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    GeoFenceController *fence = plan->geoFenceController();
    const QGeoCoordinate topLeft(47.3, 8.5);
    const QGeoCoordinate bottomRight(topLeft.atDistanceAndAzimuth(viewHeight, 180).latitude(),
                                     topLeft.atDistanceAndAzimuth(viewWidth, 90).longitude());
    const QGeoCoordinate viewCenter(topLeft.atDistanceAndAzimuth(viewHeight / 2, 180).latitude(),
                                    topLeft.atDistanceAndAzimuth(viewWidth / 2, 90).longitude());

    QSignalSpy dirty(fence, &PlanElementController::dirtyChanged);
    fence->addInclusionPolygon(topLeft, bottomRight);
    fence->addInclusionCircle(topLeft, bottomRight);
    QVERIFY(fence->dirty());
    QCOMPARE(dirty.count(), 1);

    auto *polygon = fence->polygons()->value<ZVRFencePolygon>(0);
    QCOMPARE(polygon->count(), 4);
    QVERIFY(polygon->inclusion());
    const QGeoCoordinate tl = polygon->vertexCoordinate(0);
    const QGeoCoordinate tr = polygon->vertexCoordinate(1);
    const QGeoCoordinate br = polygon->vertexCoordinate(2);
    // Metres of slack for the curvature between the corners.
    QVERIFY2(qAbs(tl.distanceTo(tr) - width) < 2.0, qPrintable(QString::number(tl.distanceTo(tr))));
    QVERIFY2(qAbs(tr.distanceTo(br) - height) < 2.0, qPrintable(QString::number(tr.distanceTo(br))));
    QVERIFY(qAbs(tl.azimuthTo(tr) - 90) < 1.0);
    const QGeoCoordinate polygonCenter((tl.latitude() + br.latitude()) / 2, (tl.longitude() + br.longitude()) / 2);
    QVERIFY(polygonCenter.distanceTo(viewCenter) < 3.0);

    auto *circle = fence->circles()->value<ZVRFenceCircle>(0);
    QVERIFY(qAbs(circle->radius()->rawValue().toDouble() - radius) < 0.5);
    QVERIFY(circle->center().distanceTo(viewCenter) < 3.0);
    // The newest shape is the one being edited.
    QVERIFY(circle->interactive());
    QVERIFY(!polygon->interactive());
}

void GeoFenceControllerTest::deleteOutOfRange()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    plan->startStaticActiveVehicle(nullptr);
    GeoFenceController *fence = plan->geoFenceController();
    fence->addInclusionPolygon(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    fence->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    for (int index : {-1, 1}) {
        fence->deletePolygon(index);
        fence->deleteCircle(index);
    }
    QCOMPARE(fence->polygons()->count(), 1);
    QCOMPARE(fence->circles()->count(), 1);
    QSignalSpy contains(fence, &PlanElementController::containsItemsChanged);
    fence->deletePolygon(0);
    fence->deleteCircle(0);
    QVERIFY(!fence->containsItems());
    QCOMPARE(contains.count(), 2);
}

void GeoFenceControllerTest::paramCircularFence_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("radius");
    // Each row changes one parameter of what the rows before left.
    QTest::newRow("ArduPilot enabled circle") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "FENCE_TYPE" << 3.0 << 300.0;
    QTest::newRow("ArduPilot radius changed") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "FENCE_RADIUS" << 450.0 << 450.0;
    QTest::newRow("ArduPilot type without circle") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "FENCE_TYPE" << 5.0 << 0.0;
    QTest::newRow("ArduPilot circle again") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "FENCE_TYPE" << 2.0 << 450.0;
    QTest::newRow("ArduPilot disabled") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "FENCE_ENABLE" << 0.0 << 0.0;
    QTest::newRow("PX4 distance off") << int(MAV_AUTOPILOT_PX4) << "GF_MAX_HOR_DIST" << 0.0 << 0.0;
    QTest::newRow("PX4 distance set") << int(MAV_AUTOPILOT_PX4) << "GF_MAX_HOR_DIST" << 800.0 << 800.0;
}

void GeoFenceControllerTest::paramCircularFence()
{
    QFETCH(int, firmware);
    QFETCH(QString, parameter);
    QFETCH(double, value);
    QFETCH(double, radius);

    Connection &connection = firmware == MAV_AUTOPILOT_PX4 ? *_px4 : *_apm;
    auto plan = _vehiclePlan(connection);
    GeoFenceController *fence = plan->geoFenceController();
    Fact *fact = connection.vehicle->parameterManager()->getParameter(-1, parameter);
    QVERIFY(fact);
    QSignalSpy changed(fence, &GeoFenceController::paramCircularFenceChanged);
    const bool differs = fact->rawValue().toDouble() != value;
    fact->setRawValue(value);
    QCOMPARE(changed.count(), differs ? 1 : 0);
    QCOMPARE(fence->paramCircularFence(), radius);

    // The offline plan has no such fence.
    auto offline = PlanTestSupport::offlinePlan(MAV_AUTOPILOT(firmware), MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(offline.get());
    offline->startStaticActiveVehicle(nullptr);
    QCOMPARE(offline->geoFenceController()->paramCircularFence(), 0.0);
}

void GeoFenceControllerTest::supportedFollowsCapability()
{
    auto plan = _vehiclePlan(*_px4);
    GeoFenceController *fence = plan->geoFenceController();
    Vehicle *vehicle = _px4->vehicle;
    const uint64_t bits = vehicle->capabilityBits();
    QVERIFY(fence->supported());

    QSignalSpy supported(fence, &PlanElementController::supportedChanged);
    vehicle->_setCapabilities(bits & ~uint64_t(MAV_PROTOCOL_CAPABILITY_MISSION_FENCE));
    QVERIFY(!fence->supported());
    vehicle->_setCapabilities(bits);
    QCOMPARE(supported.count(), 2);
    QCOMPARE(supported.last().first().toBool(), true);
    QVERIFY(fence->supported());
}

void GeoFenceControllerTest::initialDownloadKeepsEditedFence()
{
    SimulatedVehicle &sim = _apm->sim;
    sim.setMissionItems(MAV_MISSION_TYPE_FENCE, {s_geoFenceTestVertex(0, 47.3, 8.5), s_geoFenceTestVertex(1, 47.31, 8.5),
                                                 s_geoFenceTestVertex(2, 47.31, 8.51)});
    auto plan = _vehiclePlan(*_apm);
    GeoFenceController *fence = plan->geoFenceController();
    QVERIFY(_waitIdle(fence));
    QString error;
    QVERIFY(fence->load(QJsonObject{{"version", 2}, {"polygons", QJsonArray{s_geoFenceTestPolygon(false)}},
                                    {"circles", QJsonArray{}}},
                        error));
    QVERIFY(!fence->polygons()->value<ZVRFencePolygon>(0)->inclusion());

    // A download nobody asked for (as a connecting vehicle runs) leaves the edited fence alone.
    QSignalSpy loaded(fence, &GeoFenceController::loadComplete);
    QSignalSpy managerLoaded(_apm->vehicle->geoFenceManager(), &GeoFenceManager::loadComplete);
    _apm->vehicle->geoFenceManager()->loadFromVehicle();
    QVERIFY(TestWait::forSignals(managerLoaded));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(fence->polygons()->count(), 1);
    QVERIFY(!fence->polygons()->value<ZVRFencePolygon>(0)->inclusion());

    // An explicit download replaces it.
    fence->loadFromVehicle();
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(fence->polygons()->count(), 1);
    auto *polygon = fence->polygons()->value<ZVRFencePolygon>(0);
    QVERIFY(polygon->inclusion());
    QCOMPARE(polygon->count(), 3);
    QVERIFY(!fence->dirty());
}

void GeoFenceControllerTest::uploadCarriesEditedAltitude()
{
    auto plan = _vehiclePlan(*_apm);
    GeoFenceController *fence = plan->geoFenceController();
    QVERIFY(_waitIdle(fence));
    fence->removeAll();
    fence->addInclusionPolygon(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    fence->setBreachReturnPoint(QGeoCoordinate(47.005, 8.005, 10));
    fence->breachReturnAltitude()->setRawValue(63.0);

    QSignalSpy sent(_apm->vehicle->geoFenceManager(), &GeoFenceManager::sendComplete);
    fence->sendToVehicle();
    QVERIFY(!fence->dirty());
    QVERIFY(TestWait::forSignals(sent));
    QCOMPARE(sent.first().first().toBool(), false);
    const auto onVehicle = _apm->sim.missionItems(MAV_MISSION_TYPE_FENCE);
    QCOMPARE(onVehicle.count(), 5);
    QCOMPARE(int(onVehicle.last().command), int(MAV_CMD_NAV_FENCE_RETURN_POINT));
    QCOMPARE(onVehicle.last().z, 63.0f);

    // Refused while offline: nothing is sent.
    auto offline = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    PlanTestSupport::dropTerrainPathQueries(offline.get());
    offline->startStaticActiveVehicle(nullptr);
    offline->geoFenceController()->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
    offline->geoFenceController()->sendToVehicle();
    QVERIFY(offline->geoFenceController()->dirty());
}

ZVR_VEHICLE_TEST_MAIN(GeoFenceControllerTest)
#include "GeoFenceControllerTest.moc"
