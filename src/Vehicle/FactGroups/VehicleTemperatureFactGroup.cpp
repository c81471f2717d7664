#include "VehicleTemperatureFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleTemperatureFactGroup::VehicleTemperatureFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/TemperatureFact.json"), parent)
    , _temperature1Fact(0, QStringLiteral("temperature1"), FactMetaData::valueTypeDouble)
    , _temperature2Fact(0, QStringLiteral("temperature2"), FactMetaData::valueTypeDouble)
    , _temperature3Fact(0, QStringLiteral("temperature3"), FactMetaData::valueTypeDouble)
{
    _addFact(&_temperature1Fact, _temperature1Fact.name());
    _addFact(&_temperature2Fact, _temperature2Fact.name());
    _addFact(&_temperature3Fact, _temperature3Fact.name());

    _temperature1Fact.setRawValue(kNaN);
    _temperature2Fact.setRawValue(kNaN);
    _temperature3Fact.setRawValue(kNaN);
}

void VehicleTemperatureFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_SCALED_PRESSURE: {
        mavlink_scaled_pressure_t pressure;
        mavlink_msg_scaled_pressure_decode(&message, &pressure);
        _temperature1Fact.setRawValue(pressure.temperature / 100.0);
        break;
    }
    case MAVLINK_MSG_ID_SCALED_PRESSURE2: {
        mavlink_scaled_pressure2_t pressure;
        mavlink_msg_scaled_pressure2_decode(&message, &pressure);
        _temperature2Fact.setRawValue(pressure.temperature / 100.0);
        break;
    }
    case MAVLINK_MSG_ID_SCALED_PRESSURE3: {
        mavlink_scaled_pressure3_t pressure;
        mavlink_msg_scaled_pressure3_decode(&message, &pressure);
        _temperature3Fact.setRawValue(pressure.temperature / 100.0);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY: {
        mavlink_high_latency_t highLatency;
        mavlink_msg_high_latency_decode(&message, &highLatency);
        _temperature1Fact.setRawValue(static_cast<int>(highLatency.temperature_air));
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        _temperature1Fact.setRawValue(static_cast<int>(highLatency2.temperature_air));
        break;
    }
    default:
        return;
    }
    _setTelemetryAvailable(true);
}

#include "moc_VehicleTemperatureFactGroup.cpp"
