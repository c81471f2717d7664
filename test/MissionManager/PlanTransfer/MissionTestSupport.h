#pragma once

#include <QtCore/QList>

#include <mavlink.h>

#include "MissionItem.h"

// Building blocks for the mission protocol tests.
namespace MissionTestSupport {

// An item as the simulated vehicle stores it.
inline mavlink_mission_item_int_t wireItem(uint16_t command, uint8_t frame, float param1, int32_t x, int32_t y, float z)
{
    mavlink_mission_item_int_t item{};
    item.command = command;
    item.frame = frame;
    item.param1 = param1;
    item.x = x;
    item.y = y;
    item.z = z;
    item.autocontinue = 1;
    return item;
}

// A plan of n waypoints (with a home item first) spread around a point.
inline QList<MissionItem *> waypoints(int count, bool withHome)
{
    QList<MissionItem *> items;
    int seq = 0;
    if (withHome) {
        items.append(new MissionItem(seq++, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, 47.0, 8.0, 400, true, false));
    }
    for (int i = 0; i < count; i++) {
        items.append(new MissionItem(seq++, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 1, 0, 0,
                                     47.0 + i * 1e-4, 8.0 - i * 1e-4, 20 + i, true, false));
    }
    return items;
}

} // namespace MissionTestSupport
