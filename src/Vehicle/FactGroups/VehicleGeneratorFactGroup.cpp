#include "VehicleGeneratorFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

namespace {
// An integer fact has no NaN: a field's reserved "not known" value leaves it without a value.
void setIfKnown(Fact &fact, bool known, const QVariant &value)
{
    if (known) {
        fact.setRawValue(value);
    } else {
        fact.clearRawValue();
    }
}
} // namespace

VehicleGeneratorFactGroup::VehicleGeneratorFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/GeneratorFact.json"), parent)
    , _statusFact(0, QStringLiteral("status"), FactMetaData::valueTypeUint64)
    , _genSpeedFact(0, QStringLiteral("genSpeed"), FactMetaData::valueTypeUint16)
    , _batteryCurrentFact(0, QStringLiteral("batteryCurrent"), FactMetaData::valueTypeFloat)
    , _loadCurrentFact(0, QStringLiteral("loadCurrent"), FactMetaData::valueTypeFloat)
    , _powerGeneratedFact(0, QStringLiteral("powerGenerated"), FactMetaData::valueTypeFloat)
    , _busVoltageFact(0, QStringLiteral("busVoltage"), FactMetaData::valueTypeFloat)
    , _batCurrentSetpointFact(0, QStringLiteral("batCurrentSetpoint"), FactMetaData::valueTypeFloat)
    , _rectifierTempFact(0, QStringLiteral("rectifierTemp"), FactMetaData::valueTypeInt16)
    , _genTempFact(0, QStringLiteral("genTemp"), FactMetaData::valueTypeInt16)
    , _runtimeFact(0, QStringLiteral("runtime"), FactMetaData::valueTypeUint32)
    , _timeMaintenanceFact(0, QStringLiteral("timeMaintenance"), FactMetaData::valueTypeInt32)
{
    _addFact(&_statusFact, _statusFact.name());
    _addFact(&_genSpeedFact, _genSpeedFact.name());
    _addFact(&_batteryCurrentFact, _batteryCurrentFact.name());
    _addFact(&_loadCurrentFact, _loadCurrentFact.name());
    _addFact(&_powerGeneratedFact, _powerGeneratedFact.name());
    _addFact(&_busVoltageFact, _busVoltageFact.name());
    _addFact(&_batCurrentSetpointFact, _batCurrentSetpointFact.name());
    _addFact(&_rectifierTempFact, _rectifierTempFact.name());
    _addFact(&_genTempFact, _genTempFact.name());
    _addFact(&_runtimeFact, _runtimeFact.name());
    _addFact(&_timeMaintenanceFact, _timeMaintenanceFact.name());

    _batteryCurrentFact.setRawValue(kNaN);
    _loadCurrentFact.setRawValue(kNaN);
    _powerGeneratedFact.setRawValue(kNaN);
    _busVoltageFact.setRawValue(kNaN);
    _batCurrentSetpointFact.setRawValue(kNaN);
    connect(&_statusFact, &Fact::rawValueChanged, this, &VehicleGeneratorFactGroup::_updateGeneratorFlags);
}

void VehicleGeneratorFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_GENERATOR_STATUS) {
        return;
    }
    mavlink_generator_status_t generator;
    mavlink_msg_generator_status_decode(&message, &generator);
    // The reserved "not known" value of each field.
    setIfKnown(_statusFact, generator.status != 65535, static_cast<double>(generator.status));
    setIfKnown(_genSpeedFact, generator.generator_speed != UINT16_MAX, generator.generator_speed);
    _batteryCurrentFact.setRawValue(generator.battery_current);
    _loadCurrentFact.setRawValue(generator.load_current);
    _powerGeneratedFact.setRawValue(generator.power_generated);
    _busVoltageFact.setRawValue(generator.bus_voltage);
    setIfKnown(_rectifierTempFact, generator.rectifier_temperature != INT16_MAX, generator.rectifier_temperature);
    _batCurrentSetpointFact.setRawValue(generator.bat_current_setpoint);
    setIfKnown(_genTempFact, generator.generator_temperature != INT16_MAX, generator.generator_temperature);
    setIfKnown(_runtimeFact, generator.runtime != UINT32_MAX, static_cast<double>(generator.runtime));
    setIfKnown(_timeMaintenanceFact, generator.time_until_maintenance != INT32_MAX,
               static_cast<double>(generator.time_until_maintenance));
    _setTelemetryAvailable(true);
}

void VehicleGeneratorFactGroup::_updateGeneratorFlags(const QVariant &value)
{
    const int status = value.toInt();
    if (status == _prevStatus) {
        return;
    }
    _prevStatus = status;
    _flagsListGenerator.clear();
    // The 23 flags of MAV_GENERATOR_STATUS_FLAG.
    for (int bit = 0; bit < 23; ++bit) {
        _flagsListGenerator.append((status >> bit) & 1);
    }
    emit flagsListGeneratorChanged();
}

#include "moc_VehicleGeneratorFactGroup.cpp"
