#include "TestWait.h"
#include "VehicleTestSupport.h"

#include "HandFedPressureBackend.h"
#include "ZVRPressure.h"

#include "AppSettings.h"
#include "AudioOutput.h"
#include "FirmwarePlugin.h"
#include "SimulatedVehicle.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VideoSettings.h"

using namespace VehicleTestSupport;

// The vehicle object: the offline-editing vehicle and the intake of a link vehicle.
class VehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void offlineEditingVehicleFollowsSettings();
    void sequenceTracking_data();
    void sequenceTracking();
    void intakeOfSingleMessages();
    void submarineVideoDefault_data();
    void submarineVideoDefault();
    void communicationLostAndRegained();
    void hostBarometerReadAtTakeoff();
    void arduPilotFlyingOnFirstHeartbeat_data();
    void arduPilotFlyingOnFirstHeartbeat();

private:
    Vehicle *_connectSim(SimulatedVehicle *sim, MAV_TYPE type = MAV_TYPE_QUADROTOR);

    QTemporaryDir _settingsDir;
    QList<SimulatedVehicle *> _sims;
};

void VehicleTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    // The host's barometer is ours to feed, whatever the machine has.
    static HandFedPressureFactory factory;
    QSensorManager::registerBackend(QPressureSensor::sensorType, HandFedPressureBackend::kIdentifier, &factory);
    QSensorManager::setDefaultBackend(QPressureSensor::sensorType, HandFedPressureBackend::kIdentifier);
}

void VehicleTest::cleanup()
{
    qDeleteAll(_sims);
    _sims.clear();
    QVERIFY(disconnectAllAndWait());
}

Vehicle *VehicleTest::_connectSim(SimulatedVehicle *sim, MAV_TYPE type)
{
    _sims.append(sim);
    quint16 port = 0;
    if (!connectUdpLink(QStringLiteral("Sim link"), &port)) {
        return nullptr;
    }
    sim->setVehicleType(type);
    sim->setHeartbeatsEnabled(false);
    if (!sim->start(port)) {
        return nullptr;
    }
    sim->sendHeartbeat();
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    if (!TestWait::until([manager] { return manager->vehicles()->count() == 1; })) {
        return nullptr;
    }
    return vehicleAt(0);
}

void VehicleTest::offlineEditingVehicleFollowsSettings()
{
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    Vehicle *vehicle = MultiVehicleManager::instance()->offlineEditingVehicle();
    QVERIFY(vehicle);
    QCOMPARE(vehicle->id(), 0);
    QVERIFY(vehicle->isOfflineEditingVehicle());
    QVERIFY(!vehicle->autopilotPlugin());
    QVERIFY(vehicle->isInitialConnectComplete());
    // Settings defaults: ArduPilot quadrotor, so fence, rally and terrain.
    QCOMPARE(vehicle->firmwareType(), MAV_AUTOPILOT_ARDUPILOTMEGA);
    QCOMPARE(vehicle->vehicleType(), MAV_TYPE_QUADROTOR);
    QVERIFY(vehicle->capabilitiesKnown());
    const uint64_t fenceRally = MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    QCOMPARE(vehicle->capabilityBits(), fenceRally | MAV_PROTOCOL_CAPABILITY_TERRAIN);
    FirmwarePlugin *apmPlugin = vehicle->firmwarePlugin();

    QSignalSpy firmwareChanged(vehicle, &Vehicle::firmwareTypeChanged);
    QSignalSpy capabilitiesChanged(vehicle, &Vehicle::capabilityBitsChanged);
    QSignalSpy typeChanged(vehicle, &Vehicle::vehicleTypeChanged);
    appSettings->offlineEditingFirmwareClass()->setRawValue(int(MAV_AUTOPILOT_PX4));
    QCOMPARE(vehicle->firmwareType(), MAV_AUTOPILOT_PX4);
    QCOMPARE(vehicle->capabilityBits(), fenceRally);
    QVERIFY(vehicle->firmwarePlugin() != apmPlugin);
    QCOMPARE(firmwareChanged.count(), 1);
    QCOMPARE(capabilitiesChanged.count(), 1);
    QCOMPARE(typeChanged.count(), 0);

    appSettings->offlineEditingVehicleClass()->setRawValue(int(MAV_TYPE_FIXED_WING));
    QCOMPARE(vehicle->vehicleType(), MAV_TYPE_FIXED_WING);
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(firmwareChanged.count(), 1);

    QSignalSpy cruiseChanged(vehicle, &Vehicle::defaultCruiseSpeedChanged);
    appSettings->offlineEditingCruiseSpeed()->setRawValue(21.5);
    QCOMPARE(cruiseChanged.count(), 1);
    QCOMPARE(vehicle->defaultCruiseSpeed(), 21.5);

    // ArduPilot has one plugin per vehicle kind: the class setting moves the vehicle too.
    appSettings->offlineEditingFirmwareClass()->setRawValue(int(MAV_AUTOPILOT_ARDUPILOTMEGA));
    QCOMPARE(vehicle->firmwarePlugin()->metaObject()->className(), "ArduPlaneFirmwarePlugin");
    appSettings->offlineEditingVehicleClass()->setRawValue(int(MAV_TYPE_QUADROTOR));
    QCOMPARE(vehicle->firmwarePlugin(), apmPlugin);
    QCOMPARE(vehicle->firmwarePlugin()->metaObject()->className(), "ArduCopterFirmwarePlugin");
    QCOMPARE(vehicle->capabilityBits(), fenceRally | MAV_PROTOCOL_CAPABILITY_TERRAIN);
}

void VehicleTest::sequenceTracking_data()
{
    QTest::addColumn<QList<int>>("sequences"); // after the first heartbeat, sequence 9
    QTest::addColumn<int>("componentId");
    QTest::addColumn<uint>("lost");

    QTest::newRow("one missing") << QList<int>{10, 11, 13} << 1 << 1u;
    QTest::newRow("in order") << QList<int>{10, 11, 12} << 1 << 0u;
    QTest::newRow("wrap around") << QList<int>{10, 254, 1} << 1 << 243u + 2u;
    QTest::newRow("other component ignored") << QList<int>{40, 3, 200} << 2 << 0u;
}

void VehicleTest::sequenceTracking()
{
    QFETCH(QList<int>, sequences);
    QFETCH(int, componentId);
    QFETCH(uint, lost);

    auto *sim = new SimulatedVehicle(this);
    sim->setTelemetryEnabled(false);
    sim->setAnswering(false);
    sim->setNextSequence(9);
    Vehicle *vehicle = _connectSim(sim);
    QVERIFY(vehicle);

    const uint before = vehicle->messagesReceived();
    mavlink_system_time_t time{};
    for (int sequence : sequences) {
        sim->setNextSequence(static_cast<uint8_t>(sequence), -1, componentId);
        sim->sendPayload(MAVLINK_MSG_ID_SYSTEM_TIME, time, -1, componentId);
    }
    QTRY_COMPARE(vehicle->messagesReceived(), before + uint(sequences.count()));
    QCOMPARE(vehicle->messagesLost(), lost);
}

void VehicleTest::intakeOfSingleMessages()
{
    auto *sim = new SimulatedVehicle(this);
    sim->setTelemetryEnabled(false);
    sim->setAnswering(false);
    Vehicle *vehicle = _connectSim(sim);
    QVERIFY(vehicle);

    QList<uint32_t> reachedEnd;
    QObject context;
    connect(vehicle, &Vehicle::mavlinkMessageReceived, &context,
            [&reachedEnd](const mavlink_message_t &message) { reachedEnd.append(message.msgid); });
    QSignalSpy servoSpy(vehicle, &Vehicle::servoOutputsChanged);
    QSignalSpy logDataSpy(vehicle, &Vehicle::logData);

    mavlink_servo_output_raw_t servos;
    memset(&servos, 0xFF, sizeof(servos));
    servos.time_usec = 1;
    servos.port = 0;
    sim->sendPayload(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW, servos);

    mavlink_log_data_t logData{};
    logData.count = 90;
    sim->sendPayload(MAVLINK_MSG_ID_LOG_DATA, logData);
    logData.count = 91;
    sim->sendPayload(MAVLINK_MSG_ID_LOG_DATA, logData);

    mavlink_terrain_request_t terrainRequest{};
    sim->sendPayload(MAVLINK_MSG_ID_TERRAIN_REQUEST, terrainRequest);
    sim->sendHeartbeat();

    QTRY_VERIFY(reachedEnd.contains(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(servoSpy.count(), 1);
    QCOMPARE(servoSpy.first().first().value<QList<int>>(), QList<int>(16, -1));
    // The impossible count is dropped from the signal but the message is still handled.
    QCOMPARE(logDataSpy.count(), 1);
    QCOMPARE(logDataSpy.first().at(2).toUInt(), 90u);
    QCOMPARE(reachedEnd.count(MAVLINK_MSG_ID_LOG_DATA), 2);
    QVERIFY(!reachedEnd.contains(MAVLINK_MSG_ID_TERRAIN_REQUEST));
    QVERIFY(reachedEnd.contains(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW));
}

void VehicleTest::submarineVideoDefault_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expectedSource");
    QTest::addColumn<bool>("expectedLowLatency");

    const QString disabled = QStringLiteral("Video Stream Disabled");
    const QString udp264 = QStringLiteral("UDP h.264 Video Stream");
    const QString rtsp = QStringLiteral("RTSP Video Stream");
    QTest::newRow("submarine, video off") << disabled << int(MAV_TYPE_SUBMARINE) << udp264 << true;
    QTest::newRow("submarine, other source") << rtsp << int(MAV_TYPE_SUBMARINE) << rtsp << false;
    QTest::newRow("quadrotor, video off") << disabled << int(MAV_TYPE_QUADROTOR) << disabled << false;
}

void VehicleTest::submarineVideoDefault()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QString, expectedSource);
    QFETCH(bool, expectedLowLatency);

    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->videoSource()->setRawValue(source);
    video->lowLatencyMode()->setRawValue(false);

    auto *sim = new SimulatedVehicle(this);
    sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    QVERIFY(_connectSim(sim, static_cast<MAV_TYPE>(type)));
    QCOMPARE(video->videoSource()->rawValue().toString(), expectedSource);
    QCOMPARE(video->lowLatencyMode()->rawValue().toBool(), expectedLowLatency);
}

void VehicleTest::communicationLostAndRegained()
{
    auto *sim = new SimulatedVehicle(this);
    Vehicle *vehicle = _connectSim(sim);
    QVERIFY(vehicle);
    VehicleLinkManager *links = vehicle->vehicleLinkManager();
    QSignalSpy lostChanged(links, &VehicleLinkManager::communicationLostChanged);
    QSignalSpy spoken(AudioOutput::instance(), &AudioOutput::sayRequested);
    // Answered, or its silence would remove it.
    QTRY_VERIFY(links->hasAnswered());

    // Silent for longer than the loss timeout.
    sim->setAnswering(false);
    QTRY_COMPARE(lostChanged.count(), 1);
    QVERIFY(links->communicationLost());
    QCOMPARE(links->linkStatuses(), QStringList{QStringLiteral("Comm Lost")});
    QVERIFY(links->primaryLink()); // nothing better, so the lost link stays primary
    QCOMPARE(spoken.count(), 1);
    QCOMPARE(spoken.first().first().toString(), QStringLiteral("communication lost"));

    sim->sendHeartbeat();
    QTRY_COMPARE(lostChanged.count(), 2);
    QVERIFY(!links->communicationLost());
    QCOMPARE(spoken.last().first().toString(), QStringLiteral("communication regained"));
    QCOMPARE(links->linkStatuses(), QStringList{QString()});
}

void VehicleTest::hostBarometerReadAtTakeoff()
{
    ZVRSensors::ZVRPressure *barometer = ZVRSensors::ZVRPressure::instance();
    QVERIFY(barometer);
    QVERIFY(HandFedPressureBackend::s_running);
    HandFedPressureBackend::s_running->feed(95400.0, 17.5);

    auto *sim = new SimulatedVehicle(this);
    Vehicle *vehicle = _connectSim(sim);
    QVERIFY(vehicle);
    QVERIFY(!vehicle->flying());
    QCOMPARE(vehicle->gcsPressureAtTakeoff(), 0.0);

    sim->setArmed(true);
    sim->setFlying(true);
    sim->setHeartbeatsEnabled(true);
    QTRY_VERIFY(vehicle->flying());
    QCOMPARE(vehicle->gcsPressureAtTakeoff(), 95400.0);
    QCOMPARE(vehicle->gcsTemperatureAtTakeoff(), 17.5);

    // Later readings do not change what was taken at takeoff.
    HandFedPressureBackend::s_running->feed(95000.0, 18.0);
    QCOMPARE(barometer->pressure(), 95000.0);
    QCOMPARE(vehicle->gcsPressureAtTakeoff(), 95400.0);
}

void VehicleTest::arduPilotFlyingOnFirstHeartbeat_data()
{
    QTest::addColumn<bool>("inAir");
    QTest::addColumn<bool>("flying");

    QTest::newRow("armed and active") << true << true;
    QTest::newRow("armed on the ground") << false << false;
}

void VehicleTest::arduPilotFlyingOnFirstHeartbeat()
{
    QFETCH(bool, inAir);
    QFETCH(bool, flying);

    // A ground station started while the vehicle is airborne hears one heartbeat only.
    auto *sim = new SimulatedVehicle(this);
    sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    sim->setTelemetryEnabled(false);
    sim->setArmed(true);
    sim->setFlying(inAir);
    Vehicle *vehicle = _connectSim(sim);
    QVERIFY(vehicle);
    // Armed and flying come from that same heartbeat.
    QTRY_VERIFY(vehicle->armed());
    QCOMPARE(vehicle->flying(), flying);
}

QTEST_GUILESS_MAIN(VehicleTest)
#include "VehicleTest.moc"
