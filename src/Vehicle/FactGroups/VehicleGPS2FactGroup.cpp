#include "VehicleGPS2FactGroup.h"

VehicleGPS2FactGroup::VehicleGPS2FactGroup(QObject *parent)
    : VehicleGPSFactGroup(parent)
{
    _gnssReceiverId = 1;
}

void VehicleGPS2FactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_GPS2_RAW: {
        mavlink_gps2_raw_t gps;
        mavlink_msg_gps2_raw_decode(&message, &gps);
        _setRawFix(gps.lat, gps.lon, gps.satellites_visible, gps.eph, gps.epv, gps.cog, gps.yaw, gps.fix_type);
        break;
    }
    case MAVLINK_MSG_ID_GNSS_INTEGRITY:
        _handleGnssIntegrity(message);
        break;
    default:
        break;
    }
}

#include "moc_VehicleGPS2FactGroup.cpp"
