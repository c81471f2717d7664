#include "VehicleWindFactGroup.h"
#include "ZVRNaN.h"

#include <cmath>
#include <limits>

using ZVR::kNaN;

VehicleWindFactGroup::VehicleWindFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/WindFact.json"), parent)
    , _directionFact(0, QStringLiteral("direction"), FactMetaData::valueTypeDouble)
    , _speedFact(0, QStringLiteral("speed"), FactMetaData::valueTypeDouble)
    , _verticalSpeedFact(0, QStringLiteral("verticalSpeed"), FactMetaData::valueTypeDouble)
{
    _addFact(&_directionFact, _directionFact.name());
    _addFact(&_speedFact, _speedFact.name());
    _addFact(&_verticalSpeedFact, _verticalSpeedFact.name());

    _directionFact.setRawValue(kNaN);
    _speedFact.setRawValue(kNaN);
    _verticalSpeedFact.setRawValue(kNaN);
}

void VehicleWindFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_WIND: {
        mavlink_wind_t wind;
        mavlink_msg_wind_decode(&message, &wind);
        _directionFact.setRawValue(wind.direction < 0.0f ? wind.direction + 360.0f : wind.direction);
        _speedFact.setRawValue(wind.speed);
        _verticalSpeedFact.setRawValue(wind.speed_z);
        break;
    }
    case MAVLINK_MSG_ID_WIND_COV: {
        mavlink_wind_cov_t wind;
        mavlink_msg_wind_cov_decode(&message, &wind);
        // wind_x/wind_y are the north/east components of where the air moves to; the
        // direction shown, as WIND reports it, is where it comes from.
        float direction = qRadiansToDegrees(std::atan2(-wind.wind_y, -wind.wind_x));
        if (direction < 0.0f) {
            direction += 360.0f;
        }
        _directionFact.setRawValue(direction);
        _speedFact.setRawValue(static_cast<float>(std::hypot(static_cast<double>(wind.wind_x), static_cast<double>(wind.wind_y))));
        _verticalSpeedFact.setRawValue(wind.wind_z);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        // Half degrees, and metres per second times 5.
        _directionFact.setRawValue(highLatency2.wind_heading * 2.0);
        _speedFact.setRawValue(highLatency2.windspeed / 5.0);
        break;
    }
    default:
        // HIGH_LATENCY carries no wind.
        return;
    }
    _setTelemetryAvailable(true);
}

#include "moc_VehicleWindFactGroup.cpp"
