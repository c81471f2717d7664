#include "PositionHandler.h"

#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRIntegerConversion.h"

PositionHandler::PositionHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_GPS_RAW_INT, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleGpsRawInt(message); });
    router->subscribe(MAVLINK_MSG_ID_GLOBAL_POSITION_INT, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleGlobalPositionInt(message); });
    router->subscribe(MAVLINK_MSG_ID_HOME_POSITION, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleHomePosition(message); });
}

void PositionHandler::_handleGpsRawInt(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_gps_raw_int_t gps;
    mavlink_msg_gps_raw_int_decode(&message, &gps);
    // GLOBAL_POSITION_INT, once heard, is the better source.
    if (gps.fix_type < GPS_FIX_TYPE_3D_FIX || _globalPositionIntMessageAvailable) {
        return;
    }
    setCoordinate(QGeoCoordinate(ZVRIntegerConversion::degE7ToDegrees(gps.lat), ZVRIntegerConversion::degE7ToDegrees(gps.lon),
                                  gps.alt / 1e3),
                  false);
    if (!_vehicle->altitudeMessageAvailable()) {
        _vehicle->altitudeAMSL()->setRawValue(gps.alt / 1e3);
    }
}

void PositionHandler::_handleGlobalPositionInt(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_global_position_int_t position;
    mavlink_msg_global_position_int_decode(&message, &position);
    if (!_vehicle->altitudeMessageAvailable()) {
        _vehicle->altitudeRelative()->setRawValue(position.relative_alt / 1e3);
        _vehicle->altitudeAMSL()->setRawValue(position.alt / 1e3);
    }
    // 0,0 is what a vehicle without a position sends.
    if (position.lat == 0 && position.lon == 0) {
        return;
    }
    _globalPositionIntMessageAvailable = true;
    setCoordinate(QGeoCoordinate(ZVRIntegerConversion::degE7ToDegrees(position.lat),
                                  ZVRIntegerConversion::degE7ToDegrees(position.lon), position.alt / 1e3), false);
}

void PositionHandler::_handleHomePosition(const mavlink_message_t &message)
{
    if (message.compid != _vehicle->defaultComponentId()) {
        return;
    }
    mavlink_home_position_t home;
    mavlink_msg_home_position_decode(&message, &home);
    QGeoCoordinate coordinate(ZVRIntegerConversion::degE7ToDegrees(home.latitude),
                              ZVRIntegerConversion::degE7ToDegrees(home.longitude), home.altitude / 1e3);
    _vehicle->_setHomePosition(coordinate);
}

void PositionHandler::setCoordinate(const QGeoCoordinate &coordinate, bool alwaysSignal)
{
    if (coordinate != _coordinate) {
        _coordinate = coordinate;
        emit coordinateChanged(_coordinate);
    } else if (alwaysSignal) {
        emit coordinateChanged(_coordinate);
    }
}

#include "moc_PositionHandler.cpp"
