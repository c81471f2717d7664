#include "ConnectedSimulatedVehicle.h"
#include "TerrainTestTiles.h"

#include "FlightMapSettings.h"
#include "SettingsManager.h"
#include "TerrainQueryCoordinator.h"
#include "UrlFactory.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

using namespace ConnectedSimulatedVehicle;

class TerrainQueryCoordinatorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setHomeHeightLimits_data();
    void setHomeHeightLimits();
    void setHomeLatestWins();
    void setHomeWithoutElevationServiceSaysWhy();
    void invalidCoordinateIgnored();
    void roiCommandForm();

private:
    QList<SimulatedVehicle::ReceivedCommand> _commands(uint16_t command) const;

    std::unique_ptr<Connection> _connection;
    TerrainQueryCoordinator *_coordinator = nullptr;
};

void TerrainQueryCoordinatorTest::init()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
    _coordinator = _connection->vehicle->terrainQueryCoordinator();
    QVERIFY(_coordinator);
}

void TerrainQueryCoordinatorTest::cleanup()
{
    _connection.reset();
}

QList<SimulatedVehicle::ReceivedCommand> TerrainQueryCoordinatorTest::_commands(uint16_t command) const
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : _connection->sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

void TerrainQueryCoordinatorTest::setHomeHeightLimits_data()
{
    QTest::addColumn<QGeoCoordinate>("home");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("sent");

    QTest::newRow("-500 m") << QGeoCoordinate(47.1005, 8.1005) << -500 << true;
    QTest::newRow("10000 m") << QGeoCoordinate(47.1105, 8.1105) << 10000 << true;
    QTest::newRow("-501 m") << QGeoCoordinate(47.1205, 8.1205) << -501 << false;
    QTest::newRow("10001 m") << QGeoCoordinate(47.1305, 8.1305) << 10001 << false;
}

void TerrainQueryCoordinatorTest::setHomeHeightLimits()
{
    QFETCH(QGeoCoordinate, home);
    QFETCH(int, height);
    QFETCH(bool, sent);

    TerrainTestTiles::holdFlatTile(home, static_cast<int16_t>(height));
    _coordinator->doSetHomeWithTerrain(home);
    if (!sent) {
        // Time for the height query, and a round trip that brings in what it would have sent.
        QTest::qWait(1000);
        QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
        QVERIFY(_commands(MAV_CMD_DO_SET_HOME).isEmpty());
        return;
    }
    QTRY_COMPARE(_commands(MAV_CMD_DO_SET_HOME).count(), 1);
    const SimulatedVehicle::ReceivedCommand command = _commands(MAV_CMD_DO_SET_HOME).first();
    QVERIFY(!command.commandInt);
    QCOMPARE(command.params[0], 0.0f);
    QVERIFY(std::isnan(command.params[3]));
    QCOMPARE(command.params[4], static_cast<float>(home.latitude()));
    QCOMPARE(command.params[5], static_cast<float>(home.longitude()));
    QCOMPARE(command.params[6], static_cast<float>(height));
    QVERIFY(app()->messages.isEmpty());
}

void TerrainQueryCoordinatorTest::setHomeLatestWins()
{
    const QGeoCoordinate first(47.2005, 8.2005);
    const QGeoCoordinate second(47.2105, 8.2105);
    TerrainTestTiles::holdFlatTile(first, 100);
    TerrainTestTiles::holdFlatTile(second, 200);

    _coordinator->doSetHomeWithTerrain(first);
    _coordinator->doSetHomeWithTerrain(second);
    QTRY_COMPARE(_commands(MAV_CMD_DO_SET_HOME).count(), 1);
    // Time for a second query, and a round trip that brings in what it would have sent.
    QTest::qWait(500);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    const QList<SimulatedVehicle::ReceivedCommand> commands = _commands(MAV_CMD_DO_SET_HOME);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.first().params[4], static_cast<float>(second.latitude()));
    QCOMPARE(commands.first().params[6], 200.0f);
}

void TerrainQueryCoordinatorTest::setHomeWithoutElevationServiceSaysWhy()
{
    // The test programs' tile host stands in for an unset service: take it away.
    UrlFactory::setDefaultHostOverrideForTest(QUrl());
    const auto restore = qScopeGuard(
        [] { UrlFactory::setDefaultHostOverrideForTest(QUrl(qEnvironmentVariable("ZVR_TILE_HOST_OVERRIDE"))); });
    QCOMPARE(SettingsManager::instance()->flightMapSettings()->elevationServiceUrl()->rawValue().toString(), QString());

    _coordinator->doSetHomeWithTerrain(QGeoCoordinate(47.4005, 8.4005));
    QTRY_VERIFY(!app()->messages.isEmpty());
    const QString message = app()->messages.last();
    QVERIFY2(message.startsWith(QStringLiteral("Set Home failed")) && message.contains(QStringLiteral("Settings › Maps"))
                 && message.contains(QStringLiteral("Elevation service address")),
             qPrintable(message));
    QVERIFY(_commands(MAV_CMD_DO_SET_HOME).isEmpty());
}

void TerrainQueryCoordinatorTest::invalidCoordinateIgnored()
{
    _coordinator->doSetHomeWithTerrain(QGeoCoordinate());
    _coordinator->roiWithTerrain(QGeoCoordinate());
    // Time for a query, and a round trip that brings in what it would have sent.
    QTest::qWait(500);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection->vehicle, _connection->sim));
    QVERIFY(_commands(MAV_CMD_DO_SET_HOME).isEmpty());
    QVERIFY(_commands(MAV_CMD_DO_SET_ROI_LOCATION).isEmpty());
}

void TerrainQueryCoordinatorTest::roiCommandForm()
{
    const QGeoCoordinate roi(47.3005, 8.3005);
    TerrainTestTiles::holdFlatTile(roi, 321);

    // A vehicle that takes COMMAND_INT gets the position in full precision.
    QSignalSpy results(_connection->vehicle, &Vehicle::mavCommandResult);
    _connection->vehicle->_setCapabilities(MAV_PROTOCOL_CAPABILITY_COMMAND_INT);
    _coordinator->roiWithTerrain(roi);
    QTRY_COMPARE(_commands(MAV_CMD_DO_SET_ROI_LOCATION).count(), 1);
    SimulatedVehicle::ReceivedCommand command = _commands(MAV_CMD_DO_SET_ROI_LOCATION).first();
    QVERIFY(command.commandInt);
    QCOMPARE(command.frame, uint8_t(MAV_FRAME_GLOBAL));
    QVERIFY(std::abs(command.x - static_cast<int32_t>(std::lround(roi.latitude() * 1e7))) <= 1);
    QVERIFY(std::abs(command.y - static_cast<int32_t>(std::lround(roi.longitude() * 1e7))) <= 1);
    QCOMPARE(command.params[6], 321.0f);
    QVERIFY(std::isnan(command.params[0]) && std::isnan(command.params[3]));

    // Otherwise COMMAND_LONG with single-precision degrees. The first must have been answered,
    // or the queue refuses the second as a duplicate.
    QTRY_VERIFY(std::any_of(results.cbegin(), results.cend(),
                                         [](const QList<QVariant> &result) {
                                             return result.at(2).toInt() == MAV_CMD_DO_SET_ROI_LOCATION;
                                         }));
    _connection->vehicle->_setCapabilities(0);
    _coordinator->roiWithTerrain(roi);
    QTRY_COMPARE(_commands(MAV_CMD_DO_SET_ROI_LOCATION).count(), 2);
    command = _commands(MAV_CMD_DO_SET_ROI_LOCATION).last();
    QVERIFY(!command.commandInt);
    QCOMPARE(command.params[4], static_cast<float>(roi.latitude()));
    QCOMPARE(command.params[5], static_cast<float>(roi.longitude()));
    QCOMPARE(command.params[6], 321.0f);
}

ZVR_VEHICLE_TEST_MAIN(TerrainQueryCoordinatorTest)
#include "TerrainQueryCoordinatorTest.moc"
