#include <QtTest/QTest>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "APMFirmwarePluginFactory.h"
#include "APMSubmarineFactGroup.h"
#include "ArduCopterFirmwarePlugin.h"
#include "ArduPlaneFirmwarePlugin.h"
#include "ArduRoverFirmwarePlugin.h"
#include "ArduSubFirmwarePlugin.h"
#include "Fact.h"
#include "ParameterManager.h"

using namespace ConnectedSimulatedVehicle;

namespace {
APMFirmwarePlugin *pluginFor(MAV_TYPE type)
{
    return qobject_cast<APMFirmwarePlugin *>(
        APMFirmwarePluginFactory::instance()->firmwarePluginForAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA, type));
}

} // namespace

// The Copter, Plane, Rover and Sub plugins: their mode tables and roles, renamed parameters
// and the submarine's telemetry, alone and against simulated vehicles.
class ArduPilotVariantsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modeNames_data();
    void modeNames();
    void roles_data();
    void roles();
    void genericModeConversion_data();
    void genericModeConversion();
    void standardModesReplaceNames();
    void remapTables();

    void copterRemapByVersion();
    void copterFrameAndLand();
    void roverRefusesAltitudeChange_data();
    void roverRefusesAltitudeChange();
    void subTelemetryAndStreams();
};

void ArduPilotVariantsTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
}

void ArduPilotVariantsTest::modeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("customMode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");

    QTest::newRow("copter brake") << int(MAV_TYPE_QUADROTOR) << 17u << QStringLiteral("Brake") << true;
    QTest::newRow("copter 8 has no mode") << int(MAV_TYPE_QUADROTOR) << 8u << QStringLiteral("Unknown") << false;
    QTest::newRow("plane initializing") << int(MAV_TYPE_FIXED_WING) << 16u << QStringLiteral("Initializing") << false;
    QTest::newRow("plane 9 has no mode") << int(MAV_TYPE_FIXED_WING) << 9u << QStringLiteral("Unknown") << false;
    QTest::newRow("plane quadplane modes for fixed wing") << int(MAV_TYPE_FIXED_WING) << 20u << QStringLiteral("QuadPlane Land") << true;
    QTest::newRow("rover learning") << int(MAV_TYPE_GROUND_ROVER) << 2u << QStringLiteral("Learning") << false;
    QTest::newRow("rover 13 has no mode") << int(MAV_TYPE_GROUND_ROVER) << 13u << QStringLiteral("Unknown") << false;
    QTest::newRow("sub motor detection") << int(MAV_TYPE_SUBMARINE) << 20u << QStringLiteral("Motor Detection") << false;
    QTest::newRow("sub manual") << int(MAV_TYPE_SUBMARINE) << 19u << QStringLiteral("Manual") << true;
}

void ArduPilotVariantsTest::modeNames()
{
    QFETCH(int, type);
    QFETCH(uint, customMode);
    QFETCH(QString, name);
    QFETCH(bool, offered);
    APMFirmwarePlugin *plugin = pluginFor(static_cast<MAV_TYPE>(type));
    QVERIFY(plugin);
    QCOMPARE(plugin->flightMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, customMode), name);
    QCOMPARE(plugin->flightModes(nullptr).contains(name), offered);
}

void ArduPilotVariantsTest::roles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("roles"); // pause, land, takeoff, stabilized, take control, follow, go to, mission, rtl, smart rtl
    QTest::addColumn<int>("offered");

    QTest::newRow("copter") << int(MAV_TYPE_HEXAROTOR)
                            << QStringList{"Brake", "Land", "Guided", "Stabilize", "Loiter", "Follow", "Guided", "Auto", "RTL", "Smart RTL"}
                            << 26;
    QTest::newRow("plane") << int(MAV_TYPE_VTOL_TILTROTOR)
                           << QStringList{"Loiter", "", "Takeoff", "Stabilize", "", "", "Guided", "Auto", "RTL", "RTL"} << 25;
    QTest::newRow("rover") << int(MAV_TYPE_SURFACE_BOAT)
                           << QStringList{"Hold", "", "", "Manual", "", "Follow", "Guided", "Auto", "RTL", "Smart RTL"} << 13;
    QTest::newRow("sub") << int(MAV_TYPE_SUBMARINE)
                         << QStringList{"", "", "", "Stabilize", "", "", "Guided", "Auto", "RTL", "Smart RTL"} << 10;
}

void ArduPilotVariantsTest::roles()
{
    QFETCH(int, type);
    QFETCH(QStringList, roles);
    QFETCH(int, offered);
    APMFirmwarePlugin *plugin = pluginFor(static_cast<MAV_TYPE>(type));
    QVERIFY(plugin);
    const QStringList actual = {plugin->pauseFlightMode(),      plugin->landFlightMode(),
                                plugin->takeOffFlightMode(),    plugin->stabilizedFlightMode(),
                                plugin->takeControlFlightMode(), plugin->followFlightMode(),
                                plugin->gotoFlightMode(),       plugin->missionFlightMode(),
                                plugin->rtlFlightMode(),        plugin->smartRTLFlightMode()};
    QCOMPARE(actual, roles);
    QCOMPARE(plugin->flightModes(nullptr).size(), offered);
}

void ArduPilotVariantsTest::genericModeConversion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<uint>>("converted"); // of 3, 4, 6, 21, 5, 0

    const uint none = 0xFFFFFFFF;
    QTest::newRow("copter") << int(MAV_TYPE_QUADROTOR) << QList<uint>{3, 4, 6, 21, none, none};
    QTest::newRow("plane") << int(MAV_TYPE_FIXED_WING) << QList<uint>{10, 15, 11, 11, none, none};
    QTest::newRow("rover") << int(MAV_TYPE_GROUND_ROVER) << QList<uint>{10, 15, 11, 12, none, none};
    QTest::newRow("sub") << int(MAV_TYPE_SUBMARINE) << QList<uint>{3, 4, none, none, none, none};
}

void ArduPilotVariantsTest::genericModeConversion()
{
    QFETCH(int, type);
    QFETCH(QList<uint>, converted);
    APMFirmwarePlugin *plugin = pluginFor(static_cast<MAV_TYPE>(type));
    QList<uint> actual;
    for (uint mode : {3u, 4u, 6u, 21u, 5u, 0u}) {
        actual.append(plugin->_convertToCustomFlightModeEnum(mode));
    }
    QCOMPARE(actual, converted);
}

void ArduPilotVariantsTest::standardModesReplaceNames()
{
    // A second object shares the class-wide tables, which are built only once.
    pluginFor(MAV_TYPE_QUADROTOR);
    ArduCopterFirmwarePlugin copter;
    QCOMPARE(ArduCopterFirmwarePlugin::staticTableBuilds(), 1);
    QCOMPARE(copter.availableFlightModes().size(), 26);

    FirmwareFlightMode brake;
    brake.modeName = QStringLiteral("Bremse");
    brake.customMode = 17;
    brake.fixedWing = true;
    FlightModeList reported{brake};
    copter.updateAvailableFlightModes(reported);
    QCOMPARE(copter.pauseFlightMode(), QStringLiteral("Bremse"));
    QVERIFY(!copter.availableFlightModes().first().fixedWing);
    QCOMPARE(copter.landFlightMode(), QStringLiteral("Land"));

    FlightModeList withoutBrake;
    copter.updateAvailableFlightModes(withoutBrake);
    QCOMPARE(copter.pauseFlightMode(), QStringLiteral("Brake"));
    // The shared plugin kept its own names.
    QCOMPARE(pluginFor(MAV_TYPE_QUADROTOR)->pauseFlightMode(), QStringLiteral("Brake"));
}

void ArduPilotVariantsTest::remapTables()
{
    const auto &plane = pluginFor(MAV_TYPE_FIXED_WING)->paramNameRemapMajorVersionMap();
    QCOMPARE(plane.value(4).keys(), (QList<int>{5, 7}));
    QCOMPARE(plane.value(4).value(5).value(QStringLiteral("AIRSPEED_MIN")), QStringLiteral("ARSPD_FBW_MIN"));
    QCOMPARE(plane.value(4).value(7).value(QStringLiteral("Q_WP_SPD")), QStringLiteral("Q_WP_SPEED"));
    QCOMPARE(plane.value(4).value(7).size(), 43);
    QCOMPARE(pluginFor(MAV_TYPE_QUADROTOR)->paramNameRemapMajorVersionMap().value(4).value(7).size(), 55);
    QVERIFY(!pluginFor(MAV_TYPE_QUADROTOR)->paramNameRemapMajorVersionMap().value(4).value(7).contains(QStringLiteral("ARMING_SKIPCHK")));
    QCOMPARE(pluginFor(MAV_TYPE_GROUND_ROVER)->paramNameRemapMajorVersionMap().value(4).value(7).value(QStringLiteral("ARMING_SKIPCHK")),
             QStringLiteral("ARMING_CHECK"));
    QCOMPARE(pluginFor(MAV_TYPE_SUBMARINE)->paramNameRemapMajorVersionMap().value(4).value(7).size(), 38);
    for (MAV_TYPE type : {MAV_TYPE_QUADROTOR, MAV_TYPE_FIXED_WING, MAV_TYPE_GROUND_ROVER, MAV_TYPE_SUBMARINE}) {
        QCOMPARE(pluginFor(type)->remapParamNameHigestMinorVersionNumber(4), 7);
        QCOMPARE(pluginFor(type)->remapParamNameHigestMinorVersionNumber(3), -1);
    }
}

void ArduPilotVariantsTest::copterRemapByVersion()
{
    auto connection = connectArduPilot(MAV_TYPE_QUADROTOR, 0x04050000, {
        {QStringLiteral("WPNAV_ACCEL"), MAV_PARAM_TYPE_REAL32, 250.0},
        {QStringLiteral("WP_ACC"), MAV_PARAM_TYPE_REAL32, 3.0},
        {QStringLiteral("FRAME"), MAV_PARAM_TYPE_INT8, 1},
    });
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    QCOMPARE(vehicle->firmwareMajorVersion(), 4);
    QCOMPARE(vehicle->firmwareMinorVersion(), 5);
    ParameterManager *parameters = vehicle->parameterManager();
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("WP_ACC"))->rawValue().toDouble(), 250.0);
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("noremap.WP_ACC"))->rawValue().toDouble(), 3.0);

    // 4.7 and 3.x use the name as asked.
    vehicle->autopilotInfo()->setFirmwareVersion(4, 7, 0, FIRMWARE_VERSION_TYPE_OFFICIAL);
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("WP_ACC"))->rawValue().toDouble(), 3.0);
    vehicle->autopilotInfo()->setFirmwareVersion(3, 6, 0, FIRMWARE_VERSION_TYPE_OFFICIAL);
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("WP_ACC"))->rawValue().toDouble(), 3.0);
}

void ArduPilotVariantsTest::copterFrameAndLand()
{
    auto connection = connectArduPilot(MAV_TYPE_QUADROTOR, 0x04060000, {{QStringLiteral("FRAME"), MAV_PARAM_TYPE_INT8, 1}});
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    auto *copter = qobject_cast<ArduCopterFirmwarePlugin *>(vehicle->firmwarePlugin());
    QVERIFY(copter);
    QVERIFY(copter->multiRotorXConfig(vehicle));

    const auto sendFrame = [&connection](const char *text) {
        mavlink_statustext_t status{};
        status.severity = MAV_SEVERITY_INFO;
        std::strncpy(status.text, text, sizeof(status.text));
        connection->sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, status);
    };
    sendFrame("Frame: OCTA_QUAD");
    QTRY_VERIFY(copter->multiRotorCoaxialMotors(vehicle));
    sendFrame("Frame: QUAD");
    QTRY_VERIFY(!copter->multiRotorCoaxialMotors(vehicle));

    // Land is a mode change only.
    vehicle->guidedModeLand();
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Land"));
    QCOMPARE(connection->sim.commandCount(MAV_CMD_NAV_LAND), 0);
    QCOMPARE(connection->sim.commands().constLast().params[1], 9.0f);

    // FRAME changed to 0, and a vehicle without FRAME: false, and nothing reported missing.

    vehicle->parameterManager()->getParameter(-1, QStringLiteral("FRAME"))->setRawValue(0);
    QVERIFY(!copter->multiRotorXConfig(vehicle));
    auto sub = connectArduPilot(MAV_TYPE_SUBMARINE, 0x04060000, {{QStringLiteral("SYS_X"), MAV_PARAM_TYPE_INT8, 1}}, 2);
    QVERIFY(sub);
    QVERIFY(!copter->multiRotorXConfig(sub->vehicle));
    QVERIFY(app()->missingParameters.isEmpty());
}

void ArduPilotVariantsTest::roverRefusesAltitudeChange_data()
{
    QTest::addColumn<double>("altitudeChange");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("refused");

    QTest::newRow("change altitude") << 5.0 << false << false << true;
    // The fly view's Pause: its slider left at the current altitude.
    QTest::newRow("pause") << 0.0 << true << true << false;
    QTest::newRow("pause to another altitude") << 5.0 << true << true << true;
}

void ArduPilotVariantsTest::roverRefusesAltitudeChange()
{
    QFETCH(double, altitudeChange);
    QFETCH(bool, pause);
    QFETCH(bool, holds);
    QFETCH(bool, refused);

    auto connection = connectArduPilot(MAV_TYPE_GROUND_ROVER, 0x04060000, {{QStringLiteral("SYS_X"), MAV_PARAM_TYPE_INT8, 1}});
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    QVERIFY(vehicle->firmwarePlugin()->supportsNegativeThrust(vehicle));
    vehicle->firmwarePlugin()->guidedModeChangeAltitude(vehicle, altitudeChange, pause);
    QVERIFY(sendMarker(vehicle, connection->sim));
    if (holds) {
        QCOMPARE(vehicle->flightMode(), QStringLiteral("Hold"));
        const auto commands = connection->sim.commands();
        QVERIFY(std::any_of(commands.cbegin(), commands.cend(), [](const SimulatedVehicle::ReceivedCommand &command) {
            return command.command == MAV_CMD_DO_SET_MODE && command.params[1] == 4.0f;
        }));
    } else {
        QCOMPARE(connection->sim.commandCount(MAV_CMD_DO_SET_MODE), 0);
    }
    QCOMPARE(connection->sim.commandCount(MAV_CMD_DO_REPOSITION), 0);
    QCOMPARE(connection->sim.receivedCount(MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED), 0);
    QCOMPARE(app()->messages, refused ? QStringList{QStringLiteral("Change altitude not supported.")} : QStringList());
}

void ArduPilotVariantsTest::subTelemetryAndStreams()
{
    auto connection = connectArduPilot(MAV_TYPE_SUBMARINE, 0x04060000, {{QStringLiteral("SYS_X"), MAV_PARAM_TYPE_INT8, 1}});
    QVERIFY(connection);
    Vehicle *vehicle = connection->vehicle;
    auto *sub = qobject_cast<ArduSubFirmwarePlugin *>(vehicle->firmwarePlugin());
    QVERIFY(sub);
    APMSubmarineFactGroup *group = sub->submarineFactGroup();
    QCOMPARE(vehicle->getFactGroup(QStringLiteral("apmSubInfo")), static_cast<FactGroup *>(group));

    // Plain per-vehicle record: no stream watchdog, no reposition go-to.
    QVERIFY(!qobject_cast<APMFirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData()));
    QVERIFY(vehicle->firmwarePluginInstanceData());

    // Titles of the vehicle's own facts.
    QCOMPARE(vehicle->altitudeRelative()->metaData()->shortDescription(), QStringLiteral("Depth"));
    QCOMPARE(vehicle->getFact(QStringLiteral("flightTime"))->metaData()->shortDescription(), QStringLiteral("Dive Time"));
    QCOMPARE(vehicle->altitudeAMSL()->metaData()->shortDescription(), QString());

    // Before anything arrives: not available, the toggle "Unavailable".
    QCOMPARE(group->getFact(QStringLiteral("rollPitchToggle"))->enumStringValue(), QStringLiteral("Unavailable"));

    struct Case
    {
        const char *name;
        float value;
        const char *fact;
        double expected;
    };
    const Case cases[] = {
        {"CamTilt", 0.5f, "cameraTilt", 50.0},       {"TetherTrn", 2.5f, "tetherTurns", 2.5},
        {"Lights1", 0.25f, "lights1", 25.0},         {"PilotGain", 0.75f, "pilotGain", 75.0},
        {"RollPitch", 1.0f, "rollPitchToggle", 1.0}, {"RFTarget", 3.25f, "rangefinderTarget", 3.25},
        {"camtilt", 0.9f, "cameraTilt", 50.0}, // letter case matters: nothing changes
    };
    for (const Case &entry : cases) {
        mavlink_named_value_float_t named{};
        named.value = entry.value;
        // The name field has no room for a terminator when the name fills it.
        std::memcpy(named.name, entry.name, std::min(sizeof(named.name), std::strlen(entry.name)));
        connection->sim.sendPayload(MAVLINK_MSG_ID_NAMED_VALUE_FLOAT, named);
    }
    QTRY_COMPARE(group->getFact(QStringLiteral("rangefinderTarget"))->rawValue().toDouble(), 3.25);
    QVERIFY(sendMarker(vehicle, connection->sim));
    for (const Case &entry : cases) {
        QCOMPARE(group->getFact(QString::fromLatin1(entry.fact))->rawValue().toDouble(), entry.expected);
    }
    QVERIFY(std::isnan(group->getFact(QStringLiteral("lights2"))->rawValue().toDouble()));

    // A short RANGEFINDER: the missing bytes read as zero.
    float distance = 0.0f;
    const uint32_t bits = 0x40490FDB; // 3.1415927
    std::memcpy(&distance, &bits, sizeof(distance));
    const QByteArray payload = QByteArray(reinterpret_cast<const char *>(&bits), 4).left(3);
    connection->sim.sendPayloadBytes(MAVLINK_MSG_ID_RANGEFINDER, payload);
    uint32_t truncatedBits = bits & 0x00FFFFFF;
    float truncated;
    std::memcpy(&truncated, &truncatedBits, sizeof(truncated));
    QTRY_COMPARE(group->rangefinderDistance()->rawValue().toFloat(), truncated);

    // The fixed stream list, and no message intervals.
    vehicle->setSendMessageMultipleInterval(10);
    connection->sim.clearReceived();
    sub->initializeStreamRates(vehicle);
    const auto requestedStreams = [&connection] {
        QList<QPair<int, int>> streams;
        for (const mavlink_message_t &message : connection->sim.received()) {
            if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                mavlink_request_data_stream_t request;
                mavlink_msg_request_data_stream_decode(&message, &request);
                const QPair<int, int> stream(request.req_stream_id, request.req_message_rate);
                if (!streams.contains(stream)) {
                    streams.append(stream);
                }
            }
        }
        // In stream order: the requests go out in turn with those of the connect, which a busy
        // machine may still be repeating, so the first sent can be any of them.
        std::sort(streams.begin(), streams.end());
        return streams;
    };
    QTRY_COMPARE(requestedStreams(),
                 (QList<QPair<int, int>>{{1, 2}, {2, 2}, {3, 2}, {6, 3}, {10, 20}, {11, 10}, {12, 3}}));
    QVERIFY(sendMarker(vehicle, connection->sim));
    QCOMPARE(connection->sim.commandCount(MAV_CMD_SET_MESSAGE_INTERVAL), 0);

    // Only the first three capabilities, alone or combined.
    QVERIFY(sub->isCapable(vehicle, FirmwarePlugin::FirmwareCapabilities(7)));
    QVERIFY(!sub->isCapable(vehicle, FirmwarePlugin::OrbitModeCapability));
    QVERIFY(!sub->isCapable(vehicle, FirmwarePlugin::GuidedTakeoffCapability));
}

ZVR_VEHICLE_TEST_MAIN(ArduPilotVariantsTest)
#include "ArduPilotVariantsTest.moc"
