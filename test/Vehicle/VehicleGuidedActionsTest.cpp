#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Fact.h"
#include "FirmwarePlugin.h"
#include "FlyViewSettings.h"
#include "PositionHandler.h"
#include "TestFirmwarePlugin.h"
#include "UnitsSettings.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>

using namespace ConnectedSimulatedVehicle;

namespace {

const QGeoCoordinate kTarget(47.4, 8.55, 500.0);
constexpr double kNaNAltitude = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The guided actions: what a vehicle refuses, what it hands to its firmware plugin, and the
// commands it builds itself.
class VehicleGuidedActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void refusedWithoutCapability_data();
    void refusedWithoutCapability();
    void delegatedToPlugin_data();
    void delegatedToPlugin();
    void gotoDistanceLimit_data();
    void gotoDistanceLimit();
    void gotoWithoutPositionIsSilent();
    void regionOfInterest_data();
    void regionOfInterest();
    void orbitAndStopRoi_data();
    void orbitAndStopRoi();
    void currentMissionSequence_data();
    void currentMissionSequence();
    void currentMissionSequenceFallback();
    void estimatorOriginFallback();

private:
    Vehicle *vehicleOf(MAV_AUTOPILOT autopilot);

    std::unique_ptr<Connection> _connection;
    MAV_AUTOPILOT _autopilot = MAV_AUTOPILOT_INVALID;
};

Vehicle *VehicleGuidedActionsTest::vehicleOf(MAV_AUTOPILOT autopilot)
{
    if (_connection && _autopilot == autopilot) {
        return _connection->settle() ? _connection->vehicle : nullptr;
    }
    _connection.reset();
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(autopilot);
    if (!_connection->connect()) {
        _connection.reset();
        return nullptr;
    }
    _autopilot = autopilot;
    // The position the go-to distance is measured from.
    if (!TestWait::until([this] { return _connection->vehicle->coordinate().isValid(); })) {
        return nullptr;
    }
    return _connection->vehicle;
}

void VehicleGuidedActionsTest::initTestCase()
{
    TestFirmwarePlugin::instance();
    QVERIFY(initServices());
}

void VehicleGuidedActionsTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleGuidedActionsTest::init()
{
    TestFirmwarePlugin::instance()->reset();
    SettingsManager::instance()->flyViewSettings()->maxGoToLocationDistance()->setRawValue(1000.0);
    SettingsManager::instance()->unitsSettings()->horizontalDistanceUnits()->setRawValue(
        UnitsSettings::HorizontalDistanceUnitsMeters);
}

void VehicleGuidedActionsTest::refusedWithoutCapability_data()
{
    QTest::addColumn<VehicleOperation>("operation");
    QTest::addColumn<QString>("message");

    const QString guided = FirmwarePlugin::guidedModeNotSupportedText();
    QTest::newRow("rtl") << VehicleOperation([](Vehicle *v) { v->guidedModeRTL(false); }) << guided;
    QTest::newRow("land") << VehicleOperation([](Vehicle *v) { v->guidedModeLand(); }) << guided;
    QTest::newRow("takeoff") << VehicleOperation([](Vehicle *v) { v->guidedModeTakeoff(10); }) << guided;
    QTest::newRow("goto") << VehicleOperation([](Vehicle *v) { QVERIFY(!v->guidedModeGotoLocation(kTarget)); })
                          << guided;
    QTest::newRow("altitude") << VehicleOperation([](Vehicle *v) { v->guidedModeChangeAltitude(5, false); }) << guided;
    QTest::newRow("groundspeed") << VehicleOperation([](Vehicle *v) { v->guidedModeChangeGroundSpeedMetersSecond(5); })
                                 << guided;
    QTest::newRow("airspeed")
        << VehicleOperation([](Vehicle *v) { v->guidedModeChangeEquivalentAirspeedMetersSecond(15); }) << guided;
    QTest::newRow("heading") << VehicleOperation([](Vehicle *v) { v->guidedModeChangeHeading(kTarget); })
                             << "Change Heading not supported by Vehicle.";
    QTest::newRow("pause") << VehicleOperation([](Vehicle *v) { v->pauseVehicle(); })
                           << "Pause not supported by vehicle.";
    QTest::newRow("orbit") << VehicleOperation([](Vehicle *v) { v->guidedModeOrbit(kTarget, 50, 500); })
                           << "Orbit mode not supported by Vehicle.";
    QTest::newRow("roi") << VehicleOperation([](Vehicle *v) { v->guidedModeROI(kTarget); })
                         << "ROI mode not supported by Vehicle.";
    QTest::newRow("stop roi") << VehicleOperation([](Vehicle *v) { v->stopGuidedModeROI(); })
                              << "ROI mode not supported by Vehicle.";
    QTest::newRow("roi at no place") << VehicleOperation([](Vehicle *v) { v->guidedModeROI(QGeoCoordinate()); })
                                     << QString();
}

// A generic vehicle: its plugin has no capabilities.
void VehicleGuidedActionsTest::refusedWithoutCapability()
{
    QFETCH(VehicleOperation, operation);
    QFETCH(QString, message);

    Vehicle *vehicle = vehicleOf(MAV_AUTOPILOT_GENERIC);
    QVERIFY(vehicle);
    QSignalSpy roi(vehicle, &Vehicle::roiCoordChanged);

    operation(vehicle);

    QCOMPARE(app()->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(sendMarker(vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commands().count(), 1);
    QCOMPARE(roi.count(), 0);
}

void VehicleGuidedActionsTest::delegatedToPlugin_data()
{
    QTest::addColumn<int>("capability");
    QTest::addColumn<VehicleOperation>("operation");
    QTest::addColumn<QString>("call");

    const int guided = FirmwarePlugin::GuidedModeCapability;
    QTest::newRow("rtl") << guided << VehicleOperation([](Vehicle *v) { v->guidedModeRTL(true); }) << "rtl 1";
    QTest::newRow("land") << guided << VehicleOperation([](Vehicle *v) { v->guidedModeLand(); }) << "land";
    QTest::newRow("takeoff") << guided << VehicleOperation([](Vehicle *v) { v->guidedModeTakeoff(12.5); })
                             << "takeoff 12.5";
    QTest::newRow("altitude") << guided << VehicleOperation([](Vehicle *v) { v->guidedModeChangeAltitude(-3, true); })
                              << "altitude -3 1";
    QTest::newRow("groundspeed") << guided
                                 << VehicleOperation([](Vehicle *v) { v->guidedModeChangeGroundSpeedMetersSecond(4); })
                                 << "groundspeed 4";
    QTest::newRow("airspeed")
        << guided << VehicleOperation([](Vehicle *v) { v->guidedModeChangeEquivalentAirspeedMetersSecond(18); })
        << "airspeed 18";
    QTest::newRow("heading") << int(FirmwarePlugin::ChangeHeadingCapability)
                             << VehicleOperation([](Vehicle *v) { v->guidedModeChangeHeading(kTarget); })
                             << "heading 47.4";
    QTest::newRow("pause") << int(FirmwarePlugin::PauseVehicleCapability)
                           << VehicleOperation([](Vehicle *v) { v->pauseVehicle(); }) << "pause";
    QTest::newRow("goto, no radius") << guided
                                     << VehicleOperation([](Vehicle *v) { QVERIFY(v->guidedModeGotoLocation(kTarget)); })
                                     << "goto 47.400000 0";
}

void VehicleGuidedActionsTest::delegatedToPlugin()
{
    QFETCH(int, capability);
    QFETCH(VehicleOperation, operation);
    QFETCH(QString, call);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->capabilities = capability;

    operation(vehicle);

    QCOMPARE(TestFirmwarePlugin::instance()->calls, QStringList{call});
    QVERIFY(app()->messages.isEmpty());
}

void VehicleGuidedActionsTest::gotoDistanceLimit_data()
{
    QTest::addColumn<double>("beyond");
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("message");

    const int metres = UnitsSettings::HorizontalDistanceUnitsMeters;
    const int feet = UnitsSettings::HorizontalDistanceUnitsFeet;
    // A maximum of 0 stands for "the distance measured to the target".
    QTest::newRow("exactly at the maximum") << 0.0 << metres << 0.0 << QString();
    QTest::newRow("a metre beyond") << 1.0 << metres << 1000.4 << "New location is too far. Must be less than 1000 m.";
    QTest::newRow("in feet, rounded") << 1.0 << feet << 1000.0
                                      << "New location is too far. Must be less than 3281 ft.";
    QTest::newRow("half rounds away from zero") << 1.0 << metres << 1.5
                                                << "New location is too far. Must be less than 2 m.";
}

void VehicleGuidedActionsTest::gotoDistanceLimit()
{
    QFETCH(double, beyond);
    QFETCH(int, units);
    QFETCH(double, maximum);
    QFETCH(QString, message);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->capabilities = FirmwarePlugin::GuidedModeCapability;
    SettingsManager::instance()->unitsSettings()->horizontalDistanceUnits()->setRawValue(units);
    const QGeoCoordinate position = vehicle->coordinate();
    QGeoCoordinate target = position.atDistanceAndAzimuth(maximum > 0 ? maximum + beyond : 300.0, 45.0);
    // The vehicle's own measure of the distance, so "exactly" holds to the last bit.
    const double limit = maximum > 0 ? maximum : position.distanceTo(target);
    SettingsManager::instance()->flyViewSettings()->maxGoToLocationDistance()->setRawValue(limit);

    const bool accepted = vehicle->guidedModeGotoLocation(target, 25.0);

    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(app()->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(TestFirmwarePlugin::instance()->calls.count(), message.isEmpty() ? 1 : 0);
}

void VehicleGuidedActionsTest::gotoWithoutPositionIsSilent()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->capabilities = FirmwarePlugin::GuidedModeCapability;

    QVERIFY(!vehicle->guidedModeGotoLocation(QGeoCoordinate()));
    _connection->sim.setTelemetryEnabled(false);
    // The marker's answer follows whatever telemetry was still on its way.
    QVERIFY(sendMarker(vehicle, _connection->sim));
    vehicle->positionHandler()->setCoordinate(QGeoCoordinate(), false);
    QVERIFY(!vehicle->guidedModeGotoLocation(kTarget));

    QVERIFY(app()->messages.isEmpty());
    QVERIFY(TestFirmwarePlugin::instance()->calls.isEmpty());
    _connection.reset();
}

void VehicleGuidedActionsTest::regionOfInterest_data()
{
    QTest::addColumn<double>("altitude");
    QTest::addColumn<bool>("sent");

    QTest::newRow("relative altitude") << 30.0 << true;
    QTest::newRow("unknown altitude goes on") << kNaNAltitude << true;
    QTest::newRow("90000 m") << 90000.0 << false;
    QTest::newRow("-83000 m") << -83000.0 << false;
}

void VehicleGuidedActionsTest::regionOfInterest()
{
    QFETCH(double, altitude);
    QFETCH(bool, sent);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->capabilities = FirmwarePlugin::ROIModeCapability;
    QSignalSpy roi(vehicle, &Vehicle::roiCoordChanged);
    const QGeoCoordinate point(47.39, 8.54, altitude);

    vehicle->guidedModeROI(point);

    QVERIFY(sendMarker(vehicle, _connection->sim));
    QCOMPARE(_connection->sim.commandCount(MAV_CMD_DO_SET_ROI_LOCATION), sent ? 1 : 0);
    QCOMPARE(roi.count(), sent ? 1 : 0);
    if (sent) {
        const SimulatedVehicle::ReceivedCommand command = _connection->sim.commands().constFirst();
        QCOMPARE(int(command.frame), int(MAV_FRAME_GLOBAL_RELATIVE_ALT));
        QCOMPARE(roi.first().first().value<QGeoCoordinate>(), point);
    }
    QVERIFY(app()->messages.isEmpty());
}

void VehicleGuidedActionsTest::orbitAndStopRoi_data()
{
    QTest::addColumn<bool>("commandInt");
    QTest::newRow("COMMAND_INT") << true;
    QTest::newRow("COMMAND_LONG") << false;
}

void VehicleGuidedActionsTest::orbitAndStopRoi()
{
    QFETCH(bool, commandInt);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->capabilities =
        FirmwarePlugin::OrbitModeCapability | FirmwarePlugin::ROIModeCapability;
    const uint64_t bits = vehicle->capabilityBits();
    vehicle->_setCapabilities(commandInt ? (bits | MAV_PROTOCOL_CAPABILITY_COMMAND_INT)
                                         : (bits & ~uint64_t(MAV_PROTOCOL_CAPABILITY_COMMAND_INT)));
    const QGeoCoordinate centre(47.123456789, 8.987654321);

    vehicle->guidedModeOrbit(centre, 75.0, 610.0);
    vehicle->stopGuidedModeROI();

    SimulatedVehicle &sim = _connection->sim;
    QTRY_COMPARE(sim.commands().count(), 2);
    const SimulatedVehicle::ReceivedCommand orbit = sim.commands().at(0);
    QCOMPARE(orbit.command, uint16_t(MAV_CMD_DO_ORBIT));
    QCOMPARE(orbit.commandInt, commandInt);
    QCOMPARE(int(orbit.frame), int(MAV_FRAME_GLOBAL));
    QCOMPARE(orbit.params[0], 75.0f);
    QVERIFY(std::isnan(orbit.params[1]));
    QCOMPARE(orbit.params[2], 5.0f);
    QVERIFY(std::isnan(orbit.params[3]));
    QCOMPARE(orbit.params[6], 610.0f);
    if (commandInt) {
        // Full precision: a float would be off by metres here.
        QCOMPARE(orbit.x, int32_t(471234567));
        QCOMPARE(orbit.y, int32_t(89876543));
    } else {
        QCOMPARE(orbit.params[4], static_cast<float>(centre.latitude()));
        QCOMPARE(orbit.params[5], static_cast<float>(centre.longitude()));
    }

    const SimulatedVehicle::ReceivedCommand stop = sim.commands().at(1);
    QCOMPARE(stop.command, uint16_t(MAV_CMD_DO_SET_ROI_NONE));
    QCOMPARE(stop.commandInt, commandInt);
    for (int i = 0; i < 4; i++) {
        QVERIFY(std::isnan(stop.params[i]));
    }
    QVERIFY(std::isnan(stop.params[6]));
    vehicle->_setCapabilities(bits);
}

void VehicleGuidedActionsTest::currentMissionSequence_data()
{
    QTest::addColumn<bool>("homeItem");
    QTest::addColumn<float>("sent");
    QTest::newRow("missions carry home") << true << 3.0f;
    QTest::newRow("missions without home") << false << 2.0f;
}

void VehicleGuidedActionsTest::currentMissionSequence()
{
    QFETCH(bool, homeItem);
    QFETCH(float, sent);

    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->homeItem = homeItem;

    vehicle->setCurrentMissionSequence(3);

    QTRY_COMPARE(_connection->sim.commandCount(MAV_CMD_DO_SET_MISSION_CURRENT), 1);
    const SimulatedVehicle::ReceivedCommand command = _connection->sim.commands().constFirst();
    QVERIFY(!command.commandInt);
    QCOMPARE(command.params[0], sent);
    QVERIFY(_connection->sim.missionSetCurrents().isEmpty());
}

// Once the vehicle answers UNSUPPORTED the message takes over, and later calls skip the command.
void VehicleGuidedActionsTest::currentMissionSequenceFallback()
{
    // What a vehicle learned about the command stays with it: start with a new one.
    _connection.reset();
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    TestFirmwarePlugin::instance()->homeItem = true;
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript unsupported;
    unsupported.result = MAV_RESULT_UNSUPPORTED;
    sim.setCommandScript(MAV_CMD_DO_SET_MISSION_CURRENT, unsupported);

    vehicle->setCurrentMissionSequence(4);
    QTRY_COMPARE(sim.missionSetCurrents().count(), 1);
    QCOMPARE(sim.missionSetCurrents().at(0).seq, uint16_t(4));
    QCOMPARE(int(sim.missionSetCurrents().at(0).target_system), vehicle->id());
    QCOMPARE(int(sim.missionSetCurrents().at(0).target_component), vehicle->defaultComponentId());

    vehicle->setCurrentMissionSequence(65536 + 7);
    QTRY_COMPARE(sim.missionSetCurrents().count(), 2);
    QCOMPARE(sim.missionSetCurrents().at(1).seq, uint16_t(7));
    QCOMPARE(sim.commandCount(MAV_CMD_DO_SET_MISSION_CURRENT), 1);
}

void VehicleGuidedActionsTest::estimatorOriginFallback()
{
    Vehicle *vehicle = vehicleOf(TestFirmwarePlugin::kAutopilot);
    QVERIFY(vehicle);
    SimulatedVehicle &sim = _connection->sim;
    SimulatedVehicle::CommandScript unsupported;
    unsupported.result = MAV_RESULT_UNSUPPORTED;
    sim.setCommandScript(MAV_CMD_DO_SET_GLOBAL_ORIGIN, unsupported);
    const QGeoCoordinate origin(-33.123456789, 151.987654321, 12.3456);

    vehicle->setEstimatorOrigin(origin);

    QTRY_COMPARE(sim.gpsGlobalOrigins().count(), 1);
    const SimulatedVehicle::ReceivedCommand command = sim.commands().constFirst();
    QCOMPARE(command.command, uint16_t(MAV_CMD_DO_SET_GLOBAL_ORIGIN));
    QVERIFY(command.commandInt);
    QCOMPARE(int(command.frame), int(MAV_FRAME_GLOBAL));
    QCOMPARE(command.x, int32_t(-331234567));
    QCOMPARE(command.params[6], 12.3456f);

    const mavlink_set_gps_global_origin_t sent = sim.gpsGlobalOrigins().constFirst();
    QCOMPARE(sent.latitude, int32_t(-331234567));
    QCOMPARE(sent.longitude, int32_t(1519876543));
    QCOMPARE(sent.altitude, int32_t(12345));
    QCOMPARE(int(sent.target_system), vehicle->id());
    QCOMPARE(sent.time_usec, uint64_t(0));
    // Sent with errors not shown.
    QVERIFY(app()->messages.isEmpty());
}

ZVR_VEHICLE_TEST_MAIN(VehicleGuidedActionsTest)
#include "VehicleGuidedActionsTest.moc"
