#include "EscStatusFactGroup.h"

EscStatusFactGroup::EscStatusFactGroup(uint32_t escIndex, QObject *parent)
    : FactGroupWithId(1000, QStringLiteral(":/json/Vehicle/EscStatusFactGroup.json"), parent)
    , _rpmFact(0, QStringLiteral("rpm"), FactMetaData::valueTypeInt32)
    , _currentFact(0, QStringLiteral("current"), FactMetaData::valueTypeFloat)
    , _voltageFact(0, QStringLiteral("voltage"), FactMetaData::valueTypeFloat)
    , _countFact(0, QStringLiteral("count"), FactMetaData::valueTypeUint8)
    , _connectionTypeFact(0, QStringLiteral("connectionType"), FactMetaData::valueTypeUint8)
    , _infoFact(0, QStringLiteral("info"), FactMetaData::valueTypeUint8)
    , _failureFlagsFact(0, QStringLiteral("failureFlags"), FactMetaData::valueTypeUint16)
    , _errorCountFact(0, QStringLiteral("errorCount"), FactMetaData::valueTypeUint32)
    , _temperatureFact(0, QStringLiteral("temperature"), FactMetaData::valueTypeFloat)
{
    _addFact(&_rpmFact, _rpmFact.name());
    _addFact(&_currentFact, _currentFact.name());
    _addFact(&_voltageFact, _voltageFact.name());
    _addFact(&_countFact, _countFact.name());
    _addFact(&_connectionTypeFact, _connectionTypeFact.name());
    _addFact(&_infoFact, _infoFact.name());
    _addFact(&_failureFlagsFact, _failureFlagsFact.name());
    _addFact(&_errorCountFact, _errorCountFact.name());
    _addFact(&_temperatureFact, _temperatureFact.name());

    _rpmFact.setRawValue(0);
    _currentFact.setRawValue(0);
    _voltageFact.setRawValue(0);
    _countFact.setRawValue(0);
    _connectionTypeFact.setRawValue(0);
    _infoFact.setRawValue(0);
    _failureFlagsFact.setRawValue(0);
    _errorCountFact.setRawValue(0);
    _temperatureFact.setRawValue(0);
    _idFact.setRawValue(escIndex);
}

int EscStatusFactGroup::_position(uint8_t firstIndex) const
{
    const qint64 id = _idFact.rawValue().toLongLong();
    return (id >= firstIndex && id < firstIndex + 4) ? static_cast<int>(id - firstIndex) : -1;
}

void EscStatusFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_ESC_STATUS: {
        mavlink_esc_status_t status;
        mavlink_msg_esc_status_decode(&message, &status);
        const int p = _position(status.index);
        if (p < 0) {
            return;
        }
        _rpmFact.setRawValue(status.rpm[p]);
        _currentFact.setRawValue(status.current[p]);
        _voltageFact.setRawValue(status.voltage[p]);
        _setTelemetryAvailable(true);
        break;
    }
    case MAVLINK_MSG_ID_ESC_INFO: {
        mavlink_esc_info_t info;
        mavlink_msg_esc_info_decode(&message, &info);
        const int p = _position(info.index);
        if (p < 0) {
            return;
        }
        _countFact.setRawValue(info.count);
        _connectionTypeFact.setRawValue(info.connection_type);
        _infoFact.setRawValue(info.info);
        _failureFlagsFact.setRawValue(info.failure_flags[p]);
        _errorCountFact.setRawValue(info.error_count[p]);
        _temperatureFact.setRawValue(info.temperature[p]);
        _setTelemetryAvailable(true);
        break;
    }
    default:
        break;
    }
}

#include "moc_EscStatusFactGroup.cpp"
