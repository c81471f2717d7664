#include "VehicleTestSupport.h"

#include "FirmwarePlugin.h"
#include "FirmwareUpgradeSettings.h"
#include "MavlinkSettings.h"
#include "ParameterDownloadTurns.h"
#include "ParameterManager.h"
#include "APMMavlinkStreamRateSettings.h"
#include "SimulatedVehicle.h"
#include "TestLink.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "InitialConnectStateMachine.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

using namespace VehicleTestSupport;

// Vehicles made, shared and removed by the real links and receiver, driven by
// simulated vehicles over loopback UDP.
class MultiVehicleManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void vehicleCreatedOnFirstHeartbeat_data();
    void vehicleCreatedOnFirstHeartbeat();
    void heartbeatsThatCreateNoVehicle_data();
    void heartbeatsThatCreateNoVehicle();
    void settingsWaitForAnAnswer();
    void twoVehiclesOnOneLink();
    void backAsAnotherFirmware();
    void oneVehicleOnTwoLinksRemovedWithLastLink();
    void removingAnotherVehicleKeepsActive();
    void removedVehicleHearsNothing();
    void foreignMessagesOnlyOnOwnLinks();
    void selection();
    void gcsHeartbeat();
    void streamRateChangeReachesActiveVehicle();
    void fleetTakesParameterTurns_data();
    void fleetTakesParameterTurns();
    void noiseHoldsNoParameterTurn();
    void fleetLoadsMoreAtOnceWhileTheLinkKeepsUp();
    // Last: it stops the heartbeat for the rest of the run.
    void heartbeatStopHoldsNoLink();

private:
    SimulatedVehicle *_newSim(quint16 gcsPort, uint8_t systemId, MAV_AUTOPILOT autopilot = MAV_AUTOPILOT_PX4);

    QTemporaryDir _settingsDir;
    QList<SimulatedVehicle *> _sims;
};

void MultiVehicleManagerTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void MultiVehicleManagerTest::cleanup()
{
    // Silenced first: a later test's link may get the same port.
    qDeleteAll(_sims);
    _sims.clear();
    QVERIFY(disconnectAllAndWait());
    SettingsManager::instance()->mavlinkSettings()->sendGCSHeartbeat()->setRawValue(true);
}

SimulatedVehicle *MultiVehicleManagerTest::_newSim(quint16 gcsPort, uint8_t systemId, MAV_AUTOPILOT autopilot)
{
    auto *sim = new SimulatedVehicle(this);
    _sims.append(sim);
    sim->setSystemId(systemId);
    sim->setAutopilot(autopilot);
    sim->setHeartbeatInterval(100);
    sim->setParameters({{QStringLiteral("SYSID_THISMAV"), float(systemId)}});
    if (!sim->start(gcsPort)) {
        return nullptr;
    }
    return sim;
}

void MultiVehicleManagerTest::vehicleCreatedOnFirstHeartbeat_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("heartbeatType");
    QTest::addColumn<int>("systemId");
    QTest::addColumn<int>("expectedType");

    QTest::newRow("PX4 quadrotor") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_QUADROTOR) << 1 << int(MAV_TYPE_QUADROTOR);
    QTest::newRow("ArduPilot plane") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_FIXED_WING) << 42
                                     << int(MAV_TYPE_FIXED_WING);
    QTest::newRow("ArduPilot generic is a quadrotor") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_GENERIC) << 3
                                                      << int(MAV_TYPE_QUADROTOR);
    QTest::newRow("generic firmware rover") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_GROUND_ROVER) << 200
                                            << int(MAV_TYPE_GROUND_ROVER);
}

void MultiVehicleManagerTest::vehicleCreatedOnFirstHeartbeat()
{
    QFETCH(int, autopilot);
    QFETCH(int, heartbeatType);
    QFETCH(int, systemId);
    QFETCH(int, expectedType);

    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    QSignalSpy activeChanged(manager, &MultiVehicleManager::activeVehicleChanged);

    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Sim link"), &port));
    SimulatedVehicle *sim = _newSim(port, static_cast<uint8_t>(systemId), static_cast<MAV_AUTOPILOT>(autopilot));
    QVERIFY(sim);
    sim->setVehicleType(static_cast<MAV_TYPE>(heartbeatType));

    QTRY_COMPARE(added.count(), 1);
    Vehicle *vehicle = added.first().first().value<Vehicle *>();
    QCOMPARE(vehicle->id(), systemId);
    QCOMPARE(vehicle->defaultComponentId(), 1);
    QCOMPARE(int(vehicle->firmwareType()), autopilot);
    QCOMPARE(int(vehicle->vehicleType()), expectedType);
    QVERIFY(vehicle->firmwarePlugin());
    QVERIFY(!vehicle->isOfflineEditingVehicle());
    QCOMPARE(manager->getVehicleById(systemId), vehicle);

    // The first vehicle becomes active after the second phase.
    QTRY_COMPARE(manager->activeVehicle(), vehicle);
    QVERIFY(manager->activeVehicleAvailable());
    QCOMPARE(activeChanged.count(), 1);

    // Many later heartbeats, no second vehicle.
    const uint heard = vehicle->messagesReceived();
    QTRY_VERIFY(vehicle->messagesReceived() > heard + 20);
    QCOMPARE(added.count(), 1);
    QCOMPARE(manager->vehicles()->count(), 1);
}

void MultiVehicleManagerTest::heartbeatsThatCreateNoVehicle_data()
{
    QTest::addColumn<int>("systemId");
    QTest::addColumn<int>("componentId");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("autopilot");

    const int px4 = MAV_AUTOPILOT_PX4;
    QTest::newRow("ground station") << 5 << 1 << int(MAV_TYPE_GCS) << px4;
    QTest::newRow("onboard controller") << 5 << 1 << int(MAV_TYPE_ONBOARD_CONTROLLER) << px4;
    QTest::newRow("gimbal") << 5 << 1 << int(MAV_TYPE_GIMBAL) << px4;
    QTest::newRow("ADS-B receiver") << 5 << 1 << int(MAV_TYPE_ADSB) << px4;
    QTest::newRow("component 2") << 5 << 2 << int(MAV_TYPE_QUADROTOR) << px4;
    QTest::newRow("camera component") << 5 << int(MAV_COMP_ID_CAMERA) << int(MAV_TYPE_CAMERA) << px4;
    QTest::newRow("system id 0") << 0 << 1 << int(MAV_TYPE_QUADROTOR) << px4;
    // Noise on the port that frames a heartbeat: no firmware or vehicle has these types.
    QTest::newRow("firmware type 92") << 5 << 1 << int(MAV_TYPE_QUADROTOR) << 92;
    QTest::newRow("vehicle type 200") << 5 << 1 << 200 << px4;
}

void MultiVehicleManagerTest::heartbeatsThatCreateNoVehicle()
{
    QFETCH(int, systemId);
    QFETCH(int, componentId);
    QFETCH(int, type);
    QFETCH(int, autopilot);

    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    QSignalSpy firmwareSetting(SettingsManager::instance()->firmwareUpgradeSettings()->defaultFirmwareType(),
                               &Fact::rawValueChanged);

    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Sim link"), &port));
    SimulatedVehicle *sim = _newSim(port, 99);
    QVERIFY(sim);
    sim->setHeartbeatsEnabled(false);
    for (int i = 0; i < 5; ++i) {
        sim->sendHeartbeatAs(static_cast<uint8_t>(systemId), static_cast<uint8_t>(componentId),
                             static_cast<MAV_TYPE>(type), static_cast<MAV_AUTOPILOT>(autopilot));
    }
    // A real vehicle's heartbeat after them: once it is handled, so were they.
    sim->sendHeartbeat();
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(manager->vehicles()->count(), 1);
    QCOMPARE(vehicleAt(0)->id(), 99);
    // Only the real vehicle's firmware reached the settings.
    for (const QList<QVariant> &value : std::as_const(firmwareSetting)) {
        QCOMPARE(value.first().toInt(), int(MAV_AUTOPILOT_PX4));
    }
}

// A vehicle heard only as heartbeats and telemetry, as noise on a link makes them, leaves
// the firmware-upgrade default as the user had it; its first parameter writes it.
void MultiVehicleManagerTest::settingsWaitForAnAnswer()
{
    Fact *firmware = SettingsManager::instance()->firmwareUpgradeSettings()->defaultFirmwareType();
    firmware->setRawValue(int(MAV_AUTOPILOT_ARDUPILOTMEGA));
    QSignalSpy written(firmware, &Fact::rawValueChanged);
    MultiVehicleManager *manager = MultiVehicleManager::instance();

    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Noise link"), &port));
    SimulatedVehicle *sim = _newSim(port, 77, MAV_AUTOPILOT_GENERIC);
    QVERIFY(sim);
    sim->setAnswering(false);
    QTRY_VERIFY(manager->activeVehicle() && manager->activeVehicle()->id() == 77);
    Vehicle *vehicle = manager->activeVehicle();
    // Asked, not answered, and heard for a while after.
    QTRY_VERIFY(sim->commandCount(MAV_CMD_REQUEST_MESSAGE) > 0);
    const uint heard = vehicle->messagesReceived();
    QTRY_VERIFY(vehicle->messagesReceived() > heard + 10);
    QVERIFY(vehicle->vehicleLinkManager()->hasHeardBeyondHeartbeat());
    QCOMPARE(written.count(), 0);
    QCOMPARE(firmware->rawValue().toInt(), int(MAV_AUTOPILOT_ARDUPILOTMEGA));

    mavlink_param_value_t parameter{};
    qstrncpy(parameter.param_id, "SYSID_THISMAV", sizeof(parameter.param_id));
    parameter.param_value = 77;
    parameter.param_type = MAV_PARAM_TYPE_REAL32;
    parameter.param_count = 1;
    sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, parameter);
    QTRY_COMPARE(firmware->rawValue().toInt(), int(MAV_AUTOPILOT_GENERIC));
    QCOMPARE(written.count(), 1);
}

void MultiVehicleManagerTest::twoVehiclesOnOneLink()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);

    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Shared link"), &port);
    QVERIFY(link);
    QVERIFY(_newSim(port, 1, MAV_AUTOPILOT_PX4));
    QTRY_COMPARE(added.count(), 1);
    QVERIFY(_newSim(port, 2, MAV_AUTOPILOT_ARDUPILOTMEGA));
    QTRY_COMPARE(added.count(), 2);

    Vehicle *first = manager->getVehicleById(1);
    Vehicle *second = manager->getVehicleById(2);
    QVERIFY(first && second);
    QCOMPARE(first->firmwareType(), MAV_AUTOPILOT_PX4);
    QCOMPARE(second->firmwareType(), MAV_AUTOPILOT_ARDUPILOTMEGA);
    QVERIFY(first->vehicleLinkManager()->containsLink(link.get()));
    QVERIFY(second->vehicleLinkManager()->containsLink(link.get()));

    // The second vehicle does not take over.
    QTRY_COMPARE(manager->activeVehicle(), first);
    // Past the phases in which a new vehicle would be made active.
    QTest::qWait(3 * MultiVehicleManager::kPhaseDelayMs);
    QCOMPARE(manager->activeVehicle(), first);

    // One link going ends both.
    QSignalSpy removed(manager, &MultiVehicleManager::vehicleRemoved);
    link->disconnect();
    QTRY_COMPARE(removed.count(), 2);
    QTRY_VERIFY(!manager->activeVehicle());
    QVERIFY(!manager->activeVehicleAvailable());
}

// A vehicle that goes silent and comes back as another firmware is made anew, with that
// firmware's plugin, on the link it was on; a stray heartbeat beside its own changes nothing.
void MultiVehicleManagerTest::backAsAnotherFirmware()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    QSignalSpy removed(manager, &MultiVehicleManager::vehicleRemoved);

    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Reflash link"), &port);
    QVERIFY(link);
    SimulatedVehicle *sim = _newSim(port, 8, MAV_AUTOPILOT_PX4);
    QVERIFY(sim);
    QTRY_COMPARE(added.count(), 1);
    QPointer<Vehicle> px4 = added.first().first().value<Vehicle *>();
    const Vehicle *px4Address = px4.data();
    const FirmwarePlugin *px4Plugin = px4->firmwarePlugin();
    QVERIFY(px4->px4Firmware());
    px4->vehicleLinkManager()->setTimings({std::chrono::milliseconds(50), std::chrono::milliseconds(500)});

    sim->sendHeartbeatAs(8, MAV_COMP_ID_AUTOPILOT1, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_ARDUPILOTMEGA);
    const uint heard = px4->messagesReceived();
    QTRY_VERIFY(px4->messagesReceived() > heard + 5);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(manager->getVehicleById(8), px4.data());

    sim->setHeartbeatsEnabled(false);
    sim->setTelemetryEnabled(false);
    QTRY_VERIFY(px4->vehicleLinkManager()->communicationLost());
    sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    sim->setTelemetryEnabled(true);
    sim->setHeartbeatsEnabled(true);

    QTRY_COMPARE(added.count(), 2);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().value<Vehicle *>(), px4Address);
    Vehicle *arduPilot = added.last().first().value<Vehicle *>();
    QVERIFY(arduPilot->apmFirmware());
    QVERIFY(arduPilot->firmwarePlugin() != px4Plugin);
    QCOMPARE(manager->getVehicleById(8), arduPilot);
    QCOMPARE(manager->vehicles()->count(), 1);
    QVERIFY(link->isConnected());
    QVERIFY(arduPilot->vehicleLinkManager()->containsLink(link.get()));
    QTRY_COMPARE(manager->activeVehicle(), arduPilot);
    QTRY_VERIFY(!px4);
    // The new vehicle connects as ArduPilot: its modes are ArduPilot's.
    QTRY_VERIFY(arduPilot->isInitialConnectComplete());
    QVERIFY(arduPilot->flightModes().contains(QStringLiteral("Stabilize")));
}

void MultiVehicleManagerTest::oneVehicleOnTwoLinksRemovedWithLastLink()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    QSignalSpy removed(manager, &MultiVehicleManager::vehicleRemoved);

    quint16 port1 = 0;
    quint16 port2 = 0;
    const SharedLinkInterfacePtr link1 = connectUdpLink(QStringLiteral("Radio"), &port1);
    const SharedLinkInterfacePtr link2 = connectUdpLink(QStringLiteral("WiFi"), &port2);
    QVERIFY(link1 && link2);
    SimulatedVehicle *sim = _newSim(port1, 7);
    QVERIFY(sim);
    sim->addGcsPort(port2);

    QTRY_COMPARE(added.count(), 1);
    QPointer<Vehicle> vehicle = added.first().first().value<Vehicle *>();
    QTRY_COMPARE(vehicle->vehicleLinkManager()->links().count(), 2);
    QTRY_COMPARE(manager->activeVehicle(), vehicle.data());
    QCOMPARE(added.count(), 1);
    // Either link may have carried the first heartbeat; that one is primary.
    const SharedLinkInterfacePtr primary = vehicle->vehicleLinkManager()->primaryLink();
    QVERIFY(primary == link1 || primary == link2);
    const SharedLinkInterfacePtr secondary = primary == link1 ? link2 : link1;

    // Losing the primary link keeps the vehicle, now on the other link.
    QSignalSpy allLinksRemoved(vehicle->vehicleLinkManager(), &VehicleLinkManager::allLinksRemoved);
    primary->disconnect();
    QTRY_COMPARE(vehicle->vehicleLinkManager()->links().count(), 1);
    QCOMPARE(vehicle->vehicleLinkManager()->primaryLink(), secondary);
    QCOMPARE(allLinksRemoved.count(), 0);
    QCOMPARE(removed.count(), 0);

    // The last link going removes it in two phases, then deletes it.
    QSignalSpy activeChanged(manager, &MultiVehicleManager::activeVehicleChanged);
    bool phaseOneAsExpected = false;
    QObject context; // ends the connection with the test
    connect(manager, &MultiVehicleManager::vehicleRemoved, &context, [&](Vehicle *removedVehicle) {
        // Out of the lists and unavailable, but still the active pointer and alive.
        phaseOneAsExpected = removedVehicle == vehicle && manager->vehicles()->count() == 0
                             && !manager->activeVehicleAvailable() && manager->activeVehicle() == vehicle;
    });
    secondary->disconnect();
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(phaseOneAsExpected);
    QCOMPARE(allLinksRemoved.count(), 1);
    QTRY_COMPARE(activeChanged.count(), 1);
    QVERIFY(!manager->activeVehicle());
    QTRY_VERIFY(!vehicle);
}

void MultiVehicleManagerTest::removingAnotherVehicleKeepsActive()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);

    quint16 port1 = 0;
    quint16 port2 = 0;
    const SharedLinkInterfacePtr link1 = connectUdpLink(QStringLiteral("Link one"), &port1);
    const SharedLinkInterfacePtr link2 = connectUdpLink(QStringLiteral("Link two"), &port2);
    QVERIFY(link1 && link2);
    QVERIFY(_newSim(port1, 1));
    QTRY_COMPARE(added.count(), 1);
    QVERIFY(_newSim(port2, 2));
    QTRY_COMPARE(added.count(), 2);
    QVERIFY(_newSim(port1, 3));
    QTRY_COMPARE(added.count(), 3);

    // The last vehicle in the list is the active one.
    Vehicle *third = manager->getVehicleById(3);
    manager->setActiveVehicle(third);
    QTRY_VERIFY(manager->activeVehicle() == third && manager->activeVehicleAvailable());

    QSignalSpy available(manager, &MultiVehicleManager::activeVehicleAvailableChanged);
    QSignalSpy activeChanged(manager, &MultiVehicleManager::activeVehicleChanged);
    link2->disconnect();
    QTRY_COMPARE(manager->vehicles()->count(), 2);
    // Unavailable between the phases, then back with the same vehicle.
    QTRY_COMPARE(available.count(), 2);
    QCOMPARE(available.at(0).at(0).toBool(), false);
    QCOMPARE(available.at(1).at(0).toBool(), true);
    QCOMPARE(manager->activeVehicle(), third);
    QCOMPARE(activeChanged.count(), 0);
}

// Out of the lists, a vehicle lives on until the next phase; a message of its system
// meanwhile must not reach it, nor bring back the link it has just left.
void MultiVehicleManagerTest::removedVehicleHearsNothing()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    const auto message = [](uint8_t systemId, bool heartbeat) {
        mavlink_message_t out;
        if (heartbeat) {
            mavlink_msg_heartbeat_pack_chan(systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &out, MAV_TYPE_QUADROTOR,
                                            MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_STANDBY);
        } else {
            mavlink_msg_system_time_pack_chan(systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &out, 0, 1000);
        }
        return out;
    };
    // Two vehicles on one link: the link stays when one of them goes.
    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("Shared test link"));
    QVERIFY(LinkManager::instance()->addConnectedLink(link));
    link->receive(message(21, true));
    link->receive(message(22, true));
    QPointer<Vehicle> leaving = manager->getVehicleById(21);
    QVERIFY(leaving && manager->getVehicleById(22));

    bool removedSeen = false;
    uint heardWhileRemoved = 0;
    bool linkBack = true;
    QObject context; // ends the connection with the test
    connect(manager, &MultiVehicleManager::vehicleRemoved, &context, [&](Vehicle *removed) {
        if (removed != leaving) {
            return;
        }
        removedSeen = true;
        const uint heard = removed->messagesReceived();
        link->receive(message(21, false));
        heardWhileRemoved = removed->messagesReceived() - heard;
        linkBack = removed->vehicleLinkManager()->containsLink(link.get());
    });
    leaving->closeVehicle();
    QTRY_VERIFY(removedSeen);
    QCOMPARE(heardWhileRemoved, 0u);
    QVERIFY(!linkBack);
    QTRY_VERIFY(!leaving);
    QVERIFY(link->isConnected());
}

void MultiVehicleManagerTest::foreignMessagesOnlyOnOwnLinks()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);

    quint16 port1 = 0;
    quint16 port2 = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Vehicle link"), &port1));
    QVERIFY(connectUdpLink(QStringLiteral("Other link"), &port2));
    SimulatedVehicle *sim = _newSim(port1, 1);
    QVERIFY(sim);
    QTRY_COMPARE(added.count(), 1);
    Vehicle *vehicle = added.first().first().value<Vehicle *>();
    sim->setHeartbeatsEnabled(false);
    sim->setTelemetryEnabled(false);

    // A second sender on the other link, not yet a vehicle.
    SimulatedVehicle *other = _newSim(port2, 50);
    QVERIFY(other);
    other->setHeartbeatsEnabled(false);
    other->setTelemetryEnabled(false);

    // (system id, message id) of others' messages reaching the end of the vehicle's intake.
    QList<QPair<int, int>> seen;
    bool markerSeen = false;
    QObject context; // ends the connection with the test
    connect(vehicle, &Vehicle::mavlinkMessageReceived, &context, [&](const mavlink_message_t &message) {
        if (message.sysid != 1) {
            seen.append({message.sysid, int(message.msgid)});
        } else if (message.msgid == MAVLINK_MSG_ID_HEARTBEAT) {
            markerSeen = true;
        }
    });

    mavlink_radio_status_t radio{};
    radio.rssi = 200;
    mavlink_system_time_t time{};

    // A broadcast and a radio's status on a link that does not carry the vehicle; the
    // other sender's own heartbeat after them marks when they have been handled.
    other->sendPayload(MAVLINK_MSG_ID_SYSTEM_TIME, time, 0, 1);
    other->sendPayload(MAVLINK_MSG_ID_RADIO_STATUS, radio, 51, 68);
    other->sendHeartbeat();
    QTRY_COMPARE(added.count(), 2);
    QVERIFY(seen.isEmpty());

    // The same on the vehicle's own link reach it.
    sim->sendPayload(MAVLINK_MSG_ID_SYSTEM_TIME, time, 0, 1);
    sim->sendPayload(MAVLINK_MSG_ID_RADIO_STATUS, radio, 51, 68);
    sim->sendHeartbeat();
    QTRY_VERIFY(markerSeen);
    QCOMPARE(seen.count(qMakePair(0, int(MAVLINK_MSG_ID_SYSTEM_TIME))), 1);
    QCOMPARE(seen.count(qMakePair(51, int(MAVLINK_MSG_ID_RADIO_STATUS))), 1);

    // Another vehicle's own radio status, on this vehicle's link too, is that vehicle's alone.
    markerSeen = false;
    sim->sendPayload(MAVLINK_MSG_ID_RADIO_STATUS, radio, 50, 1);
    sim->sendHeartbeat();
    QTRY_VERIFY(markerSeen);
    QCOMPARE(seen.count(qMakePair(50, int(MAVLINK_MSG_ID_RADIO_STATUS))), 0);
}

void MultiVehicleManagerTest::selection()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Sim link"), &port));
    QVERIFY(_newSim(port, 1));
    QVERIFY(_newSim(port, 2));
    QTRY_COMPARE(added.count(), 2);

    manager->selectVehicle(2);
    manager->selectVehicle(2);
    manager->selectVehicle(77);
    QCOMPARE(manager->selectedVehicles()->count(), 1);
    manager->selectVehicle(1);
    QCOMPARE(manager->selectedVehicles()->count(), 2);
    manager->deselectVehicle(2);
    QCOMPARE(manager->selectedVehicles()->count(), 1);
    QCOMPARE(manager->selectedVehicles()->value<Vehicle>(0)->id(), 1);
    manager->deselectAllVehicles();
    QCOMPARE(manager->selectedVehicles()->count(), 0);
    QCOMPARE(manager->vehicles()->count(), 2);
}

void MultiVehicleManagerTest::gcsHeartbeat()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    QSignalSpy added(manager, &MultiVehicleManager::vehicleAdded);
    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Sim link"), &port));
    SimulatedVehicle *sim = _newSim(port, 1);
    QVERIFY(sim);

    // Sent at once for the new vehicle, as the ground station itself.
    QTRY_COMPARE(added.count(), 1);
    QTRY_VERIFY(sim->receivedCount(MAVLINK_MSG_ID_HEARTBEAT) >= 1);
    for (const mavlink_message_t &message : sim->received()) {
        if (message.msgid == MAVLINK_MSG_ID_HEARTBEAT) {
            mavlink_heartbeat_t heartbeat;
            mavlink_msg_heartbeat_decode(&message, &heartbeat);
            QCOMPARE(message.sysid, 255);
            QCOMPARE(message.compid, MAV_COMP_ID_MISSIONPLANNER);
            QCOMPARE(heartbeat.type, MAV_TYPE_GCS);
            QCOMPARE(heartbeat.autopilot, MAV_AUTOPILOT_INVALID);
            QCOMPARE(heartbeat.base_mode, MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_MANUAL_INPUT_ENABLED);
            QCOMPARE(heartbeat.system_status, MAV_STATE_ACTIVE);
            break;
        }
    }

    // The main thread stalls as a slow page would: the heartbeat keeps going meanwhile.
    const int before = sim->receivedCount(MAVLINK_MSG_ID_HEARTBEAT);
    const quint64 start = manager->heartbeatRounds();
    QElapsedTimer failSafe;
    failSafe.start();
    while (manager->heartbeatRounds() < start + 2 && failSafe.elapsed() < 60000) {
        QThread::msleep(10);
    }
    QVERIFY2(manager->heartbeatRounds() >= start + 2, "no heartbeat while the main thread was busy");
    QTRY_VERIFY_WITH_TIMEOUT(sim->receivedCount(MAVLINK_MSG_ID_HEARTBEAT) >= before + 2, 10000);

    // Switched off, none leaves, not even for a new vehicle.
    SettingsManager::instance()->mavlinkSettings()->sendGCSHeartbeat()->setRawValue(false);
    SimulatedVehicle *second = _newSim(port, 2);
    QVERIFY(second);
    QTRY_COMPARE(added.count(), 2);
    // Past two heartbeat intervals, as the heartbeat's own timer counts them.
    const quint64 ticks = manager->heartbeatTicks();
    QVERIFY(TestWait::until([&] { return manager->heartbeatTicks() >= ticks + 2; }));
    QCoreApplication::processEvents();
    QCOMPARE(second->receivedCount(MAVLINK_MSG_ID_HEARTBEAT), 0);
    QVERIFY(second->received().count() > 0); // it does hear the ground station otherwise
}

QTEST_GUILESS_MAIN(MultiVehicleManagerTest)

void MultiVehicleManagerTest::streamRateChangeReachesActiveVehicle()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    quint16 port = 0;
    QVERIFY(connectUdpLink(QStringLiteral("Sim link"), &port));
    SimulatedVehicle *sim = _newSim(port, 1, MAV_AUTOPILOT_ARDUPILOTMEGA);
    QVERIFY(sim);
    QTRY_VERIFY(manager->activeVehicle());

    const auto requestsAt = [sim](int stream, int rate) {
        int count = 0;
        const QList<mavlink_message_t> received = sim->received();
        for (const mavlink_message_t &message : received) {
            if (message.msgid != MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                continue;
            }
            mavlink_request_data_stream_t request;
            mavlink_msg_request_data_stream_decode(&message, &request);
            if (request.req_stream_id == stream && request.req_message_rate == rate && request.start_stop == 1) {
                count++;
            }
        }
        return count;
    };

    SettingsFact *position = SettingsManager::instance()->apmMavlinkStreamRateSettings()->streamRatePosition();
    const QVariant previous = position->rawValue();
    const int rate = previous.toInt() == 7 ? 8 : 7;
    position->setRawValue(rate);
    QTRY_VERIFY(requestsAt(MAV_DATA_STREAM_POSITION, rate) > 0);
    position->setRawValue(previous);
}

#include "MultiVehicleManagerTest.moc"

// Each round's copy of the links is released on the main thread; once the heartbeat stops,
// none is left waiting in the queue, where the application's end would release it.
void MultiVehicleManagerTest::fleetTakesParameterTurns_data()
{
    QTest::addColumn<bool>("fallsSilent");
    QTest::newRow("holder falls silent") << true;
    QTest::newRow("holder's download gives up") << false;
}

// A fleet connecting together downloads its parameters a few vehicles at a time; the others
// wait their turn, and a vehicle that falls silent or whose download gives up hands its turn
// on rather than holding the rest up until its timeouts.
void MultiVehicleManagerTest::fleetTakesParameterTurns()
{
    QFETCH(bool, fallsSilent);
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    ParameterDownloadTurns &turns = ParameterDownloadTurns::instance();
    // The turns as earlier downloads left them: each clean one allows one more at once.
    const int kTurns = turns.concurrent();
    constexpr int kWaiting = 2;
    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Fleet link"), &port);
    QVERIFY(link);

    QObject context;
    if (!fallsSilent) {
        // Their download asks twice, briefly, then gives up.
        connect(manager, &MultiVehicleManager::vehicleAdded, &context, [kTurns](Vehicle *vehicle) {
            if (vehicle->id() <= kTurns) {
                ParameterManager::Timings timings;
                timings.requestList = std::chrono::milliseconds(300);
                timings.requestListRetries = 1;
                vehicle->parameterManager()->setTimings(timings);
            }
        });
    }
    // These take every turn and never answer a parameter request.
    QList<SimulatedVehicle *> holders;
    for (uint8_t id = 1; id <= kTurns; ++id) {
        SimulatedVehicle *sim = _newSim(port, id);
        QVERIFY(sim);
        sim->setParametersAnswering(false);
        holders.append(sim);
    }
    QTRY_COMPARE(turns.running(), kTurns);

    QList<QPair<QString, float>> parameters;
    for (int i = 0; i < 200; ++i) {
        parameters.append({QStringLiteral("P_%1").arg(i), float(i)});
    }
    for (uint8_t id = kTurns + 1; id <= kTurns + kWaiting; ++id) {
        SimulatedVehicle *sim = _newSim(port, id);
        QVERIFY(sim);
        sim->setParameters(parameters);
    }
    if (fallsSilent) {
        QTRY_COMPARE(turns.waiting(), kWaiting);
        QCOMPARE(turns.running(), kTurns);
    } else {
        QTRY_COMPARE(manager->vehicles()->count(), kTurns + kWaiting);
    }

    int mostAtOnce = 0;
    for (uint8_t id = kTurns + 1; id <= kTurns + kWaiting; ++id) {
        connect(manager->getVehicleById(id)->parameterManager(), &ParameterManager::loadProgressChanged, &context,
                [&] { mostAtOnce = qMax(mostAtOnce, turns.running()); });
    }
    if (fallsSilent) {
        for (SimulatedVehicle *sim : std::as_const(holders)) {
            _sims.removeOne(sim);
            delete sim;
        }
    }
    for (uint8_t id = kTurns + 1; id <= kTurns + kWaiting; ++id) {
        // Well before the holders' parameter timeouts (a minute and its retry).
        QTRY_VERIFY_WITH_TIMEOUT(manager->getVehicleById(id)->parameterManager()->parametersReady(), 30000);
        QVERIFY(!manager->getVehicleById(id)->parameterManager()->missingParameters());
    }
    QVERIFY(mostAtOnce >= 1 && mostAtOnce <= kTurns);
    for (uint8_t id = 1; id <= kTurns && !fallsSilent; ++id) {
        QVERIFY(manager->getVehicleById(id)->parameterManager()->parameterLoadFailed());
    }
    QTRY_COMPARE(turns.running(), 0);
    QCOMPARE(turns.waiting(), 0);
}

// Random traffic on a port makes vehicles of random system ids: heartbeats, now and then
// another random frame from the same id, and never an answer. Such vehicles take no parameter
// turn from one that answers, which loads while they are still asking for their lists; once
// silent, they go.
void MultiVehicleManagerTest::noiseHoldsNoParameterTurn()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    ParameterDownloadTurns &turns = ParameterDownloadTurns::instance();
    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Noisy link"), &port);
    QVERIFY(link);

    // More made-up vehicles than turns, each through its requests quickly to the parameters.
    QList<int> madeUp;
    for (int id = 101; id <= 102 + turns.concurrent(); ++id) {
        madeUp.append(id);
    }
    QObject context;
    connect(manager, &MultiVehicleManager::vehicleAdded, &context, [&madeUp](Vehicle *vehicle) {
        if (madeUp.contains(vehicle->id())) {
            InitialConnectStateMachine::Timings timings;
            timings.autopilotVersion = timings.standardModes = timings.compInfo = std::chrono::milliseconds(200);
            vehicle->initialConnectStateMachine()->setTimings(timings);
            vehicle->vehicleLinkManager()->setTimings({std::chrono::milliseconds(100), std::chrono::milliseconds(1000)});
        }
    });
    // The source of the noise, itself never heard as a vehicle.
    auto *noise = new SimulatedVehicle(this);
    _sims.append(noise);
    noise->setSystemId(200);
    noise->setHeartbeatsEnabled(false);
    noise->setTelemetryEnabled(false);
    noise->setAnswering(false);
    QVERIFY(noise->start(port));
    QRandomGenerator random(169);
    QTimer beat;
    int beats = 0;
    connect(&beat, &QTimer::timeout, &context, [&] {
        for (const int id : madeUp) {
            noise->sendHeartbeatAs(uint8_t(id), MAV_COMP_ID_AUTOPILOT1, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4);
            // Random payloads framed as other messages, a parameter value among them.
            if (beats == 1 || beats == 2) {
                const uint32_t messageId = beats == 1 ? MAVLINK_MSG_ID_SYS_STATUS : MAVLINK_MSG_ID_PARAM_VALUE;
                QByteArray payload(int(mavlink_get_msg_entry(messageId)->max_msg_len), Qt::Uninitialized);
                for (char &byte : payload) {
                    byte = char(random.bounded(256));
                }
                noise->sendPayloadBytes(messageId, payload, id, random.bounded(2) ? MAV_COMP_ID_AUTOPILOT1 : random.bounded(1, 256));
            }
        }
        ++beats;
    });
    beat.start(200);
    const auto holding = [&] {
        int count = 0;
        for (const int id : madeUp) {
            Vehicle *vehicle = manager->getVehicleById(id);
            count += vehicle && turns.holds(vehicle->initialConnectStateMachine()) ? 1 : 0;
        }
        return count;
    };
    // As many as there are turns have asked for their lists.
    QTRY_VERIFY(holding() >= turns.concurrent());
    QTRY_VERIFY(beats > 2);
    for (const int id : madeUp) {
        QVERIFY(manager->getVehicleById(id)->vehicleLinkManager()->hasHeardBeyondHeartbeat());
        QVERIFY(!manager->getVehicleById(id)->vehicleLinkManager()->hasAnswered());
    }

    QList<QPair<QString, float>> parameters;
    for (int i = 0; i < 300; ++i) {
        parameters.append({QStringLiteral("P_%1").arg(i), float(i)});
    }
    SimulatedVehicle *real = _newSim(port, 1);
    QVERIFY(real);
    real->setParameters(parameters);
    QTRY_VERIFY(manager->getVehicleById(1));
    Vehicle *vehicle = manager->getVehicleById(1);
    // Well beyond the made-up vehicles' own parameter waits (their lists asked for five times).
    QTRY_VERIFY_WITH_TIMEOUT(vehicle->parameterManager()->parametersReady(), 60000);
    QVERIFY(!vehicle->parameterManager()->missingParameters());
    // Loaded while they still ask: it waited for none of them to give up.
    for (const int id : madeUp) {
        QVERIFY2(!manager->getVehicleById(id)->parameterManager()->parameterLoadFailed(), qPrintable(QString::number(id)));
    }

    beat.stop();
    for (const int id : madeUp) {
        QTRY_VERIFY2(!manager->getVehicleById(id), qPrintable(QString::number(id)));
    }
    QCOMPARE(manager->getVehicleById(1), vehicle);
    QTRY_VERIFY(!turns.holds(vehicle->initialConnectStateMachine()));
    QCOMPARE(turns.waiting(), 0);
}

// On a link that keeps up (loopback, nothing lost) each download that comes whole lets one
// more vehicle load at once: a fleet's later vehicles load many at a time, not two.
void MultiVehicleManagerTest::fleetLoadsMoreAtOnceWhileTheLinkKeepsUp()
{
    constexpr int kFleet = 16;
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    ParameterDownloadTurns &turns = ParameterDownloadTurns::instance();
    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Fleet link"), &port);
    QVERIFY(link);
    QList<QPair<QString, float>> parameters;
    for (int i = 0; i < 300; ++i) {
        parameters.append({QStringLiteral("P_%1").arg(i), float(i)});
    }
    int mostAtOnce = 0;
    int ready = 0;
    QObject context;
    connect(manager, &MultiVehicleManager::vehicleAdded, &context, [&](Vehicle *vehicle) {
        connect(vehicle->parameterManager(), &ParameterManager::loadProgressChanged, &context,
                [&] { mostAtOnce = qMax(mostAtOnce, turns.running()); });
        connect(vehicle->parameterManager(), &ParameterManager::parametersReadyChanged, &context,
                [&](bool parametersReady) { ready += parametersReady ? 1 : 0; });
    });
    for (int id = 1; id <= kFleet; ++id) {
        SimulatedVehicle *sim = _newSim(port, uint8_t(id));
        QVERIFY(sim);
        sim->setParameters(parameters);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ready, kFleet, 60000);
    QVERIFY2(mostAtOnce > ParameterDownloadTurns::kConcurrent, qPrintable(QString::number(mostAtOnce)));
    QVERIFY(mostAtOnce <= turns.concurrent());
    for (int id = 1; id <= kFleet; ++id) {
        QVERIFY(!manager->getVehicleById(id)->parameterManager()->missingParameters());
    }
}

void MultiVehicleManagerTest::heartbeatStopHoldsNoLink()
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    quint16 port = 0;
    const SharedLinkInterfacePtr link = connectUdpLink(QStringLiteral("Sim link"), &port);
    QVERIFY(link);

    // A round ends with its copy queued to this thread, which handles no events meanwhile.
    const quint64 start = manager->heartbeatRounds();
    QElapsedTimer guard;
    guard.start();
    while (manager->heartbeatRounds() == start && guard.elapsed() < TestWait::kHangGuardMs) {
        QThread::msleep(10);
    }
    QVERIFY(manager->heartbeatRounds() > start);
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    const long afterStop = link.use_count();
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    QCOMPARE(afterStop, link.use_count());
}
