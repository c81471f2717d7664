#pragma once

#include "../../Vehicle/ConnectedSimulatedVehicle.h"

#include "FlightPathSegment.h"
#include "PlanManager.h"

#include <QtCore/QList>
#include <QtCore/QPair>

#include <memory>

// A simulated ArduPilot quadrotor that takes missions, fences and rally points, for plan
// transfers against a real vehicle; terrain queries are swallowed. The transfer waits keep
// their defaults: these transfers succeed, and short waits fail them on a busy machine.
namespace PlanVehicleTestSupport {

inline std::unique_ptr<ConnectedSimulatedVehicle::Connection> connectPlanCopter()
{
    PlanManager::setTimings({});
    auto connection = std::make_unique<ConnectedSimulatedVehicle::Connection>();
    connection->sim.setSystemId(1);
    connection->sim.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    connection->sim.setVehicleType(MAV_TYPE_QUADROTOR);
    mavlink_autopilot_version_t version{};
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_MAVLINK2
                           | MAV_PROTOCOL_CAPABILITY_MISSION_FENCE | MAV_PROTOCOL_CAPABILITY_MISSION_RALLY;
    version.flight_sw_version = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    connection->sim.setAutopilotVersion(version);
    if (!connection->connect()) {
        return nullptr;
    }
    return connection;
}

inline void releasePlanCopter(std::unique_ptr<ConnectedSimulatedVehicle::Connection> &connection)
{
    connection.reset();
    PlanManager::setTimings({});
}

// (mission type, count) of every MISSION_COUNT the vehicle received, in order.
inline QList<QPair<int, int>> missionCounts(const SimulatedVehicle &sim)
{
    QList<QPair<int, int>> counts;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_MISSION_COUNT) {
            mavlink_mission_count_t count;
            mavlink_msg_mission_count_decode(&message, &count);
            counts.append({int(count.mission_type), int(count.count)});
        }
    }
    return counts;
}

} // namespace PlanVehicleTestSupport
