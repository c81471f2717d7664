#include "VehicleGPSFactGroup.h"

#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void setDecimals(Fact &fact, int decimalPlaces)
{
    if (FactMetaData *metaData = fact.metaData()) {
        metaData->setDecimalPlaces(decimalPlaces);
    }
}
} // namespace

VehicleGPSFactGroup::VehicleGPSFactGroup(QObject *parent, bool secondReceiver)
    : FactGroup(1000, parent)
    , _secondReceiver(secondReceiver)
    , _latFact(0, QStringLiteral("lat"), FactMetaData::valueTypeDouble)
    , _lonFact(0, QStringLiteral("lon"), FactMetaData::valueTypeDouble)
    , _hdopFact(0, QStringLiteral("hdop"), FactMetaData::valueTypeDouble)
    , _vdopFact(0, QStringLiteral("vdop"), FactMetaData::valueTypeDouble)
    , _courseOverGroundFact(0, QStringLiteral("courseOverGround"), FactMetaData::valueTypeDouble)
    , _countFact(0, QStringLiteral("count"), FactMetaData::valueTypeInt32)
    , _lockFact(0, QStringLiteral("lock"), FactMetaData::valueTypeInt32)
{
    setDecimals(_latFact, 7);
    setDecimals(_lonFact, 7);
    setDecimals(_hdopFact, 1);
    setDecimals(_vdopFact, 1);
    setDecimals(_courseOverGroundFact, 1);
    _addFact(&_latFact, QStringLiteral("lat"));
    _addFact(&_lonFact, QStringLiteral("lon"));
    _addFact(&_hdopFact, QStringLiteral("hdop"));
    _addFact(&_vdopFact, QStringLiteral("vdop"));
    _addFact(&_courseOverGroundFact, QStringLiteral("courseOverGround"));
    _addFact(&_countFact, QStringLiteral("count"));
    _addFact(&_lockFact, QStringLiteral("lock"));

    for (Fact *fact : {&_latFact, &_lonFact, &_hdopFact, &_vdopFact, &_courseOverGroundFact}) {
        fact->setRawValue(kNaN);
    }
    _countFact.setRawValue(0);
    _lockFact.setRawValue(0);
}

void VehicleGPSFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (!_secondReceiver && message.msgid == MAVLINK_MSG_ID_GPS_RAW_INT) {
        mavlink_gps_raw_int_t gps;
        mavlink_msg_gps_raw_int_decode(&message, &gps);
        _update(gps.lat, gps.lon, gps.eph, gps.epv, gps.cog, gps.satellites_visible, gps.fix_type);
    } else if (_secondReceiver && message.msgid == MAVLINK_MSG_ID_GPS2_RAW) {
        mavlink_gps2_raw_t gps;
        mavlink_msg_gps2_raw_decode(&message, &gps);
        _update(gps.lat, gps.lon, gps.eph, gps.epv, gps.cog, gps.satellites_visible, gps.fix_type);
    }
}

void VehicleGPSFactGroup::_update(int32_t lat, int32_t lon, uint16_t eph, uint16_t epv, uint16_t cog,
                                  uint8_t satellites, uint8_t fixType)
{
    // UINT16_MAX marks a value the receiver does not know.
    _latFact.setRawValue(lat * 1e-7);
    _lonFact.setRawValue(lon * 1e-7);
    _hdopFact.setRawValue(eph == UINT16_MAX ? kNaN : eph / 100.0);
    _vdopFact.setRawValue(epv == UINT16_MAX ? kNaN : epv / 100.0);
    _courseOverGroundFact.setRawValue(cog == UINT16_MAX ? kNaN : cog / 100.0);
    _countFact.setRawValue(satellites == UINT8_MAX ? 0 : satellites);
    _lockFact.setRawValue(fixType);
    _setTelemetryAvailable(true);
}
