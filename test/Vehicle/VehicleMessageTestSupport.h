#pragma once

#include <QtCore/QByteArray>
#include <QtTest/QTest>

#include <cstring>

#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"
#include "VehicleLinkManager.h"

// A connected vehicle whose simulator has gone quiet, so that only the messages a
// test sends reach the vehicle's handlers.
namespace VehicleMessageTestSupport {

template<typename Payload>
QByteArray payloadBytes(const Payload &payload)
{
    return QByteArray(reinterpret_cast<const char *>(&payload), static_cast<int>(sizeof(Payload)));
}

class QuietConnection : public ConnectedSimulatedVehicle::Connection
{
public:
    explicit QuietConnection(uint8_t systemId = 1, MAV_AUTOPILOT autopilot = MAV_AUTOPILOT_PX4,
                             MAV_TYPE type = MAV_TYPE_QUADROTOR)
    {
        sim.setSystemId(systemId);
        sim.setAutopilot(autopilot);
        sim.setVehicleType(type);
        // No telemetry of its own: each test starts from a vehicle that has heard none.
        sim.setTelemetryEnabled(false);
    }

    bool connectQuiet()
    {
        if (!connect()) {
            return false;
        }
        sim.setHeartbeatsEnabled(false);
        // Anything already on its way (a last heartbeat) is handled before the test starts:
        // the marker's answer comes behind it.
        if (!ConnectedSimulatedVehicle::sendMarker(vehicle, sim)) {
            qWarning() << "the marker after the connect was not answered";
            return false;
        }
        sim.clearReceived();
        return true;
    }

    // Sends one message and waits until the vehicle has handled it.
    bool send(uint32_t messageId, const QByteArray &payload, int componentId = -1)
    {
        int seen = 0;
        const QMetaObject::Connection connection =
            QObject::connect(vehicle, &Vehicle::mavlinkMessageReceived, vehicle,
                             [&seen, messageId](const mavlink_message_t &message) {
                                 if (message.msgid == messageId) {
                                     ++seen;
                                 }
                             });
        sim.sendPayloadBytes(messageId, payload, -1, componentId);
        const bool ok = TestWait::until([&seen] { return seen > 0; });
        QObject::disconnect(connection);
        if (!ok) {
            // Says which way it failed the next time it does: a vehicle gone or a message lost.
            qWarning() << "message" << messageId << "not handled; vehicle" << (vehicle ? "still there" : "gone")
                       << "links" << LinkManager::instance()->links().count() << "communication lost"
                       << (vehicle && vehicle->vehicleLinkManager()->communicationLost());
        }
        return ok;
    }

    template<typename Payload>
    bool send(uint32_t messageId, const Payload &payload, int componentId = -1)
    {
        return send(messageId, payloadBytes(payload), componentId);
    }

    bool sendHeartbeat(uint8_t baseMode, uint32_t customMode = 0, int componentId = -1)
    {
        mavlink_heartbeat_t heartbeat{};
        heartbeat.type = MAV_TYPE_QUADROTOR;
        heartbeat.autopilot = MAV_AUTOPILOT_PX4;
        heartbeat.base_mode = baseMode;
        heartbeat.custom_mode = customMode;
        heartbeat.system_status = MAV_STATE_STANDBY;
        heartbeat.mavlink_version = 3;
        return send(MAVLINK_MSG_ID_HEARTBEAT, heartbeat, componentId);
    }
};

} // namespace VehicleMessageTestSupport
