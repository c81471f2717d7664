#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

#include "../Vehicle/ConnectedSimulatedVehicle.h"
#include "Fact.h"
#include "MavCommandQueue.h"
#include "ParameterManager.h"
#include "PlanViewSettings.h"
#include "PX4FirmwarePlugin.h"

using namespace ConnectedSimulatedVehicle;

// The PX4 plugin's flight modes, guided actions and firmware checks, against a simulated
// PX4 quadrotor.
class PX4FirmwarePluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void modeNameFromHeartbeat_data();
    void modeNameFromHeartbeat();
    void modeByName_data();
    void modeByName();
    void offeredModes_data();
    void offeredModes();
    void rolesAndHighLatency();
    void modeSetByNameIsEchoed();
    void parameterMetaDataReachesTheVehicle();

    void takeoffArmsOnceAfterAccept();
    void takeoffWithoutPosition();
    void pausedAltitudeChange_data();
    void pausedAltitudeChange();
    void gotoPrecisionByCapability_data();
    void gotoPrecisionByCapability();
    void versionWarning_data();
    void versionWarning();
    void hobbsMeter();
    void missionCommands();

private:
    PX4FirmwarePlugin *plugin() const { return qobject_cast<PX4FirmwarePlugin *>(_connection->vehicle->firmwarePlugin()); }
    QList<SimulatedVehicle::ReceivedCommand> commands(uint16_t id) const;

    std::unique_ptr<Connection> _connection;
};

QList<SimulatedVehicle::ReceivedCommand> PX4FirmwarePluginTest::commands(uint16_t id) const
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &command : _connection->sim.commands()) {
        if (command.command == id) {
            found.append(command);
        }
    }
    return found;
}

void PX4FirmwarePluginTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _connection->sim.setTelemetryEnabled(false);
    _connection->sim.setComponentParameters(1, {
        {QStringLiteral("COM_ARM_WO_GPS"), MAV_PARAM_TYPE_INT32, 1},
        // Every PX4 vehicle has its airframe; the airframe page reads it.
        {QStringLiteral("SYS_AUTOSTART"), MAV_PARAM_TYPE_INT32, 4001},
        {QStringLiteral("MPC_XY_VEL_MAX"), MAV_PARAM_TYPE_REAL32, 12.0},
        {QStringLiteral("CAL_MAG0_ID"), MAV_PARAM_TYPE_INT32, 5},
        {QStringLiteral("LND_FLIGHT_T_HI"), MAV_PARAM_TYPE_UINT32, 0u},
        {QStringLiteral("LND_FLIGHT_T_LO"), MAV_PARAM_TYPE_UINT32, 3723000000u},
        {QStringLiteral("ZVR_NOT_IN_FILE"), MAV_PARAM_TYPE_INT32, 3},
    });
    QVERIFY(_connection->connect());
    QVERIFY(plugin());
    _connection->vehicle->mavCommandQueue()->setAckTimeout(std::chrono::milliseconds(300));
}

void PX4FirmwarePluginTest::cleanupTestCase()
{
    _connection.reset();
}

void PX4FirmwarePluginTest::init()
{
    QVERIFY(_connection->settle());
}

void PX4FirmwarePluginTest::modeNameFromHeartbeat_data()
{
    QTest::addColumn<int>("baseMode");
    QTest::addColumn<uint>("customMode");
    QTest::addColumn<QString>("name");

    QTest::newRow("hold") << 0x81 << 0x03040000u << QStringLiteral("Hold");
    QTest::newRow("no custom-mode flag") << 0x80 << 0x03040000u << QStringLiteral("Unknown");
    QTest::newRow("main 4 sub 7 is not a mode") << 1 << 0x07040000u << QStringLiteral("Unknown 1:117702656");
    QTest::newRow("position slow") << 1 << 0x02030000u << QStringLiteral("Position Slow");
    QTest::newRow("guided course") << 1 << 0x0B040000u << QStringLiteral("Guided Course");
}

void PX4FirmwarePluginTest::modeNameFromHeartbeat()
{
    QFETCH(int, baseMode);
    QFETCH(uint, customMode);
    QFETCH(QString, name);
    QCOMPARE(plugin()->flightMode(static_cast<uint8_t>(baseMode), customMode), name);
}

void PX4FirmwarePluginTest::modeByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<uint>("customMode");

    QTest::newRow("any letter case") << QStringLiteral("position slow") << true << 0x02030000u;
    QTest::newRow("not offered but settable") << QStringLiteral("Orbit") << true << 0x01030000u;
    QTest::newRow("unknown") << QStringLiteral("Loiter") << false << 0u;
}

void PX4FirmwarePluginTest::modeByName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(uint, customMode);

    uint8_t base = 0xFF;
    uint32_t custom = 0xFFFFFFFF;
    if (!known) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown flight Mode")));
    }
    QCOMPARE(plugin()->setFlightMode(name, &base, &custom), known);
    QCOMPARE(int(base), known ? 1 : 0);
    QCOMPARE(custom, customMode);
}

void PX4FirmwarePluginTest::offeredModes_data()
{
    QTest::addColumn<int>("mavType");
    QTest::addColumn<QStringList>("modes");

    const QString common = QStringLiteral("Manual,Stabilized,Acro,Rattitude,Altitude,Offboard,Position");
    QTest::newRow("quadrotor") << int(MAV_TYPE_QUADROTOR)
                               << (common + QStringLiteral(",Position Slow,Hold,Mission,Return,Precision Land")).split(',');
    QTest::newRow("fixed wing") << int(MAV_TYPE_FIXED_WING)
                                << (common + QStringLiteral(",Altitude Cruise,Hold,Mission,Return")).split(',');
    QTest::newRow("vtol") << int(MAV_TYPE_VTOL_FIXEDROTOR)
                          << (common + QStringLiteral(",Position Slow,Altitude Cruise,Hold,Mission,Return,Precision Land"))
                                 .split(',');
}

void PX4FirmwarePluginTest::offeredModes()
{
    QFETCH(int, mavType);
    QFETCH(QStringList, modes);
    QCOMPARE(plugin()->flightModesForVehicleType(mavType), modes);
}

void PX4FirmwarePluginTest::rolesAndHighLatency()
{
    PX4FirmwarePlugin *px4 = plugin();
    QCOMPARE(px4->pauseFlightMode(), QStringLiteral("Hold"));
    QCOMPARE(px4->gotoFlightMode(), QStringLiteral("Hold"));
    QCOMPARE(px4->missionFlightMode(), QStringLiteral("Mission"));
    QCOMPARE(px4->rtlFlightMode(), QStringLiteral("Return"));
    QCOMPARE(px4->landFlightMode(), QStringLiteral("Land"));
    QCOMPARE(px4->takeOffFlightMode(), QStringLiteral("Takeoff"));
    QCOMPARE(px4->takeControlFlightMode(), QStringLiteral("Manual"));
    QCOMPARE(px4->followFlightMode(), QStringLiteral("Follow Me"));
    QCOMPARE(px4->highLatencyCustomModeTo32Bits(0x0304), 0x03040000u);

    // Multirotor: every capability; fixed wing: no ROI, heading or guided take-off with altitude.
    QCOMPARE(PX4FirmwarePlugin::capabilitiesForVehicleType(MAV_TYPE_QUADROTOR), 0xFF);
    QCOMPARE(PX4FirmwarePlugin::capabilitiesForVehicleType(MAV_TYPE_VTOL_TILTROTOR), 0x9F);
    QCOMPARE(PX4FirmwarePlugin::capabilitiesForVehicleType(MAV_TYPE_FIXED_WING), 0x1F);
    QCOMPARE(PX4FirmwarePlugin::capabilitiesForVehicleType(MAV_TYPE_GROUND_ROVER), 0x07);
}

void PX4FirmwarePluginTest::modeSetByNameIsEchoed()
{
    Vehicle *vehicle = _connection->vehicle;
    vehicle->setFlightMode(QStringLiteral("mission"));
    QTRY_VERIFY(!_connection->sim.setModes().isEmpty());
    QCOMPARE(_connection->sim.setModes().constLast().custom_mode, 0x04040000u);
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Mission"));
    QVERIFY(!plugin()->isGuidedMode(vehicle));
    vehicle->setFlightMode(QStringLiteral("Hold"));
    QTRY_COMPARE(vehicle->flightMode(), QStringLiteral("Hold"));
    QVERIFY(plugin()->isGuidedMode(vehicle));
}

void PX4FirmwarePluginTest::parameterMetaDataReachesTheVehicle()
{
    ParameterManager *parameters = _connection->vehicle->parameterManager();
    const FactMetaData *described = parameters->getParameter(-1, QStringLiteral("MPC_XY_VEL_MAX"))->metaData();
    QCOMPARE(described->group(), QStringLiteral("Multicopter Position Control"));
    QCOMPARE(described->shortDescription(), QStringLiteral("Maximum horizontal velocity"));
    QVERIFY(!described->longDescription().contains('\n'));
    QCOMPARE(described->rawMax().toDouble(), 20.0);
    QCOMPARE(described->rawDefaultValue().toDouble(), 12.0);
    QVERIFY(parameters->getParameter(-1, QStringLiteral("CAL_MAG0_ID"))->metaData()->readOnly());
    QCOMPARE(parameters->getParameter(-1, QStringLiteral("ZVR_NOT_IN_FILE"))->metaData()->category(),
             QStringLiteral("Standard"));

    QCOMPARE(plugin()->maximumHorizontalSpeedMultirotorMetersSecond(_connection->vehicle), 12.0);
    QVERIFY(plugin()->mulirotorSpeedLimitsAvailable(_connection->vehicle));
    QVERIFY(std::isnan(plugin()->maximumEquivalentAirspeed(_connection->vehicle)));
    QVERIFY(!plugin()->fixedWingAirSpeedLimitsAvailable(_connection->vehicle));
    QVERIFY(!plugin()->hasGripper(_connection->vehicle));
    QVERIFY2(app()->missingParameters.isEmpty(), qPrintable(app()->missingParameters.join(QLatin1Char(' '))));
}

void PX4FirmwarePluginTest::takeoffArmsOnceAfterAccept()
{
    Vehicle *vehicle = _connection->vehicle;
    vehicle->altitudeAMSL()->setRawValue(488.3);

    // A refused take-off arms nothing; a later accepted one arms once.
    SimulatedVehicle::CommandScript refuse;
    refuse.result = MAV_RESULT_FAILED;
    _connection->sim.setCommandScript(MAV_CMD_NAV_TAKEOFF, refuse);
    vehicle->guidedModeTakeoff(10.0);
    QTRY_COMPARE(commands(MAV_CMD_NAV_TAKEOFF).size(), 1);
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QCOMPARE(commands(MAV_CMD_COMPONENT_ARM_DISARM).size(), 0);
    QCOMPARE(commands(MAV_CMD_NAV_TAKEOFF).first().params[6], 498.3f);

    _connection->sim.clearCommandScripts();
    vehicle->guidedModeTakeoff(10.0);
    QTRY_COMPARE(commands(MAV_CMD_COMPONENT_ARM_DISARM).size(), 1);
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QCOMPARE(commands(MAV_CMD_COMPONENT_ARM_DISARM).size(), 1);
    QCOMPARE(commands(MAV_CMD_COMPONENT_ARM_DISARM).first().params[0], 1.0f);

    // Disarm again for the cases that follow.
    vehicle->setArmed(false, false);
    QTRY_VERIFY(!vehicle->armed());
}

void PX4FirmwarePluginTest::takeoffWithoutPosition()
{
    _connection->vehicle->altitudeAMSL()->setRawValue(std::numeric_limits<double>::quiet_NaN());
    _connection->vehicle->guidedModeTakeoff(10.0);
    QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
    QCOMPARE(commands(MAV_CMD_NAV_TAKEOFF).size(), 0);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Unable to takeoff, vehicle position not known.")});
}

void PX4FirmwarePluginTest::pausedAltitudeChange_data()
{
    QTest::addColumn<bool>("pauseAccepted");
    QTest::newRow("pause accepted") << true;
    QTest::newRow("pause refused") << false;
}

void PX4FirmwarePluginTest::pausedAltitudeChange()
{
    QFETCH(bool, pauseAccepted);
    Vehicle *vehicle = _connection->vehicle;
    QGeoCoordinate home(47.0, 8.0, 100.0);
    vehicle->_setHomePosition(home);
    vehicle->altitudeRelative()->setRawValue(20.0);
    if (!pauseAccepted) {
        SimulatedVehicle::CommandScript refuse;
        refuse.result = MAV_RESULT_DENIED;
        _connection->sim.setCommandScript(MAV_CMD_DO_REPOSITION, refuse);
    }

    vehicle->guidedModeChangeAltitude(5.0, true);
    QTRY_VERIFY(!commands(MAV_CMD_DO_REPOSITION).isEmpty());
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QVERIFY(sendMarker(vehicle, _connection->sim));
    const auto repositions = commands(MAV_CMD_DO_REPOSITION);
    QVERIFY(std::isnan(repositions.first().params[6]));
    if (pauseAccepted) {
        QCOMPARE(repositions.size(), 2);
        QCOMPARE(repositions.at(1).params[6], 125.0f);
        QVERIFY(app()->messages.isEmpty());
    } else {
        QCOMPARE(repositions.size(), 1);
        QCOMPARE(app()->messages, QStringList{QStringLiteral("Unable to pause vehicle.")});
    }
}

void PX4FirmwarePluginTest::gotoPrecisionByCapability_data()
{
    QTest::addColumn<bool>("commandInt");
    QTest::newRow("COMMAND_INT") << true;
    QTest::newRow("COMMAND_LONG") << false;
}

void PX4FirmwarePluginTest::gotoPrecisionByCapability()
{
    QFETCH(bool, commandInt);
    Vehicle *vehicle = _connection->vehicle;
    const uint64_t before = vehicle->capabilityBits();
    vehicle->_setCapabilities(commandInt ? MAV_PROTOCOL_CAPABILITY_COMMAND_INT : 0);
    vehicle->altitudeAMSL()->setRawValue(150.0);
    const QGeoCoordinate target(47.1234567, 8.7654321);

    QVERIFY(plugin()->guidedModeGotoLocation(vehicle, target));
    QTRY_COMPARE(commands(MAV_CMD_DO_REPOSITION).size(), 1);
    const SimulatedVehicle::ReceivedCommand sent = commands(MAV_CMD_DO_REPOSITION).first();
    QCOMPARE(sent.commandInt, commandInt);
    if (commandInt) {
        // Full precision: within one unit of 1e-7 degrees.
        QVERIFY(std::abs(sent.x - 471234567) <= 1);
        QVERIFY(std::abs(sent.y - 87654321) <= 1);
    } else {
        QCOMPARE(sent.params[4], static_cast<float>(target.latitude()));
        QCOMPARE(sent.params[5], static_cast<float>(target.longitude()));
    }
    QCOMPARE(sent.params[6], 150.0f);
    vehicle->_setCapabilities(before);
}

void PX4FirmwarePluginTest::versionWarning_data()
{
    QTest::addColumn<uint>("version");
    QTest::addColumn<bool>("warns");
    QTest::newRow("1.4.0") << 0x01040000u << true;
    QTest::newRow("1.3.9") << 0x01030900u << true;
    QTest::newRow("unknown") << 0u << true;
    QTest::newRow("1.4.1") << 0x01040100u << false;
    QTest::newRow("2.0") << 0x02000000u << false;
}

void PX4FirmwarePluginTest::versionWarning()
{
    QFETCH(uint, version);
    QFETCH(bool, warns);
    Vehicle *vehicle = _connection->vehicle;
    auto *instanceData = qobject_cast<PX4FirmwarePluginInstanceData *>(vehicle->firmwarePluginInstanceData());
    QVERIFY(instanceData);
    instanceData->versionWarningShown = false;

    mavlink_autopilot_version_t payload{};
    payload.flight_sw_version = version;
    mavlink_message_t message;
    mavlink_msg_autopilot_version_encode(static_cast<uint8_t>(vehicle->id()), 1, &message, &payload);
    QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message));
    QVERIFY(plugin()->adjustIncomingMavlinkMessage(vehicle, &message)); // never twice
    QCOMPARE(app()->messages.size(), warns ? 1 : 0);
    if (warns) {
        QVERIFY(app()->messages.first().contains(QStringLiteral("Version 1.4.1 and above")));
    }
}

void PX4FirmwarePluginTest::hobbsMeter()
{
    QCOMPARE(plugin()->getHobbsMeter(_connection->vehicle), QStringLiteral("0001:02:03"));
}

void PX4FirmwarePluginTest::missionCommands()
{
    Fact *gate = SettingsManager::instance()->planViewSettings()->useConditionGate();
    gate->setRawValue(true);
    const QList<MAV_CMD> vtol = plugin()->supportedMissionCommands(ZVRMAVLink::VehicleClassVTOL);
    gate->setRawValue(false);
    QCOMPARE(vtol.size(), 32);
    QCOMPARE(vtol.mid(26), (QList<MAV_CMD>{MAV_CMD_DO_VTOL_TRANSITION, MAV_CMD_NAV_VTOL_TAKEOFF, MAV_CMD_NAV_VTOL_LAND,
                                           MAV_CMD_NAV_LAND, MAV_CMD_NAV_TAKEOFF, MAV_CMD_CONDITION_GATE}));
    QCOMPARE(plugin()->supportedMissionCommands(ZVRMAVLink::VehicleClassRoverBoat).size(), 26);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad VehicleClass_t")));
    QVERIFY(plugin()->missionCommandOverrides(static_cast<ZVRMAVLink::VehicleClass_t>(11)).isEmpty());
    // Every class's override file is compiled in and carries the catalogue's layout.
    for (auto vehicleClass : {ZVRMAVLink::VehicleClassGeneric, ZVRMAVLink::VehicleClassFixedWing,
                              ZVRMAVLink::VehicleClassMultiRotor, ZVRMAVLink::VehicleClassRoverBoat,
                              ZVRMAVLink::VehicleClassSub, ZVRMAVLink::VehicleClassVTOL}) {
        QFile file(plugin()->missionCommandOverrides(vehicleClass));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);
        QCOMPARE(root.value(QStringLiteral("mavCmdInfo")).toArray().size(),
                 vehicleClass == ZVRMAVLink::VehicleClassGeneric ? 4 : 0);
    }
}

ZVR_VEHICLE_TEST_MAIN(PX4FirmwarePluginTest)
#include "PX4FirmwarePluginTest.moc"
