#include "BatteryFactGroup.h"
#include "ZVRNaN.h"

#include <cmath>
#include <limits>

using ZVR::kNaN;

BatteryFactGroup::BatteryFactGroup(uint32_t batteryId, QObject *parent)
    : FactGroupWithId(1000, QStringLiteral(":/json/Vehicle/BatteryFact.json"), parent)
    , _batteryFunctionFact(0, QStringLiteral("batteryFunction"), FactMetaData::valueTypeUint8)
    , _batteryTypeFact(0, QStringLiteral("batteryType"), FactMetaData::valueTypeUint8)
    , _voltageFact(0, QStringLiteral("voltage"), FactMetaData::valueTypeDouble)
    , _currentFact(0, QStringLiteral("current"), FactMetaData::valueTypeDouble)
    , _mahConsumedFact(0, QStringLiteral("mahConsumed"), FactMetaData::valueTypeDouble)
    , _temperatureFact(0, QStringLiteral("temperature"), FactMetaData::valueTypeDouble)
    , _percentRemainingFact(0, QStringLiteral("percentRemaining"), FactMetaData::valueTypeDouble)
    , _timeRemainingFact(0, QStringLiteral("timeRemaining"), FactMetaData::valueTypeDouble)
    , _timeRemainingStrFact(0, QStringLiteral("timeRemainingStr"), FactMetaData::valueTypeString)
    , _chargeStateFact(0, QStringLiteral("chargeState"), FactMetaData::valueTypeUint8)
    , _instantPowerFact(0, QStringLiteral("instantPower"), FactMetaData::valueTypeDouble)
{
    _addFact(&_batteryFunctionFact, _batteryFunctionFact.name());
    _addFact(&_batteryTypeFact, _batteryTypeFact.name());
    _addFact(&_voltageFact, _voltageFact.name());
    _addFact(&_currentFact, _currentFact.name());
    _addFact(&_mahConsumedFact, _mahConsumedFact.name());
    _addFact(&_temperatureFact, _temperatureFact.name());
    _addFact(&_percentRemainingFact, _percentRemainingFact.name());
    _addFact(&_timeRemainingFact, _timeRemainingFact.name());
    _addFact(&_timeRemainingStrFact, _timeRemainingStrFact.name());
    _addFact(&_chargeStateFact, _chargeStateFact.name());
    _addFact(&_instantPowerFact, _instantPowerFact.name());

    _voltageFact.setRawValue(kNaN);
    _currentFact.setRawValue(kNaN);
    _mahConsumedFact.setRawValue(kNaN);
    _temperatureFact.setRawValue(kNaN);
    _percentRemainingFact.setRawValue(kNaN);
    _timeRemainingFact.setRawValue(kNaN);
    _instantPowerFact.setRawValue(kNaN);
    _idFact.setRawValue(batteryId);
    connect(&_timeRemainingFact, &Fact::rawValueChanged, this, &BatteryFactGroup::_timeRemainingChanged);
}

void BatteryFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_BATTERY_STATUS:
        _handleBatteryStatus(message);
        break;
    case MAVLINK_MSG_ID_HIGH_LATENCY: {
        mavlink_high_latency_t highLatency;
        mavlink_msg_high_latency_decode(&message, &highLatency);
        _percentRemainingFact.setRawValue(highLatency.battery_remaining == UINT8_MAX ? kNaN : highLatency.battery_remaining);
        _setTelemetryAvailable(true);
        break;
    }
    case MAVLINK_MSG_ID_HIGH_LATENCY2: {
        mavlink_high_latency2_t highLatency2;
        mavlink_msg_high_latency2_decode(&message, &highLatency2);
        _percentRemainingFact.setRawValue(highLatency2.battery == -1 ? kNaN : highLatency2.battery);
        _setTelemetryAvailable(true);
        break;
    }
    default:
        break;
    }
}

void BatteryFactGroup::_handleBatteryStatus(const mavlink_message_t &message)
{
    mavlink_battery_status_t status;
    mavlink_msg_battery_status_decode(&message, &status);
    if (status.id != _idFact.rawValue().toUInt()) {
        return;
    }

    // Cells up to the first unused slot (UINT16_MAX); the extension cells up to the first 0.
    double voltage = kNaN;
    for (int i = 0; i < 10 && status.voltages[i] != UINT16_MAX; ++i) {
        const double cell = status.voltages[i] / 1000.0;
        voltage = i == 0 ? cell : voltage + cell;
    }
    for (int i = 0; i < 4 && status.voltages_ext[i] != 0; ++i) {
        voltage += status.voltages_ext[i] / 1000.0;
    }

    _batteryFunctionFact.setRawValue(status.battery_function);
    _batteryTypeFact.setRawValue(status.type);
    _temperatureFact.setRawValue(status.temperature == INT16_MAX ? kNaN : status.temperature / 100.0);
    _voltageFact.setRawValue(voltage);
    _currentFact.setRawValue(status.current_battery == -1 ? kNaN : status.current_battery / 100.0);
    _mahConsumedFact.setRawValue(status.current_consumed == -1 ? kNaN : static_cast<double>(status.current_consumed));
    _percentRemainingFact.setRawValue(status.battery_remaining == -1 ? kNaN : static_cast<double>(status.battery_remaining));
    _timeRemainingFact.setRawValue(status.time_remaining == 0 ? kNaN : static_cast<double>(status.time_remaining));
    _chargeStateFact.setRawValue(status.charge_state);
    _instantPowerFact.setRawValue(voltage * _currentFact.rawValue().toDouble());
    _setTelemetryAvailable(true);
}

void BatteryFactGroup::_timeRemainingChanged(const QVariant &value)
{
    const double seconds = value.toDouble();
    if (std::isnan(seconds)) {
        _timeRemainingStrFact.setRawValue(QStringLiteral("\u2013\u2013:\u2013\u2013:\u2013\u2013"));
        return;
    }
    const int s = static_cast<int>(seconds);
    const int hours = s / 3600;
    const int minutes = (s - hours * 3600) / 60;
    const int secs = s - (s / 60) * 60;
    const QLatin1Char zero('0');
    //: Battery time remaining: hours, minutes and seconds, two digits each at least
    _timeRemainingStrFact.setRawValue(
        tr("%1H:%2M:%3S").arg(hours, 2, 10, zero).arg(minutes, 2, 10, zero).arg(secs, 2, 10, zero));
}

#include "moc_BatteryFactGroup.cpp"
