#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "MissionTestSupport.h"

#include "GeoFenceManager.h"
#include "MissionItem.h"
#include "PlanManager.h"
#include "QmlObjectListModel.h"
#include "RallyPointManager.h"
#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"

#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace MissionTestSupport;

// Geofence and rally point transfers: the encoding into fence and rally items and back.
class GeoFenceRallyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fenceRoundTrip();
    void fenceDecoding_data();
    void fenceDecoding();
    void failedFenceUploadEmpties();
    void refusedFenceUploadLeavesNoItems();
    void rallyOnTheWire();
    void rallyDownloadStopsAtOtherCommand();
    void fenceJson();

private:
    std::unique_ptr<Connection> _connection;
};

namespace {
constexpr int kTransferWaitMs = 10000;

int32_t e7(double degrees)
{
    return int32_t(degrees * 1e7);
}
} // namespace

void GeoFenceRallyTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void GeoFenceRallyTest::cleanupTestCase()
{
    _connection.reset();
    PlanManager::setTimings({});
}

void GeoFenceRallyTest::init()
{
    _connection->sim.clearMissionScripts();
    _connection->sim.clearReceived();
    QTRY_VERIFY(!_connection->vehicle->geoFenceManager()->inProgress());
    QTRY_VERIFY(!_connection->vehicle->rallyPointManager()->inProgress());
    if (app()) {
        app()->messages.clear();
    }
}

void GeoFenceRallyTest::fenceRoundTrip()
{
    GeoFenceManager *fence = _connection->vehicle->geoFenceManager();
    QmlObjectListModel polygons;
    QmlObjectListModel circles;
    auto *exclusion = new ZVRFencePolygon(false, &polygons);
    for (int i = 0; i < 3; i++) {
        exclusion->appendVertex(QGeoCoordinate(47.0 + i * 0.001, 8.0));
    }
    auto *inclusion = new ZVRFencePolygon(true, &polygons);
    for (int i = 0; i < 5; i++) {
        inclusion->appendVertex(QGeoCoordinate(46.0, 7.0 + i * 0.001));
    }
    polygons.append(exclusion);
    polygons.append(inclusion);
    circles.append(new ZVRFenceCircle(QGeoCoordinate(45.5, 6.5), 120.0, false, &circles));
    const QGeoCoordinate breachReturn(45.25, 6.25, 35.0);

    QSignalSpy sent(fence, &GeoFenceManager::sendComplete);
    fence->sendToVehicle(breachReturn, polygons, circles);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toBool(), false);

    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_FENCE);
    QCOMPARE(onVehicle.count(), 10);
    for (int i = 0; i < 3; i++) {
        QCOMPARE(onVehicle[i].command, uint16_t(MAV_CMD_NAV_FENCE_POLYGON_VERTEX_EXCLUSION));
        QCOMPARE(onVehicle[i].param1, 3.0f);
        QCOMPARE(onVehicle[i].frame, uint8_t(MAV_FRAME_GLOBAL));
    }
    for (int i = 3; i < 8; i++) {
        QCOMPARE(onVehicle[i].command, uint16_t(MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION));
        QCOMPARE(onVehicle[i].param1, 5.0f);
    }
    QCOMPARE(onVehicle[8].command, uint16_t(MAV_CMD_NAV_FENCE_CIRCLE_EXCLUSION));
    QCOMPARE(onVehicle[8].param1, 120.0f);
    QCOMPARE(onVehicle[9].command, uint16_t(MAV_CMD_NAV_FENCE_RETURN_POINT));
    QCOMPARE(onVehicle[9].frame, uint8_t(MAV_FRAME_GLOBAL_RELATIVE_ALT));
    QCOMPARE(onVehicle[9].z, 35.0f);
    QCOMPARE(fence->polygons().count(), 2);
    QCOMPARE(fence->breachReturnPoint(), breachReturn);

    QSignalSpy loaded(fence, &GeoFenceManager::loadComplete);
    fence->loadFromVehicle();
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(fence->polygons().count(), 2);
    QVERIFY(!fence->polygons()[0].inclusion());
    QCOMPARE(fence->polygons()[0].count(), 3);
    QVERIFY(fence->polygons()[1].inclusion());
    QCOMPARE(fence->polygons()[1].count(), 5);
    QCOMPARE(fence->polygons()[1].vertexCoordinate(4).longitude(), 7.004);
    QCOMPARE(fence->circles().count(), 1);
    QVERIFY(!fence->circles()[0].inclusion());
    QCOMPARE(fence->circles()[0].radius()->rawValue().toDouble(), 120.0);
    QCOMPARE(fence->breachReturnPoint().altitude(), 35.0);
    QCOMPARE(fence->breachReturnPoint().latitude(), 45.25);
}

void GeoFenceRallyTest::fenceDecoding_data()
{
    using Items = QList<mavlink_mission_item_int_t>;
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("errorCode"); // -1: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("polygons");
    QTest::addColumn<int>("circles");

    const auto vertex = [](int command, float count) { return wireItem(uint16_t(command), MAV_FRAME_GLOBAL, count, e7(47), e7(8), 0); };
    const int in = MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION;
    const int out = MAV_CMD_NAV_FENCE_POLYGON_VERTEX_EXCLUSION;
    const auto circle = wireItem(MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION, MAV_FRAME_GLOBAL, 50, e7(47), e7(8), 0);

    QTest::newRow("vertex count 4.5 then 4.5") << Items{vertex(in, 4.5f), vertex(in, 4.5f)} << 5
                                               << QStringLiteral("GeoFence load: Vertex count change mid-polygon - actual:expected 4.5:4")
                                               << 0 << 0;
    QTest::newRow("type change mid-polygon") << Items{vertex(in, 4), vertex(in, 4), vertex(in, 4), vertex(out, 4)} << 5
                                             << QStringLiteral("GeoFence load: Polygon type changed before last load complete - actual:expected 5002:5001")
                                             << 0 << 0;
    QTest::newRow("circle mid-polygon") << Items{vertex(out, 1), vertex(in, 4), vertex(in, 4), circle} << 3
                                        << QStringLiteral("GeoFence load: Incomplete polygon loaded") << 1 << 0;
    QTest::newRow("waypoint") << Items{circle, wireItem(16, MAV_FRAME_GLOBAL, 0, 0, 0, 0)} << 4
                              << QStringLiteral("GeoFence load: Unsupported command 16") << 0 << 1;
    QTest::newRow("count 1 closes at once") << Items{vertex(in, 1), vertex(out, 1)} << -1 << QString() << 2 << 0;
    QTest::newRow("count 0 never closes") << Items{vertex(in, 0), vertex(in, 0), circle} << 3
                                          << QStringLiteral("GeoFence load: Incomplete polygon loaded") << 0 << 0;
    QTest::newRow("NaN count counts as 0") << Items{vertex(in, std::nanf("")), vertex(in, std::nanf(""))} << -1 << QString() << 0 << 0;
    QTest::newRow("ends inside a polygon") << Items{vertex(in, 2), vertex(in, 2), vertex(in, 3)} << -1 << QString() << 1 << 0;
}

void GeoFenceRallyTest::fenceDecoding()
{
    using Items = QList<mavlink_mission_item_int_t>;
    QFETCH(Items, items);
    QFETCH(int, errorCode);
    QFETCH(QString, text);
    QFETCH(int, polygons);
    QFETCH(int, circles);

    GeoFenceManager *fence = _connection->vehicle->geoFenceManager();
    // A return point from an earlier fence must not survive a download without one.
    QmlObjectListModel noPolygons;
    QmlObjectListModel noCircles;
    QSignalSpy sent(fence, &GeoFenceManager::sendComplete);
    fence->sendToVehicle(QGeoCoordinate(1, 2, 3), noPolygons, noCircles);
    QTRY_COMPARE(sent.count(), 1);
    QVERIFY(fence->breachReturnPoint().isValid());

    _connection->sim.setMissionItems(MAV_MISSION_TYPE_FENCE, items);
    QSignalSpy errors(fence, &GeoFenceManager::error);
    QSignalSpy loaded(fence, &GeoFenceManager::loadComplete);
    fence->loadFromVehicle();
    QTRY_COMPARE(loaded.count(), 1);
    if (errorCode < 0) {
        QCOMPARE(errors.count(), 0);
    } else {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).toInt(), errorCode);
        QCOMPARE(errors.first().at(1).toString(), text);
    }
    QCOMPARE(fence->polygons().count(), polygons);
    QCOMPARE(fence->circles().count(), circles);
    QVERIFY(!fence->breachReturnPoint().isValid());
}

void GeoFenceRallyTest::failedFenceUploadEmpties()
{
    GeoFenceManager *fence = _connection->vehicle->geoFenceManager();
    QmlObjectListModel polygons;
    QmlObjectListModel circles;
    circles.append(new ZVRFenceCircle(QGeoCoordinate(45.5, 6.5), 80.0, true, &circles));
    QSignalSpy sent(fence, &GeoFenceManager::sendComplete);
    fence->sendToVehicle(QGeoCoordinate(45, 6, 10), polygons, circles);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(fence->circles().count(), 1);

    _connection->sim.setMissionAckAtItem(0, MAV_MISSION_NO_SPACE);
    QSignalSpy errors(fence, &GeoFenceManager::error);
    sent.clear();
    fence->sendToVehicle(QGeoCoordinate(45, 6, 10), polygons, circles);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toBool(), true);
    QCOMPARE(errors.count(), 1);
    QVERIFY(fence->circles().isEmpty());
    QVERIFY(fence->polygons().isEmpty());
    QVERIFY(!fence->breachReturnPoint().isValid());
    QTRY_VERIFY(!app()->messages.isEmpty());
    QVERIFY(app()->messages.first().startsWith(QStringLiteral("GeoFence transfer failed. Error: Mission item exceeds storage space.")));
}

void GeoFenceRallyTest::refusedFenceUploadLeavesNoItems()
{
    GeoFenceManager *fence = _connection->vehicle->geoFenceManager();
    _connection->sim.setMissionAnswerDelay(100);
    QSignalSpy loaded(fence, &GeoFenceManager::loadComplete);
    fence->loadFromVehicle();
    QVERIFY(fence->inProgress());

    const int before = int(fence->findChildren<MissionItem *>().count());
    QmlObjectListModel polygons;
    QmlObjectListModel circles;
    circles.append(new ZVRFenceCircle(QGeoCoordinate(45.5, 6.5), 80.0, true, &circles));
    QSignalSpy sent(fence, &GeoFenceManager::sendComplete);
    fence->sendToVehicle(QGeoCoordinate(), polygons, circles);
    QCOMPARE(int(fence->findChildren<MissionItem *>().count()), before);
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(sent.count(), 0);
}

void GeoFenceRallyTest::rallyOnTheWire()
{
    RallyPointManager *rally = _connection->vehicle->rallyPointManager();
    const QList<QGeoCoordinate> points = {QGeoCoordinate(47.12345675, 8.1, 30), QGeoCoordinate(-33.5, 151.25, 40),
                                          QGeoCoordinate(0.5, -0.25, 50)};
    QSignalSpy sent(rally, &RallyPointManager::sendComplete);
    rally->sendToVehicle(points);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toBool(), false);
    QCOMPARE(rally->points(), points);

    const auto onVehicle = _connection->sim.missionItems(MAV_MISSION_TYPE_RALLY);
    QCOMPARE(onVehicle.count(), 3);
    for (int i = 0; i < 3; i++) {
        QCOMPARE(onVehicle[i].command, uint16_t(MAV_CMD_NAV_RALLY_POINT));
        QCOMPARE(onVehicle[i].frame, uint8_t(MAV_FRAME_GLOBAL_RELATIVE_ALT));
        QCOMPARE(onVehicle[i].mission_type, uint8_t(MAV_MISSION_TYPE_RALLY));
        QCOMPARE(onVehicle[i].param1, 0.0f);
        QCOMPARE(onVehicle[i].autocontinue, uint8_t(0));
        QCOMPARE(onVehicle[i].current, uint8_t(i == 0 ? 1 : 0));
        QCOMPARE(onVehicle[i].z, float(points[i].altitude()));
    }
    // To the nearest unit of 1e-7 degrees, so what is read back goes out unchanged.
    QCOMPARE(onVehicle[0].x, 471234568);
    QCOMPARE(onVehicle[1].x, -335000000);

    // A rejected upload leaves no points.
    _connection->sim.setMissionAckAtItem(1, MAV_MISSION_DENIED);
    sent.clear();
    rally->sendToVehicle(points);
    QTRY_COMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toBool(), true);
    QVERIFY(rally->points().isEmpty());
}

void GeoFenceRallyTest::rallyDownloadStopsAtOtherCommand()
{
    RallyPointManager *rally = _connection->vehicle->rallyPointManager();
    const auto point = [](int command, double latitude) {
        return wireItem(uint16_t(command), MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, e7(latitude), e7(8), 20);
    };
    _connection->sim.setMissionItems(MAV_MISSION_TYPE_RALLY, {point(MAV_CMD_NAV_RALLY_POINT, 1), point(MAV_CMD_NAV_RALLY_POINT, 2),
                                                              point(MAV_CMD_NAV_WAYPOINT, 3), point(MAV_CMD_NAV_RALLY_POINT, 4)});
    QSignalSpy loaded(rally, &RallyPointManager::loadComplete);
    rally->loadFromVehicle();
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(rally->points().count(), 2);
    QCOMPARE(rally->points()[1].latitude(), 2.0);

    // A failed download gives no points, and still completes. Short waits only here: on a
    // busy machine they would fail the transfers that should succeed.
    _connection->sim.setMissionAnswering(false);
    PlanManager::setTimings({std::chrono::milliseconds(300), std::chrono::milliseconds(50)});
    loaded.clear();
    rally->loadFromVehicle();
    QTRY_COMPARE(loaded.count(), 1);
    PlanManager::setTimings({});
    QVERIFY(rally->points().isEmpty());
}

void GeoFenceRallyTest::fenceJson()
{
    ZVRFencePolygon polygon(false);
    polygon.appendVertex(QGeoCoordinate(1, 2));
    polygon.appendVertex(QGeoCoordinate(3, 4));
    QJsonObject json;
    polygon.saveToJson(json);
    ZVRFencePolygon loadedPolygon(true);
    QString errorString;
    QVERIFY2(loadedPolygon.loadFromJson(json, true, errorString), qPrintable(errorString));
    QVERIFY(!loadedPolygon.inclusion());
    QCOMPARE(loadedPolygon.count(), 2);
    QCOMPARE(loadedPolygon.vertexCoordinate(1), QGeoCoordinate(3, 4));
    json["version"] = 2;
    QVERIFY(!loadedPolygon.loadFromJson(json, true, errorString));
    QCOMPARE(errorString, QStringLiteral("GeoFence Polygon only supports version 1"));

    ZVRFenceCircle circle(QGeoCoordinate(5, 6), 70, false);
    QJsonObject circleJson;
    circle.saveToJson(circleJson);
    ZVRFenceCircle loadedCircle;
    QVERIFY2(loadedCircle.loadFromJson(circleJson, errorString), qPrintable(errorString));
    QCOMPARE(loadedCircle.center(), QGeoCoordinate(5, 6));
    QCOMPARE(loadedCircle.radius()->rawValue().toDouble(), 70.0);
    QVERIFY(!loadedCircle.inclusion());
    circleJson["version"] = 3;
    QVERIFY(!loadedCircle.loadFromJson(circleJson, errorString));
    QCOMPARE(errorString, QStringLiteral("GeoFence Circle only supports version 1"));
}

ZVR_VEHICLE_TEST_MAIN(GeoFenceRallyTest)
#include "GeoFenceRallyTest.moc"
