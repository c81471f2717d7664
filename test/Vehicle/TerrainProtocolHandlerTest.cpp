#include "ConnectedSimulatedVehicle.h"
#include "LoopbackHttpServer.h"
#include "TerrainTestTiles.h"
#include "TestWait.h"
#include "UrlFactory.h"

#include <QtCore/QScopeGuard>

#include "TerrainFactGroup.h"
#include "TelemetryFactGroups.h"
#include "TerrainProtocolHandler.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ConnectedSimulatedVehicle;

namespace {

QList<mavlink_terrain_data_t> terrainData(const SimulatedVehicle &sim)
{
    QList<mavlink_terrain_data_t> found;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_TERRAIN_DATA) {
            mavlink_terrain_data_t data;
            mavlink_msg_terrain_data_decode(&message, &data);
            found.append(data);
        }
    }
    return found;
}

mavlink_terrain_request_t request(const QGeoCoordinate &position, uint16_t spacing, uint64_t mask)
{
    mavlink_terrain_request_t req{};
    req.lat = static_cast<int32_t>(position.latitude() * 1e7);
    req.lon = static_cast<int32_t>(position.longitude() * 1e7);
    req.grid_spacing = spacing;
    req.mask = mask;
    return req;
}

// Heights that tell the tile's cells apart.
int16_t cellHeight(int row, int column)
{
    return static_cast<int16_t>(100 + row * 100 + column);
}

} // namespace

class TerrainProtocolHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void blockArithmetic();
    void init();
    void cleanup();
    void answersBlockByBlock();
    void bitsAboveGridIgnored();
    void waitsForMissingTiles();
    void newRequestReplacesOld();
    void zeroPositionIgnored();
    void reportSetsFacts();

private:
    void _sendRequest(const mavlink_terrain_request_t &req);

    std::unique_ptr<Connection> _connection;
};

void TerrainProtocolHandlerTest::blockArithmetic()
{
    const QGeoCoordinate origin(47.0, 8.0);
    // Bit 9: row 1, column 1; blocks of 4 points 100 m apart span 400 m.
    const QGeoCoordinate corner = TerrainProtocolHandler::blockCorner(origin, 100, 9);
    const QGeoCoordinate east400 = origin.atDistanceAndAzimuth(400, 90);
    QVERIFY(std::fabs(corner.longitude() - east400.longitude()) < 1e-9);
    QVERIFY(std::fabs(corner.latitude() - origin.atDistanceAndAzimuth(400, 0).latitude()) < 1e-6);
    QVERIFY(std::fabs(origin.distanceTo(corner) - 400 * std::sqrt(2.0)) < 1.0);

    // Bit 0 is the request position; bit 55 is row 6, column 7.
    QVERIFY(TerrainProtocolHandler::blockCorner(origin, 30, 0).distanceTo(origin) < 1e-6);
    const QGeoCoordinate last = TerrainProtocolHandler::blockCorner(origin, 30, 55);
    QVERIFY(std::fabs(origin.distanceTo(QGeoCoordinate(origin.latitude(), last.longitude())) - 7 * 120) < 1.0);
    QVERIFY(std::fabs(origin.distanceTo(QGeoCoordinate(last.latitude(), origin.longitude())) - 6 * 120) < 1.0);

    const QList<QGeoCoordinate> points = TerrainProtocolHandler::blockPoints(corner, 100);
    QCOMPARE(points.count(), 16);
    QVERIFY(points[0].distanceTo(corner) < 1e-6);
    // data[5]: row 1, column 1.
    const QGeoCoordinate expected = corner.atDistanceAndAzimuth(100, 90).atDistanceAndAzimuth(100, 0);
    QVERIFY(points[5].distanceTo(expected) < 1e-3);
    // Row-major: data[3] lies 300 m east, data[12] 300 m north.
    QVERIFY(std::fabs(corner.distanceTo(points[3]) - 300) < 0.5 && std::fabs(corner.azimuthTo(points[3]) - 90) < 0.1);
    QVERIFY(std::fabs(corner.distanceTo(points[12]) - 300) < 0.5 && corner.azimuthTo(points[12]) < 0.1);
}

void TerrainProtocolHandlerTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    QVERIFY(_connection->vehicle->terrainProtocolHandler());
}

void TerrainProtocolHandlerTest::cleanup()
{
    _connection.reset();
}

void TerrainProtocolHandlerTest::_sendRequest(const mavlink_terrain_request_t &req)
{
    // A terrain request ends the vehicle's intake: nothing else sees it. A marker sent
    // after it on the same link shows that it has been handled.
    QSignalSpy seen(_connection->vehicle, &Vehicle::mavlinkMessageReceived);
    _connection->sim.sendPayload(MAVLINK_MSG_ID_TERRAIN_REQUEST, req);
    mavlink_named_value_int_t marker{};
    _connection->sim.sendPayload(MAVLINK_MSG_ID_NAMED_VALUE_INT, marker);
    QVERIFY(TestWait::until([&] {
        for (const QList<QVariant> &args : seen) {
            if (args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_NAMED_VALUE_INT) {
                return true;
            }
        }
        return false;
    }));
    for (const QList<QVariant> &args : seen) {
        QVERIFY(args.first().value<mavlink_message_t>().msgid != MAVLINK_MSG_ID_TERRAIN_REQUEST);
    }
}

void TerrainProtocolHandlerTest::answersBlockByBlock()
{
    const QGeoCoordinate origin(47.0012, 8.0013);
    TerrainTestTiles::holdTile(origin, cellHeight);

    _sendRequest(request(origin, 30, 0b101));
    QTRY_COMPARE(terrainData(_connection->sim).count(), 2);
    QTRY_VERIFY(!_connection->vehicle->terrainProtocolHandler()->requestActive());

    const QList<mavlink_terrain_data_t> data = terrainData(_connection->sim);
    QCOMPARE(data[0].gridbit, uint8_t(0));
    QCOMPARE(data[1].gridbit, uint8_t(2));
    const mavlink_terrain_request_t req = request(origin, 30, 0);
    for (const mavlink_terrain_data_t &block : data) {
        QCOMPARE(block.lat, req.lat);
        QCOMPARE(block.lon, req.lon);
        QCOMPARE(block.grid_spacing, uint16_t(30));
    }

    // Each height is the tile's height at the point, in row-major order.
    const QGeoCoordinate requestPosition(req.lat / 1e7, req.lon / 1e7);
    for (int b = 0; b < 2; ++b) {
        const QGeoCoordinate corner = TerrainProtocolHandler::blockCorner(requestPosition, 30, data[b].gridbit);
        const QList<QGeoCoordinate> points = TerrainProtocolHandler::blockPoints(corner, 30);
        QList<double> heights;
        bool error = true;
        QVERIFY(TerrainTileManager::instance()->getAltitudesForCoordinates(points, heights, error));
        QVERIFY(!error);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(double(data[b].data[i]), heights[i]);
        }
    }
    QVERIFY(data[0].data[0] != data[0].data[15]);
}

void TerrainProtocolHandlerTest::bitsAboveGridIgnored()
{
    const QGeoCoordinate origin(47.0112, 8.0113);
    TerrainTestTiles::holdFlatTile(origin, 400);
    _sendRequest(request(origin, 30, 1ULL << 60));
    QVERIFY(!_connection->vehicle->terrainProtocolHandler()->requestActive());
    // Time for a tile lookup, and a round trip that brings in what it would have sent.
    QTest::qWait(300);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    QVERIFY(terrainData(_connection->sim).isEmpty());
}

void TerrainProtocolHandlerTest::waitsForMissingTiles()
{
    // The elevation server holds the download open, so the tile stays missing.
    LoopbackHttpServer elevationServer;
    QVERIFY(elevationServer.start());
    LoopbackHttpServer::Response stall;
    stall.body = QByteArray(64, ' ');
    stall.stall = true;
    elevationServer.setResponse(QStringLiteral("/api/v1/carpet"), stall);
    const int copernicus = UrlFactory::getQtMapIdFromProviderType(u"Copernicus");
    UrlFactory::setHostOverrideForTest(copernicus, elevationServer.url(QString()));
    const auto restore = qScopeGuard([copernicus] { UrlFactory::setHostOverrideForTest(copernicus, QUrl()); });

    const QGeoCoordinate origin(46.5012, 7.5013);
    _sendRequest(request(origin, 30, 0b1));
    QTRY_COMPARE(elevationServer.totalRequestCount(), 1);
    // While the server stalls, nothing is answered and the request stays.
    QTest::qWait(500);
    QVERIFY(terrainData(_connection->sim).isEmpty());
    QVERIFY(_connection->vehicle->terrainProtocolHandler()->requestActive());

    // The tile arrives: the retried block is answered.
    TerrainTestTiles::holdFlatTile(origin, 1234);
    QTRY_COMPARE(terrainData(_connection->sim).count(), 1);
    QCOMPARE(terrainData(_connection->sim).first().data[7], int16_t(1234));
    QTRY_VERIFY(!_connection->vehicle->terrainProtocolHandler()->requestActive());
}

void TerrainProtocolHandlerTest::newRequestReplacesOld()
{
    const QGeoCoordinate waiting(46.6012, 7.6013);
    _sendRequest(request(waiting, 30, 0xFF));
    QVERIFY(_connection->vehicle->terrainProtocolHandler()->requestActive());

    const QGeoCoordinate held(47.0212, 8.0213);
    TerrainTestTiles::holdFlatTile(held, -20);
    _sendRequest(request(held, 30, 0b10));
    QTRY_COMPARE(terrainData(_connection->sim).count(), 1);
    QTRY_VERIFY(!_connection->vehicle->terrainProtocolHandler()->requestActive());

    // The first request's tile arriving later changes nothing.
    TerrainTestTiles::holdFlatTile(waiting, 5);
    // Time for the tile to be taken, and a round trip that brings in what it would have sent.
    QTest::qWait(300);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    const QList<mavlink_terrain_data_t> data = terrainData(_connection->sim);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.first().gridbit, uint8_t(1));
    QCOMPARE(data.first().data[0], int16_t(-20));
}

void TerrainProtocolHandlerTest::zeroPositionIgnored()
{
    _sendRequest(request(QGeoCoordinate(0, 0), 30, 0b1));
    QVERIFY(!_connection->vehicle->terrainProtocolHandler()->requestActive());
}

void TerrainProtocolHandlerTest::reportSetsFacts()
{
    auto *terrain = qobject_cast<TerrainFactGroup *>(_connection->vehicle->telemetryFactGroups()->terrain());
    QVERIFY(terrain);
    QCOMPARE(_connection->vehicle->getFactGroup(QStringLiteral("terrain")), terrain);

    mavlink_terrain_report_t report{};
    report.lat = 470000000;
    report.lon = 80000000;
    report.pending = 3;
    report.loaded = 10;
    QSignalSpy received(_connection->vehicle, &Vehicle::messagesReceivedChanged);
    _connection->sim.sendPayload(MAVLINK_MSG_ID_TERRAIN_REPORT, report);
    QTRY_COMPARE(terrain->blocksPending()->rawValue().toDouble(), 3.0);
    QCOMPARE(terrain->blocksLoaded()->rawValue().toDouble(), 10.0);
}

ZVR_VEHICLE_TEST_MAIN(TerrainProtocolHandlerTest)
#include "TerrainProtocolHandlerTest.moc"
