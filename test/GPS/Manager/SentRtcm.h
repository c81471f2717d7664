#pragma once

#include <QtCore/QList>

#include "FakeVehicleServiceHost.h"

// The GPS_RTCM_DATA messages the fake vehicles were sent, in order.
inline QList<mavlink_gps_rtcm_data_t> sentRtcm(const FakeVehicleServiceHost &vehicles)
{
    QList<mavlink_gps_rtcm_data_t> messages;
    for (const mavlink_message_t &message : vehicles.sent) {
        mavlink_gps_rtcm_data_t data;
        mavlink_msg_gps_rtcm_data_decode(&message, &data);
        messages.append(data);
    }
    return messages;
}
