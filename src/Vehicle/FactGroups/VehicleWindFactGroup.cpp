#include "VehicleWindFactGroup.h"

#include <QtCore/QtMath>

#include <cmath>
#include <limits>

VehicleWindFactGroup::VehicleWindFactGroup(QObject *parent)
    : FactGroup(1000, parent)
    , _directionFact(0, QStringLiteral("direction"), FactMetaData::valueTypeDouble)
    , _speedFact(0, QStringLiteral("speed"), FactMetaData::valueTypeDouble)
    , _verticalSpeedFact(0, QStringLiteral("verticalSpeed"), FactMetaData::valueTypeDouble)
{
    for (Fact *fact : {&_directionFact, &_speedFact, &_verticalSpeedFact}) {
        if (FactMetaData *metaData = fact->metaData()) {
            metaData->setDecimalPlaces(1);
        }
        fact->setRawValue(std::numeric_limits<double>::quiet_NaN());
    }
    _addFact(&_directionFact, QStringLiteral("direction"));
    _addFact(&_speedFact, QStringLiteral("speed"));
    _addFact(&_verticalSpeedFact, QStringLiteral("verticalSpeed"));
}

void VehicleWindFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_WIND_COV) {
        return;
    }
    mavlink_wind_cov_t wind;
    mavlink_msg_wind_cov_decode(&message, &wind);
    // wind_x/wind_y are the north/east components of where the air moves to; the
    // direction shown is where it comes from.
    double direction = qRadiansToDegrees(std::atan2(-static_cast<double>(wind.wind_y), -static_cast<double>(wind.wind_x)));
    if (direction < 0.0) {
        direction += 360.0;
    }
    _directionFact.setRawValue(direction);
    _speedFact.setRawValue(std::hypot(static_cast<double>(wind.wind_x), static_cast<double>(wind.wind_y)));
    _verticalSpeedFact.setRawValue(static_cast<double>(wind.wind_z));
    _setTelemetryAvailable(true);
}
