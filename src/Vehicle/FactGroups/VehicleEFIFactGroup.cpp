#include "VehicleEFIFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleEFIFactGroup::VehicleEFIFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/EFIFact.json"), parent)
    , _healthFact(0, QStringLiteral("health"), FactMetaData::valueTypeInt8)
    , _ecuIndexFact(0, QStringLiteral("ecuIndex"), FactMetaData::valueTypeFloat)
    , _rpmFact(0, QStringLiteral("rpm"), FactMetaData::valueTypeFloat)
    , _fuelConsumedFact(0, QStringLiteral("fuelConsumed"), FactMetaData::valueTypeFloat)
    , _fuelFlowFact(0, QStringLiteral("fuelFlow"), FactMetaData::valueTypeFloat)
    , _engineLoadFact(0, QStringLiteral("engineLoad"), FactMetaData::valueTypeFloat)
    , _sparkTimeFact(0, QStringLiteral("sparkTime"), FactMetaData::valueTypeFloat)
    , _throttlePosFact(0, QStringLiteral("throttlePos"), FactMetaData::valueTypeFloat)
    , _baroPressFact(0, QStringLiteral("baroPress"), FactMetaData::valueTypeFloat)
    , _intakePressFact(0, QStringLiteral("intakePress"), FactMetaData::valueTypeFloat)
    , _intakeTempFact(0, QStringLiteral("intakeTemp"), FactMetaData::valueTypeFloat)
    , _cylinderTempFact(0, QStringLiteral("cylinderTemp"), FactMetaData::valueTypeFloat)
    , _ignTimeFact(0, QStringLiteral("ignTime"), FactMetaData::valueTypeFloat)
    , _exGasTempFact(0, QStringLiteral("exGasTemp"), FactMetaData::valueTypeFloat)
    , _injTimeFact(0, QStringLiteral("injTime"), FactMetaData::valueTypeFloat)
    , _throttleOutFact(0, QStringLiteral("throttleOut"), FactMetaData::valueTypeFloat)
    , _ptCompFact(0, QStringLiteral("ptComp"), FactMetaData::valueTypeFloat)
    , _ignVoltageFact(0, QStringLiteral("ignVoltage"), FactMetaData::valueTypeFloat)
    , _fuelPressureFact(0, QStringLiteral("fuelPressure"), FactMetaData::valueTypeFloat)
{
    _addFact(&_healthFact, _healthFact.name());
    _addFact(&_ecuIndexFact, _ecuIndexFact.name());
    _addFact(&_rpmFact, _rpmFact.name());
    _addFact(&_fuelConsumedFact, _fuelConsumedFact.name());
    _addFact(&_fuelFlowFact, _fuelFlowFact.name());
    _addFact(&_engineLoadFact, _engineLoadFact.name());
    _addFact(&_sparkTimeFact, _sparkTimeFact.name());
    _addFact(&_throttlePosFact, _throttlePosFact.name());
    _addFact(&_baroPressFact, _baroPressFact.name());
    _addFact(&_intakePressFact, _intakePressFact.name());
    _addFact(&_intakeTempFact, _intakeTempFact.name());
    _addFact(&_cylinderTempFact, _cylinderTempFact.name());
    _addFact(&_ignTimeFact, _ignTimeFact.name());
    _addFact(&_exGasTempFact, _exGasTempFact.name());
    _addFact(&_injTimeFact, _injTimeFact.name());
    _addFact(&_throttleOutFact, _throttleOutFact.name());
    _addFact(&_ptCompFact, _ptCompFact.name());
    _addFact(&_ignVoltageFact, _ignVoltageFact.name());
    _addFact(&_fuelPressureFact, _fuelPressureFact.name());

    _ecuIndexFact.setRawValue(kNaN);
    _rpmFact.setRawValue(kNaN);
    _fuelConsumedFact.setRawValue(kNaN);
    _fuelFlowFact.setRawValue(kNaN);
    _engineLoadFact.setRawValue(kNaN);
    _sparkTimeFact.setRawValue(kNaN);
    _throttlePosFact.setRawValue(kNaN);
    _baroPressFact.setRawValue(kNaN);
    _intakePressFact.setRawValue(kNaN);
    _intakeTempFact.setRawValue(kNaN);
    _cylinderTempFact.setRawValue(kNaN);
    _ignTimeFact.setRawValue(kNaN);
    _exGasTempFact.setRawValue(kNaN);
    _injTimeFact.setRawValue(kNaN);
    _throttleOutFact.setRawValue(kNaN);
    _ptCompFact.setRawValue(kNaN);
    _ignVoltageFact.setRawValue(kNaN);
    _fuelPressureFact.setRawValue(kNaN);
}

void VehicleEFIFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_EFI_STATUS) {
        return;
    }
    mavlink_efi_status_t efi;
    mavlink_msg_efi_status_decode(&message, &efi);
    // 127 is the "not known" health.
    _ecuIndexFact.setRawValue(efi.ecu_index);
    _rpmFact.setRawValue(efi.rpm);
    _fuelConsumedFact.setRawValue(efi.fuel_consumed);
    _fuelFlowFact.setRawValue(efi.fuel_flow);
    _engineLoadFact.setRawValue(efi.engine_load);
    _throttlePosFact.setRawValue(efi.throttle_position);
    _sparkTimeFact.setRawValue(efi.spark_dwell_time);
    _baroPressFact.setRawValue(efi.barometric_pressure);
    _intakePressFact.setRawValue(efi.intake_manifold_pressure);
    _intakeTempFact.setRawValue(efi.intake_manifold_temperature);
    _cylinderTempFact.setRawValue(efi.cylinder_head_temperature);
    _ignTimeFact.setRawValue(efi.ignition_timing);
    _injTimeFact.setRawValue(efi.injection_time);
    _exGasTempFact.setRawValue(efi.exhaust_gas_temperature);
    _throttleOutFact.setRawValue(efi.throttle_out);
    _ptCompFact.setRawValue(efi.pt_compensation);
    if (efi.health == 127) {
        _healthFact.clearRawValue();
    } else {
        _healthFact.setRawValue(static_cast<double>(static_cast<uint8_t>(efi.health)));
    }
    _ignVoltageFact.setRawValue(efi.ignition_voltage);
    _fuelPressureFact.setRawValue(efi.fuel_pressure);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleEFIFactGroup.cpp"
