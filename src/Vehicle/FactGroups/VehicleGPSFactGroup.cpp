#include "VehicleGPSFactGroup.h"
#include "ZVRIntegerConversion.h"
#include "ZVRNaN.h"

#include "ZVRGeo.h"

#include <QtPositioning/QGeoCoordinate>

#include <limits>

using ZVR::kNaN;

VehicleGPSFactGroup::VehicleGPSFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/GPSFact.json"), parent)
    , _latFact(0, QStringLiteral("lat"), FactMetaData::valueTypeDouble)
    , _lonFact(0, QStringLiteral("lon"), FactMetaData::valueTypeDouble)
    , _mgrsFact(0, QStringLiteral("mgrs"), FactMetaData::valueTypeString)
    , _hdopFact(0, QStringLiteral("hdop"), FactMetaData::valueTypeDouble)
    , _vdopFact(0, QStringLiteral("vdop"), FactMetaData::valueTypeDouble)
    , _courseOverGroundFact(0, QStringLiteral("courseOverGround"), FactMetaData::valueTypeDouble)
    , _yawFact(0, QStringLiteral("yaw"), FactMetaData::valueTypeDouble)
    , _lockFact(0, QStringLiteral("lock"), FactMetaData::valueTypeInt32)
    , _countFact(0, QStringLiteral("count"), FactMetaData::valueTypeInt32)
    , _systemErrorsFact(0, QStringLiteral("systemErrors"), FactMetaData::valueTypeUint32)
    , _spoofingStateFact(0, QStringLiteral("spoofingState"), FactMetaData::valueTypeUint8)
    , _jammingStateFact(0, QStringLiteral("jammingState"), FactMetaData::valueTypeUint8)
    , _authenticationStateFact(0, QStringLiteral("authenticationState"), FactMetaData::valueTypeUint8)
    , _correctionsQualityFact(0, QStringLiteral("correctionsQuality"), FactMetaData::valueTypeUint8)
    , _systemQualityFact(0, QStringLiteral("systemQuality"), FactMetaData::valueTypeUint8)
    , _gnssSignalQualityFact(0, QStringLiteral("gnssSignalQuality"), FactMetaData::valueTypeUint8)
    , _postProcessingQualityFact(0, QStringLiteral("postProcessingQuality"), FactMetaData::valueTypeUint8)
{
    _addFact(&_latFact, _latFact.name());
    _addFact(&_lonFact, _lonFact.name());
    _addFact(&_mgrsFact, _mgrsFact.name());
    _addFact(&_hdopFact, _hdopFact.name());
    _addFact(&_vdopFact, _vdopFact.name());
    _addFact(&_courseOverGroundFact, _courseOverGroundFact.name());
    _addFact(&_yawFact, _yawFact.name());
    _addFact(&_lockFact, _lockFact.name());
    _addFact(&_countFact, _countFact.name());
    _addFact(&_systemErrorsFact, _systemErrorsFact.name());
    _addFact(&_spoofingStateFact, _spoofingStateFact.name());
    _addFact(&_jammingStateFact, _jammingStateFact.name());
    _addFact(&_authenticationStateFact, _authenticationStateFact.name());
    _addFact(&_correctionsQualityFact, _correctionsQualityFact.name());
    _addFact(&_systemQualityFact, _systemQualityFact.name());
    _addFact(&_gnssSignalQualityFact, _gnssSignalQualityFact.name());
    _addFact(&_postProcessingQualityFact, _postProcessingQualityFact.name());

    _latFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _lonFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _mgrsFact.setRawValue(QString());
    _hdopFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _vdopFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _courseOverGroundFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _yawFact.setRawValue(0);
    _spoofingStateFact.setRawValue(255);
    _jammingStateFact.setRawValue(255);
    _authenticationStateFact.setRawValue(255);
    _correctionsQualityFact.setRawValue(255);
    _systemQualityFact.setRawValue(255);
    _gnssSignalQualityFact.setRawValue(255);
    _postProcessingQualityFact.setRawValue(255);
}

void VehicleGPSFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_GPS_RAW_INT: {
        mavlink_gps_raw_int_t gps;
        mavlink_msg_gps_raw_int_decode(&message, &gps);
        _setRawFix(gps.lat, gps.lon, gps.satellites_visible, gps.eph, gps.epv, gps.cog, gps.yaw, gps.fix_type);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY: {
        mavlink_high_latency_t highLatency;
        mavlink_msg_high_latency_decode(&message, &highLatency);
        _setPosition(highLatency.latitude, highLatency.longitude);
        // No satellite count in the high-latency messages.
        _countFact.clearRawValue();
        _setTelemetryAvailable(true);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        _setPosition(highLatency2.latitude, highLatency2.longitude);
        _countFact.clearRawValue();
        _hdopFact.setRawValue(highLatency2.eph == UINT8_MAX ? kNaN : highLatency2.eph / 10.0);
        _vdopFact.setRawValue(highLatency2.epv == UINT8_MAX ? kNaN : highLatency2.epv / 10.0);
        _setTelemetryAvailable(true);
        break;
    }
    case MAVLINK_MSG_ID_GNSS_INTEGRITY:
        _handleGnssIntegrity(message);
        break;
    default:
        break;
    }
}

void VehicleGPSFactGroup::_setPosition(int32_t lat, int32_t lon)
{
    const double latitude = ZVRIntegerConversion::degE7ToDegrees(lat);
    const double longitude = ZVRIntegerConversion::degE7ToDegrees(lon);
    _latFact.setRawValue(latitude);
    _lonFact.setRawValue(longitude);
    _mgrsFact.setRawValue(ZVRGeo::convertGeoToMGRS(QGeoCoordinate(latitude, longitude)));
}

void VehicleGPSFactGroup::_setRawFix(int32_t lat, int32_t lon, uint8_t satellites, uint16_t eph, uint16_t epv,
                                     uint16_t cog, uint16_t yaw, uint8_t fixType)
{
    _setPosition(lat, lon);
    if (satellites == UINT8_MAX) {
        _countFact.clearRawValue();
    } else {
        _countFact.setRawValue(satellites);
    }
    _hdopFact.setRawValue(eph == UINT16_MAX ? kNaN : eph / 100.0);
    _vdopFact.setRawValue(epv == UINT16_MAX ? kNaN : epv / 100.0);
    _courseOverGroundFact.setRawValue(cog == UINT16_MAX ? kNaN : cog / 100.0);
    _yawFact.setRawValue(yaw == UINT16_MAX ? kNaN : yaw / 100.0);
    _lockFact.setRawValue(fixType);
    _setTelemetryAvailable(true);
}

void VehicleGPSFactGroup::_handleGnssIntegrity(const mavlink_message_t &message)
{
    mavlink_gnss_integrity_t integrity;
    mavlink_msg_gnss_integrity_decode(&message, &integrity);
    if (integrity.id != _gnssReceiverId) {
        return;
    }
    _systemErrorsFact.setRawValue(integrity.system_errors);
    _spoofingStateFact.setRawValue(integrity.spoofing_state);
    _jammingStateFact.setRawValue(integrity.jamming_state);
    _authenticationStateFact.setRawValue(integrity.authentication_state);
    _correctionsQualityFact.setRawValue(integrity.corrections_quality);
    _systemQualityFact.setRawValue(integrity.system_status_summary);
    _gnssSignalQualityFact.setRawValue(integrity.gnss_signal_quality);
    _postProcessingQualityFact.setRawValue(integrity.post_processing_quality);
    emit gnssIntegrityReceived();
}

#include "moc_VehicleGPSFactGroup.cpp"
