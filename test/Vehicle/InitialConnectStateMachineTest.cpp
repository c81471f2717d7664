#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"
#include "VehicleTestSupport.h"

#include "InitialConnectStateMachine.h"
#include "GeoFenceManager.h"
#include "MavlinkSettings.h"
#include "MissionManager.h"
#include "ParameterManager.h"
#include "PlanManager.h"
#include "RallyPointManager.h"
#include "SimulatedVehicle.h"
#include "Vehicle.h"

#include <QtCore/QScopeGuard>

#include <memory>
#include <optional>

using namespace VehicleTestSupport;

// The connect sequence of a new vehicle against a simulated vehicle over the real links.
class InitialConnectStateMachineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void completesAgainstSimulatedVehicle_data();
    void completesAgainstSimulatedVehicle();
    void autopilotVersionDecoding_data();
    void autopilotVersionDecoding();
    void downloadsWhileFlying_data();
    void downloadsWhileFlying();
    void silentVehicleStillCompletes();

private:
    // A vehicle made by the manager for the simulator, with spies made as it is created.
    struct Connection
    {
        SimulatedVehicle *sim = nullptr;
        Vehicle *vehicle = nullptr;
        std::unique_ptr<QSignalSpy> complete;
        std::unique_ptr<QSignalSpy> progress;
        std::unique_ptr<QSignalSpy> firmwareVersionChanged;
        // Set on the vehicle's machine as the vehicle is created, before it runs.
        std::optional<InitialConnectStateMachine::Timings> timings;
    };
    bool _connect(Connection &connection, MAV_AUTOPILOT autopilot);

    QTemporaryDir _settingsDir;
    QList<SimulatedVehicle *> _sims;
};

void InitialConnectStateMachineTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void InitialConnectStateMachineTest::cleanup()
{
    qDeleteAll(_sims);
    _sims.clear();
    QVERIFY(disconnectAllAndWait());
    SettingsManager::instance()->mavlinkSettings()->noInitialDownloadWhenFlying()->setRawValue(false);
}

bool InitialConnectStateMachineTest::_connect(Connection &connection, MAV_AUTOPILOT autopilot)
{
    quint16 port = 0;
    if (!connectUdpLink(QStringLiteral("Sim link"), &port)) {
        return false;
    }
    QObject context;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&connection](Vehicle *vehicle) {
        connection.vehicle = vehicle;
        if (connection.timings) {
            vehicle->initialConnectStateMachine()->setTimings(*connection.timings);
        }
        connection.complete = std::make_unique<QSignalSpy>(vehicle, &Vehicle::initialConnectComplete);
        connection.progress = std::make_unique<QSignalSpy>(vehicle->initialConnectStateMachine(),
                                                           &ZVRStateMachine::progressUpdate);
        connection.firmwareVersionChanged = std::make_unique<QSignalSpy>(vehicle, &Vehicle::firmwareVersionChanged);
    });
    connection.sim->setAutopilot(autopilot);
    connection.sim->setHeartbeatInterval(200);
    if (!connection.sim->start(port)) {
        return false;
    }
    return TestWait::until([&connection] { return connection.vehicle != nullptr; });
}

void InitialConnectStateMachineTest::completesAgainstSimulatedVehicle_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4);
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA);
}

void InitialConnectStateMachineTest::completesAgainstSimulatedVehicle()
{
    QFETCH(int, autopilot);

    Connection connection;
    connection.sim = new SimulatedVehicle(this);
    _sims.append(connection.sim);
    connection.sim->setParameters({{QStringLiteral("ARMING_REQUIRE"), 1.0f},
                                   {QStringLiteral("SYSID_THISMAV"), 1.0f},
                                   {QStringLiteral("BAT_CAPACITY"), 5000.0f}});
    connection.sim->setAvailableModes({{MAV_STANDARD_MODE_POSITION_HOLD, 3, QStringLiteral("Position")},
                                       {MAV_STANDARD_MODE_MISSION, 4, QStringLiteral("Mission")}});
    QVERIFY(_connect(connection, static_cast<MAV_AUTOPILOT>(autopilot)));
    Vehicle *vehicle = connection.vehicle;

    QTRY_COMPARE(connection.complete->count(), 1);
    QVERIFY(vehicle->isInitialConnectComplete());

    // Every step got what the vehicle had.
    QVERIFY(vehicle->capabilitiesKnown());
    QCOMPARE(vehicle->capabilityBits(), connection.sim->autopilotVersion().capabilities);
    QCOMPARE(vehicle->firmwareMajorVersion(), 1);
    QCOMPARE(vehicle->firmwareMinorVersion(), 14);
    QCOMPARE(vehicle->firmwarePatchVersion(), 2);
    QCOMPARE(vehicle->vehicleUID(), connection.sim->autopilotVersion().uid);
    QVERIFY(vehicle->parameterManager()->parametersReady());
    QCOMPARE(vehicle->parameterManager()->parameterNames(1).count(), 3);
    QVERIFY(!vehicle->parameterManager()->parameterDownloadSkipped());
    QVERIFY(vehicle->initialPlanRequestComplete());

    // Time goes to the vehicle once parameters are ready (the sequence sends it twice).
    QTRY_VERIFY(connection.sim->receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME) >= 2);
    QCOMPARE(connection.sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 1);
    // Whatever the vehicle sent before the marker has arrived.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(vehicle, *connection.sim));
    const int timeMessages = connection.sim->receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME);

    // Progress only rises and ends complete.
    float last = 0.0f;
    for (const QList<QVariant> &args : std::as_const(*connection.progress)) {
        const float value = args.at(0).toFloat();
        QVERIFY2(value >= last, qPrintable(QStringLiteral("%1 after %2").arg(value).arg(last)));
        last = value;
    }
    QCOMPARE(last, 1.0f);

    // A later parameter refresh does not run the connect work again.
    QSignalSpy heard(vehicle, &Vehicle::mavlinkMessageReceived);
    vehicle->parameterManager()->refreshAllParameters(0);
    QTRY_COMPARE(connection.sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 2);
    // The refresh has ended once all three values came back.
    QTRY_COMPARE(std::count_if(heard.cbegin(), heard.cend(),
                                            [](const QList<QVariant> &args) {
                                                return args.first().value<mavlink_message_t>().msgid
                                                       == MAVLINK_MSG_ID_PARAM_VALUE;
                                            }),
                              3);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(vehicle, *connection.sim));
    QCOMPARE(connection.sim->receivedCount(MAVLINK_MSG_ID_SYSTEM_TIME), timeMessages);
    QCOMPARE(connection.complete->count(), 1);
}

void InitialConnectStateMachineTest::autopilotVersionDecoding_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<uint>("flightSwVersion");
    QTest::addColumn<QByteArray>("customVersion");
    QTest::addColumn<QByteArray>("middlewareCustomVersion");
    QTest::addColumn<QString>("gitHash");
    QTest::addColumn<int>("customMajor");

    const QByteArray bytes1to8("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    QTest::newRow("PX4 hash from bytes 7 to 0") << int(MAV_AUTOPILOT_PX4) << 0x010E0200u << bytes1to8
                                                << QByteArray("mw1") << QStringLiteral("0807060504030201") << 3;
    QTest::newRow("ArduPilot hash as text") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 0x04050100u
                                            << QByteArray("ab12cd34") << QByteArray("12345678")
                                            << QStringLiteral("ab12cd34") << -1;
    QTest::newRow("short text ends at zero") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 0x04050100u
                                             << QByteArray("abc\0def", 7) << QByteArray() << QStringLiteral("abc") << -1;
    QTest::newRow("no flight version") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 0u << QByteArray("f00d")
                                       << QByteArray() << QStringLiteral("f00d") << -1;
}

void InitialConnectStateMachineTest::autopilotVersionDecoding()
{
    QFETCH(int, autopilot);
    QFETCH(uint, flightSwVersion);
    QFETCH(QByteArray, customVersion);
    QFETCH(QByteArray, middlewareCustomVersion);
    QFETCH(QString, gitHash);
    QFETCH(int, customMajor);

    Connection connection;
    connection.sim = new SimulatedVehicle(this);
    _sims.append(connection.sim);
    mavlink_autopilot_version_t version = connection.sim->autopilotVersion();
    version.flight_sw_version = flightSwVersion;
    memset(version.flight_custom_version, 0, 8);
    memcpy(version.flight_custom_version, customVersion.constData(), qMin<qsizetype>(8, customVersion.size()));
    memset(version.middleware_custom_version, 0, 8);
    memcpy(version.middleware_custom_version, middlewareCustomVersion.constData(),
           qMin<qsizetype>(8, middlewareCustomVersion.size()));
    version.middleware_sw_version = 77;
    connection.sim->setAutopilotVersion(version);
    QVERIFY(_connect(connection, static_cast<MAV_AUTOPILOT>(autopilot)));
    Vehicle *vehicle = connection.vehicle;

    QTRY_VERIFY(vehicle->capabilitiesKnown());
    QCOMPARE(vehicle->gitHash(), gitHash);
    QCOMPARE(vehicle->middlewareSwVersion(), 77u);
    QCOMPARE(vehicle->middlewareCustomVersion(), QString::fromLatin1(middlewareCustomVersion));
    QCOMPARE(vehicle->firmwareCustomMajorVersion(), customMajor);
    if (customMajor >= 0) {
        QCOMPARE(vehicle->firmwareCustomMinorVersion(), 2);
        QCOMPARE(vehicle->firmwareCustomPatchVersion(), 1);
    }
    if (flightSwVersion == 0) {
        QCOMPARE(connection.firmwareVersionChanged->count(), 0);
        QCOMPARE(vehicle->firmwareMajorVersion(), -1);
    } else {
        QCOMPARE(connection.firmwareVersionChanged->count(), 1);
        QCOMPARE(uint(vehicle->firmwareMajorVersion()), flightSwVersion >> 24);
        QCOMPARE(uint(vehicle->firmwareMinorVersion()), (flightSwVersion >> 16) & 0xFF);
    }
}

void InitialConnectStateMachineTest::downloadsWhileFlying_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<bool>("flying");
    QTest::addColumn<bool>("skipSetting");
    QTest::addColumn<bool>("parametersRequested");
    QTest::addColumn<bool>("downloadSkipped");

    QTest::newRow("ArduPilot flying skips") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << true << false << true;
    // PX4 tries the cache only; without a usable cache it goes on without parameters.
    QTest::newRow("PX4 flying cache only") << int(MAV_AUTOPILOT_PX4) << true << true << false << true;
    QTest::newRow("on the ground downloads") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << false << true << true << false;
    QTest::newRow("setting off downloads") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << true << false << true << false;
}

void InitialConnectStateMachineTest::downloadsWhileFlying()
{
    QFETCH(int, autopilot);
    QFETCH(bool, flying);
    QFETCH(bool, skipSetting);
    QFETCH(bool, parametersRequested);
    QFETCH(bool, downloadSkipped);

    SettingsManager::instance()->mavlinkSettings()->noInitialDownloadWhenFlying()->setRawValue(skipSetting);
    Connection connection;
    connection.sim = new SimulatedVehicle(this);
    _sims.append(connection.sim);
    connection.sim->setParameters({{QStringLiteral("SYSID_THISMAV"), 1.0f}});
    connection.sim->setFlying(flying);
    QVERIFY(_connect(connection, static_cast<MAV_AUTOPILOT>(autopilot)));
    Vehicle *vehicle = connection.vehicle;

    QTRY_COMPARE(connection.complete->count(), 1);
    // Flying comes with the heartbeat that shows armed and active, before the connect ends.
    QCOMPARE(vehicle->flying(), flying);
    QCOMPARE(connection.sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) > 0, parametersRequested);
    QCOMPARE(vehicle->parameterManager()->parameterDownloadSkipped(), downloadSkipped);
    QCOMPARE(vehicle->parameterManager()->parametersReady(), parametersRequested);
    // The version is asked for whatever the vehicle does.
    QVERIFY(vehicle->capabilitiesKnown());
    QCOMPARE(vehicle->firmwareMajorVersion(), 1);
    QVERIFY(vehicle->initialPlanRequestComplete());
}

void InitialConnectStateMachineTest::silentVehicleStillCompletes()
{
    // Each step waits out its timeout and one retry (for the user the parameters alone
    // take two minutes; here every step waits half a second).
    Connection connection;
    connection.sim = new SimulatedVehicle(this);
    _sims.append(connection.sim);
    connection.sim->setAnswering(false);
    constexpr std::chrono::milliseconds wait{500};
    connection.timings = InitialConnectStateMachine::Timings{wait, wait, wait, wait, wait, wait, wait};
    // The plan downloads' own waits (1500 ms per request, seven tries) shrink likewise.
    PlanManager::setTimings({std::chrono::milliseconds(30), std::chrono::milliseconds(5)});
    const auto restoreScale = qScopeGuard([] { PlanManager::setTimings({}); });
    QVERIFY(_connect(connection, MAV_AUTOPILOT_PX4));
    Vehicle *vehicle = connection.vehicle;

    QTRY_COMPARE(connection.complete->count(), 1);
    QVERIFY(vehicle->isInitialConnectComplete());
    // Without AUTOPILOT_VERSION a PX4 vehicle is assumed to speak the common protocols.
    QCOMPARE(vehicle->capabilityBits(), InitialConnectStateMachine::kAssumedCapabilitiesPX4APM);
    QCOMPARE(vehicle->firmwareMajorVersion(), -1);
    QVERIFY(!vehicle->parameterManager()->parametersReady());
    QVERIFY(connection.sim->commandCount(MAV_CMD_REQUEST_MESSAGE) >= 2);
    // The download was asked for (a PX4 vehicle is first asked for its parameter hash).
    QVERIFY(connection.sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST)
                + connection.sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_READ)
            >= 1);
    // Each plan type was asked for, and each download gave up in the end.
    QVERIFY(connection.sim->receivedCount(MAVLINK_MSG_ID_MISSION_REQUEST_LIST) >= 3);
    QTRY_VERIFY(!vehicle->missionManager()->inProgress() && !vehicle->geoFenceManager()->inProgress()
                && !vehicle->rallyPointManager()->inProgress());
}

QTEST_GUILESS_MAIN(InitialConnectStateMachineTest)
#include "InitialConnectStateMachineTest.moc"
