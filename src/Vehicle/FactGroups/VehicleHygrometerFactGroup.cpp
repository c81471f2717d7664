#include "VehicleHygrometerFactGroup.h"

#include <limits>

VehicleHygrometerFactGroup::VehicleHygrometerFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/HygrometerFact.json"), parent)
    , _temperatureFact(0, QStringLiteral("temperature"), FactMetaData::valueTypeDouble)
    , _humidityFact(0, QStringLiteral("humidity"), FactMetaData::valueTypeDouble)
    , _hygrometeridFact(0, QStringLiteral("hygrometerid"), FactMetaData::valueTypeUint16)
{
    _addFact(&_temperatureFact, _temperatureFact.name());
    _addFact(&_humidityFact, _humidityFact.name());
    _addFact(&_hygrometeridFact, _hygrometeridFact.name());

    _temperatureFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _humidityFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _hygrometeridFact.setRawValue(0);
}

void VehicleHygrometerFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_HYGROMETER_SENSOR) {
        return;
    }
    mavlink_hygrometer_sensor_t hygrometer;
    mavlink_msg_hygrometer_sensor_decode(&message, &hygrometer);
    _temperatureFact.setRawValue(hygrometer.temperature / 100.0f);
    _humidityFact.setRawValue(hygrometer.humidity / 100.0f);
    _hygrometeridFact.setRawValue(hygrometer.id);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleHygrometerFactGroup.cpp"
