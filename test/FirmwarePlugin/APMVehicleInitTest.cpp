#include <QtCore/QSet>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "APMFirmwarePlugin.h"
#include "APMMavlinkStreamRateSettings.h"
#include "MavlinkSettings.h"
#include "SendMessageMultipleList.h"
#include "TestWait.h"

using namespace ConnectedSimulatedVehicle;

// ArduPilot vehicle initialisation: the data streams asked of a live vehicle, the version of
// the offline vehicle and the capability answers.
class APMVehicleInitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void streamsAskedForOnConnecting();
    void streamRequests_data();
    void streamRequests();
    void offlineHeader_data();
    void offlineHeader();
    void offlineVehicleTakesItsVersion();
    void capabilities_data();
    void capabilities();

private:
    std::unique_ptr<Connection> _connection;
};

void APMVehicleInitTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    // Battery and home keep coming, as from a real vehicle: the stream watchdog stays quiet.
    _connection->sim.setStatusTelemetryEnabled(true);
    _connection->sim.setHomeStreamed(true);
    QVERIFY(_connection->connect());
    QVERIFY(qobject_cast<APMFirmwarePlugin *>(_connection->vehicle->firmwarePlugin()));
}

void APMVehicleInitTest::cleanupTestCase()
{
    _connection.reset();
}

// Before any setting changes: the vehicle's own initialisation, queued while it is made.
void APMVehicleInitTest::streamsAskedForOnConnecting()
{
    SimulatedVehicle &sim = _connection->sim;
    const auto streamsAskedFor = [&sim] {
        QSet<int> streams;
        for (const mavlink_message_t &message : sim.received()) {
            if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                mavlink_request_data_stream_t request;
                mavlink_msg_request_data_stream_decode(&message, &request);
                streams.insert(request.req_stream_id);
            }
        }
        return streams;
    };
    QTRY_COMPARE(streamsAskedFor(), (QSet<int>{1, 2, 3, 6, 10, 11, 12}));
}

void APMVehicleInitTest::streamRequests_data()
{
    QTest::addColumn<bool>("startStreams");
    QTest::addColumn<int>("rawSensorsRate");
    QTest::addColumn<int>("extra3Rate");
    QTest::addColumn<QStringList>("expected"); // "stream:rate"

    QTest::newRow("defaults") << true << 2 << 3
                              << QStringList{"1:2", "2:2", "3:2", "6:3", "10:10", "11:10", "12:3"};
    QTest::newRow("0 asks, -1 leaves out") << true << 0 << -1
                                           << QStringList{"1:0", "2:2", "3:2", "6:3", "10:10", "11:10"};
    QTest::newRow("switch off") << false << 2 << 3 << QStringList{};
}

void APMVehicleInitTest::streamRequests()
{
    QFETCH(bool, startStreams);
    QFETCH(int, rawSensorsRate);
    QFETCH(int, extra3Rate);
    QFETCH(QStringList, expected);

    Vehicle *vehicle = _connection->vehicle;
    SimulatedVehicle &sim = _connection->sim;
    SettingsManager *settings = SettingsManager::instance();
    vehicle->setSendMessageMultipleInterval(10);
    settings->mavlinkSettings()->apmStartMavlinkStreams()->setRawValue(startStreams);
    // A rate changed in the settings is asked of the active vehicle at once, several times:
    // those asks are all out (the count holds for 300 ms) before the record is cleared.
    settings->apmMavlinkStreamRateSettings()->streamRateRawSensors()->setRawValue(rawSensorsRate);
    settings->apmMavlinkStreamRateSettings()->streamRateExtra3()->setRawValue(extra3Rate);
    int lastCount = -1;
    int steadyTicks = 0;
    QVERIFY(TestWait::until([&] {
        const int count = sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM);
        steadyTicks = count == lastCount ? steadyTicks + 1 : 0;
        lastCount = count;
        return steadyTicks >= 6;
    }));
    // Repeated sends pause while the record is cleared, so none sent before is counted.
    vehicle->setSendMessageMultipleInterval(60000);
    QVERIFY(sendMarker(vehicle, sim));
    sim.clearReceived();
    vehicle->setSendMessageMultipleInterval(10);

    qobject_cast<APMFirmwarePlugin *>(vehicle->firmwarePlugin())->initializeStreamRates(vehicle);
    QTRY_COMPARE(sim.commandCount(MAV_CMD_SET_MESSAGE_INTERVAL), 2);
    // Each stream is sent a few times; a stream asked for before is replaced, not added.
    const int sends = int(expected.count()) * SendMessageMultipleList::kDefaultSendCount;
    QTRY_COMPARE(sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM), sends);
    // The list is empty: some ticks more send nothing, and the next case starts clean.
    QTest::qWait(100);
    QVERIFY(sendMarker(vehicle, sim));
    QCOMPARE(sim.receivedCount(MAVLINK_MSG_ID_REQUEST_DATA_STREAM), sends);

    QStringList requested;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
            mavlink_request_data_stream_t request;
            mavlink_msg_request_data_stream_decode(&message, &request);
            const QString entry = QStringLiteral("%1:%2").arg(request.req_stream_id).arg(request.req_message_rate);
            if (!requested.contains(entry)) {
                requested.append(entry);
            }
        }
    }
    QCOMPARE(requested, expected);

    const QList<SimulatedVehicle::ReceivedCommand> commands = sim.commands();
    QList<int> intervalMessages;
    for (const SimulatedVehicle::ReceivedCommand &command : commands) {
        if (command.command == MAV_CMD_SET_MESSAGE_INTERVAL) {
            intervalMessages.append(int(command.params[0]));
            QCOMPARE(command.params[1], 1000000.0f);
            QCOMPARE(int(command.targetComponent), int(MAV_COMP_ID_AUTOPILOT1));
        }
    }
    QCOMPARE(intervalMessages, (QList<int>{MAVLINK_MSG_ID_HOME_POSITION, MAVLINK_MSG_ID_EXTENDED_SYS_STATE}));

    settings->mavlinkSettings()->apmStartMavlinkStreams()->setRawValue(true);
    settings->apmMavlinkStreamRateSettings()->streamRateRawSensors()->setRawValue(2);
    settings->apmMavlinkStreamRateSettings()->streamRateExtra3()->setRawValue(3);
    vehicle->setSendMessageMultipleInterval(500);
}

void APMVehicleInitTest::offlineHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("version");

    QTest::newRow("copter 4.7.0") << "# Stack: ArduPilot\n# Vehicle: Multi-Rotor\n# Version: 4.7.0 \n# Git Revision: abc\n"
                                  << true << "4.7.0";
    QTest::newRow("two numbers") << "# Vehicle: Fixed Wing\n# Version: 4.7\n" << true << "4.7.0";
    QTest::newRow("type word") << "# Vehicle: Rover\n# Version: 4.5.1 beta\n" << true << "4.5.1";
    QTest::newRow("no version line") << "# Vehicle: Sub\n" << true << "0.0.0";
    QTest::newRow("later line wins") << "# Vehicle: Sub\n# Version: 4.1.0\n# Version: 4.2.0\n" << true << "4.2.0";
    QTest::newRow("unknown vehicle") << "# Vehicle: Blimp\n# Version: 4.7.0\n" << false << "";
    QTest::newRow("header ends at first row") << "# Version: 4.7.0\n1\t1\tX\t1\t9\n# Vehicle: Rover\n" << false << "";
}

void APMVehicleInitTest::offlineHeader()
{
    QFETCH(QString, header);
    QFETCH(bool, found);
    QFETCH(QString, version);

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(header.toUtf8());
    file.close();
    QVersionNumber read;
    QCOMPARE(APMFirmwarePlugin::offlineEditingVersion(file.fileName(), &read), found);
    if (found) {
        QCOMPARE(read.toString(), version);
    }
    QVERIFY(!APMFirmwarePlugin::offlineEditingVersion(QStringLiteral("/nonexistent/params"), &read));
}

void APMVehicleInitTest::offlineVehicleTakesItsVersion()
{
    Vehicle offline(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    QCOMPARE(offline.firmwareMajorVersion(), 4);
    QCOMPARE(offline.firmwareMinorVersion(), 7);
    QCOMPARE(offline.firmwarePatchVersion(), 0);
    QCOMPARE(offline.firmwareVersionType(), int(FIRMWARE_VERSION_TYPE_OFFICIAL));
}

void APMVehicleInitTest::capabilities_data()
{
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<int>("capabilities");
    QTest::addColumn<bool>("capable");

    const int orbit = FirmwarePlugin::OrbitModeCapability;
    const int heading = FirmwarePlugin::ChangeHeadingCapability;
    const int guidedTakeoff = FirmwarePlugin::GuidedTakeoffCapability;
    const int takeoff = FirmwarePlugin::TakeoffVehicleCapability;
    const int basic = FirmwarePlugin::SetFlightModeCapability | FirmwarePlugin::PauseVehicleCapability
                      | FirmwarePlugin::GuidedModeCapability | FirmwarePlugin::ROIModeCapability;

    QTest::newRow("quad orbit") << int(MAV_TYPE_QUADROTOR) << orbit << false;
    QTest::newRow("quad heading + guided takeoff") << int(MAV_TYPE_QUADROTOR) << (heading | guidedTakeoff) << true;
    QTest::newRow("quad heading + orbit") << int(MAV_TYPE_QUADROTOR) << (heading | orbit) << false;
    QTest::newRow("plane heading") << int(MAV_TYPE_FIXED_WING) << heading << false;
    QTest::newRow("plane takeoff + basic") << int(MAV_TYPE_FIXED_WING) << (takeoff | basic) << true;
    QTest::newRow("vtol guided takeoff") << 20 << guidedTakeoff << true;
    QTest::newRow("vtol heading") << 20 << heading << false;
    QTest::newRow("rover takeoff") << int(MAV_TYPE_GROUND_ROVER) << takeoff << false;
    QTest::newRow("rover basic") << int(MAV_TYPE_GROUND_ROVER) << basic << true;
    QTest::newRow("sub heading") << int(MAV_TYPE_SUBMARINE) << heading << false; // only the first three
    QTest::newRow("sub takeoff") << int(MAV_TYPE_SUBMARINE) << takeoff << false;
}

void APMVehicleInitTest::capabilities()
{
    QFETCH(int, vehicleType);
    QFETCH(int, capabilities);
    QFETCH(bool, capable);

    Vehicle offline(MAV_AUTOPILOT_ARDUPILOTMEGA, static_cast<MAV_TYPE>(vehicleType));
    auto *plugin = qobject_cast<APMFirmwarePlugin *>(offline.firmwarePlugin());
    QVERIFY(plugin);
    QCOMPARE(plugin->isCapable(&offline, static_cast<FirmwarePlugin::FirmwareCapabilities>(capabilities)), capable);
}

ZVR_VEHICLE_TEST_MAIN(APMVehicleInitTest)
#include "APMVehicleInitTest.moc"
