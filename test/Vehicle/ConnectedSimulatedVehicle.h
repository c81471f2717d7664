#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "AppMessages.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimulatedVehicle.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "UDPConfiguration.h"
#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "VehicleTestSupport.h"
#include "ZvrTestMain.h"

#include <QtCore/QTemporaryDir>

// The ground station's real link manager, receiver and vehicle, talking over loopback UDP
// to a SimulatedVehicle, for the tests of the vehicle's protocols.
namespace ConnectedSimulatedVehicle {

constexpr int kWaitMs = 30000;

// An application object that keeps what would be shown to the user.
class RecordingApplication : public QCoreApplication, public AppMessages::Receiver
{
    Q_OBJECT

public:
    RecordingApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}

    QStringList messages;
    QStringList rebootMessages;
    QStringList missingParameters; // "component:name"
    QStringList criticalMessages;
    QHash<quint8, QImage> vehicleImages;

public slots:
    void showAppMessage(const QString &message, const QString &title = QString()) override
    {
        Q_UNUSED(title);
        messages.append(message);
    }
    void showRebootVehicleMessage(const QString &message, const QString &title = QString()) override
    {
        Q_UNUSED(title);
        rebootMessages.append(message);
    }
    void reportMissingParameter(int componentId, const QString &name) override
    {
        missingParameters.append(QStringLiteral("%1:%2").arg(componentId).arg(name));
    }
    void showCriticalVehicleMessage(const QString &message) override { criticalMessages.append(message); }
    void storeVehicleImage(quint8 vehicleId, const QImage &image) override { vehicleImages.insert(vehicleId, image); }
};

inline RecordingApplication *app()
{
    return qobject_cast<RecordingApplication *>(QCoreApplication::instance());
}

// Once per test process: settings in a temporary folder and the services the vehicle relies on.
inline bool initServices()
{
    static QTemporaryDir settingsDir;
    static bool done = false;
    if (!done) {
        if (!VehicleTestSupport::initEnvironment(settingsDir)) {
            return false;
        }
        SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
        MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());
        done = true;
    }
    return true;
}

// A marker command behind what a case sent: once it is answered, anything sent before has
// arrived. Waiting for the answer keeps the next marker from being refused as a duplicate.
inline bool sendMarker(Vehicle *vehicle, SimulatedVehicle &sim)
{
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    const int before = sim.commandCount(MAV_CMD_USER_2);
    vehicle->sendCommand(vehicle->defaultComponentId(), MAV_CMD_USER_2, false);
    const auto answered = [&results] {
        return std::any_of(results.cbegin(), results.cend(),
                           [](const QList<QVariant> &result) { return result.at(2).toInt() == MAV_CMD_USER_2; });
    };
    return TestWait::until([&] { return sim.commandCount(MAV_CMD_USER_2) == before + 1 && answered(); });
}

// One simulated vehicle on one UDP link; ready once the vehicle's initial connect
// sequence has completed.
class Connection
{
public:
    Connection()
    {
        sim.setHeartbeatInterval(200);
        // Without parameters the vehicle would never finish connecting.
        sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f}, {QStringLiteral("COM_ARM_WO_GPS"), 1.0f}});
    }
    ~Connection() { disconnect(); }

    // False (with a warning saying why) when the vehicle did not come up.
    bool connect()
    {
        if (!initServices()) {
            qWarning() << "test environment could not be set up";
            return false;
        }
        QSignalSpy added(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded);
        QObject context;
        QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context,
                         [this](Vehicle *added) {
                             if (prepareVehicle) {
                                 prepareVehicle(added);
                             }
                         });
        quint16 port = 0;
        _link = VehicleTestSupport::connectUdpLink(QStringLiteral("Simulated vehicle"), &port);
        if (!_link) {
            qWarning() << "link did not connect";
            return false;
        }
        if (!sim.start(port)) {
            qWarning() << "simulated vehicle could not bind";
            return false;
        }
        if (added.isEmpty() && !added.wait(kWaitMs)) {
            qWarning() << "no vehicle appeared";
            return false;
        }
        vehicle = added.first().first().value<Vehicle *>();
        if (!vehicle) {
            return false;
        }
        // Camera discovery asks the autopilot component for CAMERA_INFORMATION every few
        // seconds; tests of other protocols count the commands and requests they cause.
        if (!cameraDiscovery && vehicle->cameraManager()) {
            vehicle->messageRouter()->unsubscribe(vehicle->cameraManager());
        }
        // Gimbal discovery likewise asks every component that heartbeats for GIMBAL_MANAGER_INFORMATION.
        if (!gimbalDiscovery && vehicle->gimbalController()) {
            vehicle->messageRouter()->unsubscribe(vehicle->gimbalController());
        }
        // The sequence starts from the event loop, so "not running" may only mean "not started yet".
        QSignalSpy complete(vehicle, &Vehicle::initialConnectComplete);
        if (!complete.wait(kWaitMs) && complete.isEmpty()) {
            qWarning() << "initial connect did not complete";
            return false;
        }
        // A first vehicle is made active a moment after it appears, and pages reach it so.
        if (!TestWait::until([] { return MultiVehicleManager::instance()->activeVehicle() != nullptr; })) {
            qWarning() << "no vehicle became active";
            return false;
        }
        // Once a marker sent now is answered, what the connect sequence sent before it has
        // arrived; then start from a clean slate.
        if (!sendMarker(vehicle, sim)) {
            qWarning() << "the vehicle did not answer a marker command after connecting";
            return false;
        }
        sim.clearReceived();
        if (app()) {
            app()->messages.clear();
            app()->criticalMessages.clear();
        }
        return true;
    }

    // Lets the last case's commands be answered before the next case sends its own, then
    // starts from a clean slate. False when the vehicle no longer answers.
    bool settle()
    {
        sim.clearCommandScripts();
        if (!vehicle || !sendMarker(vehicle, sim)) {
            return false;
        }
        sim.clearReceived();
        if (app()) {
            app()->messages.clear();
        }
        return true;
    }

    void disconnect()
    {
        sim.stop();
        _link.reset();
        vehicle = nullptr;
        (void) VehicleTestSupport::disconnectAllAndWait();
    }

    SimulatedVehicle sim;
    // Guarded: a case that fails midway may leave a vehicle that is deleted later.
    QPointer<Vehicle> vehicle;
    // Set before connect() to let the vehicle's camera manager discover cameras.
    bool cameraDiscovery = false;
    // Set before connect() to let the vehicle's gimbal controller discover gimbals.
    bool gimbalDiscovery = false;
    // Set before connect(): given the vehicle as it is made, before any of its protocols ran
    // (where tests shorten their timings).
    std::function<void(Vehicle *)> prepareVehicle;

private:
    SharedLinkInterfacePtr _link;
};

// A simulated ArduPilot vehicle of the type at the version (AUTOPILOT_VERSION's
// flight_sw_version), connected; `prepare` may change the simulator before it connects.
// Null when the vehicle did not come up.
inline std::unique_ptr<Connection> connectArduPilot(MAV_TYPE type, uint32_t version,
                                                    const QList<SimulatedVehicle::Parameter> &parameters,
                                                    uint8_t systemId = 1,
                                                    const std::function<void(SimulatedVehicle &)> &prepare = {})
{
    auto connection = std::make_unique<Connection>();
    connection->sim.setSystemId(systemId);
    connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    connection->sim.setVehicleType(type);
    connection->sim.setTelemetryEnabled(false);
    connection->sim.setArduPilotParamFloats(true);
    mavlink_autopilot_version_t autopilotVersion{};
    autopilotVersion.flight_sw_version = version;
    autopilotVersion.capabilities = MAV_PROTOCOL_CAPABILITY_MAVLINK2 | MAV_PROTOCOL_CAPABILITY_COMMAND_INT;
    connection->sim.setAutopilotVersion(autopilotVersion);
    connection->sim.setComponentParameters(1, parameters);
    if (prepare) {
        prepare(connection->sim);
    }
    if (!connection->connect()) {
        return nullptr;
    }
    return connection;
}

// Sets the simulator's parameters from a set of test/Vehicle/AutoPilotPlugins/params, less the names
// in `without`; false (with a warning saying why) when the file does not read.
inline bool loadParamSet(SimulatedVehicle &sim, const QString &paramSet, const QStringList &without = {})
{
    QString error;
    if (!sim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/") + paramSet), &error)) {
        qWarning() << error;
        return false;
    }
    QList<SimulatedVehicle::Parameter> kept;
    for (const SimulatedVehicle::Parameter &parameter : sim.componentParameters(sim.componentId())) {
        if (!without.contains(parameter.name)) {
            kept.append(parameter);
        }
    }
    sim.setComponentParameters(sim.componentId(), kept);
    return true;
}

// An ArduPilot vehicle of the type and version with the parameters of a set, connected.
inline std::unique_ptr<Connection> connectArduPilotWithParamSet(MAV_TYPE type, uint32_t version, const QString &paramSet,
                                                                const QStringList &without = {})
{
    return connectArduPilot(type, version, {}, 1, [&](SimulatedVehicle &sim) { loadParamSet(sim, paramSet, without); });
}

// The simulator's stored value of a component's parameter; invalid when it has none.
// The payloads of the messages of one id the simulated vehicle received, in order.
template<typename Payload, typename Decode>
QList<Payload> receivedPayloads(const SimulatedVehicle &sim, uint32_t messageId, Decode decode)
{
    QList<Payload> payloads;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == messageId) {
            Payload payload{};
            decode(&message, &payload);
            payloads.append(payload);
        }
    }
    return payloads;
}

inline QList<mavlink_manual_control_t> receivedManualControls(const SimulatedVehicle &sim)
{
    return receivedPayloads<mavlink_manual_control_t>(sim, MAVLINK_MSG_ID_MANUAL_CONTROL, mavlink_msg_manual_control_decode);
}

inline QList<mavlink_rc_channels_override_t> receivedOverrides(const SimulatedVehicle &sim)
{
    return receivedPayloads<mavlink_rc_channels_override_t>(sim, MAVLINK_MSG_ID_RC_CHANNELS_OVERRIDE,
                                                            mavlink_msg_rc_channels_override_decode);
}

inline QVariant simParameter(const SimulatedVehicle &sim, int componentId, const QString &name)
{
    for (const SimulatedVehicle::Parameter &parameter : sim.componentParameters(uint8_t(componentId))) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return {};
}

// Sets, adds or (with an invalid value) removes one of the simulator's own parameters.
inline void setSimParameter(SimulatedVehicle &sim, const QString &name, const QVariant &value,
                            MAV_PARAM_TYPE type = MAV_PARAM_TYPE_INT32)
{
    QList<SimulatedVehicle::Parameter> parameters = sim.componentParameters(sim.componentId());
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                                    [&name](const SimulatedVehicle::Parameter &p) { return p.name == name; }),
                     parameters.end());
    if (value.isValid()) {
        parameters.append({name, type, value});
    }
    sim.setComponentParameters(sim.componentId(), parameters);
}

// Names of the parameters the simulator was asked to set since its record was last cleared, in order.
inline QStringList paramSetNames(const SimulatedVehicle &sim)
{
    QStringList names;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_SET) {
            mavlink_param_set_t set;
            mavlink_msg_param_set_decode(&message, &set);
            names.append(QString::fromLatin1(set.param_id, int(qstrnlen(set.param_id, sizeof(set.param_id)))));
        }
    }
    return names;
}

} // namespace ConnectedSimulatedVehicle

// Something done to a connected vehicle, as a column of a test's data table.
using VehicleOperation = std::function<void(Vehicle *)>;
Q_DECLARE_METATYPE(VehicleOperation)

// Test main with the recording application object.
#define ZVR_VEHICLE_TEST_MAIN(TestClass)                                           \
    ZVR_TEST_MAIN_FUNCTION(TestClass)                                              \
    {                                                                              \
        ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);           \
        app.setApplicationName(QStringLiteral("ZelvaroTest"));                     \
        TestClass test;                                                            \
        return QTest::qExec(&test, argc, argv);                                    \
    }
