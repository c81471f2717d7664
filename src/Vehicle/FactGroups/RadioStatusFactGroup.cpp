#include "RadioStatusFactGroup.h"

#include <QtCore/QtGlobal>

#include <cmath>

RadioStatusFactGroup::RadioStatusFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/RadioStatusFact.json"), parent)
    , _lrssiFact(0, QStringLiteral("lrssi"), FactMetaData::valueTypeInt16)
    , _rrssiFact(0, QStringLiteral("rrssi"), FactMetaData::valueTypeInt16)
    , _rxErrorsFact(0, QStringLiteral("rxErrors"), FactMetaData::valueTypeUint32)
    , _fixedFact(0, QStringLiteral("fixed"), FactMetaData::valueTypeUint32)
    , _txBufferFact(0, QStringLiteral("txBuffer"), FactMetaData::valueTypeUint32)
    , _lNoiseFact(0, QStringLiteral("lNoise"), FactMetaData::valueTypeInt16)
    , _rNoiseFact(0, QStringLiteral("rNoise"), FactMetaData::valueTypeInt16)
{
    _addFact(&_lrssiFact, _lrssiFact.name());
    _addFact(&_rrssiFact, _rrssiFact.name());
    _addFact(&_rxErrorsFact, _rxErrorsFact.name());
    _addFact(&_fixedFact, _fixedFact.name());
    _addFact(&_txBufferFact, _txBufferFact.name());
    _addFact(&_lNoiseFact, _lNoiseFact.name());
    _addFact(&_rNoiseFact, _rNoiseFact.name());
}

int RadioStatusFactGroup::signalStrength(uint8_t sysid, uint8_t compid, uint8_t value)
{
    if (sysid == 51 && compid == 68) {
        const long dbm = std::lround(value / 1.9 - 127.0);
        return static_cast<int>(qBound(-120L, dbm, 0L));
    }
    return static_cast<int8_t>(value);
}

void RadioStatusFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_RADIO_STATUS) {
        return;
    }
    mavlink_radio_status_t status;
    mavlink_msg_radio_status_decode(&message, &status);
    _lrssiFact.setRawValue(signalStrength(message.sysid, message.compid, status.rssi));
    _rrssiFact.setRawValue(signalStrength(message.sysid, message.compid, status.remrssi));
    _rxErrorsFact.setRawValue(status.rxerrors);
    _fixedFact.setRawValue(status.fixed);
    _txBufferFact.setRawValue(status.txbuf);
    _lNoiseFact.setRawValue(static_cast<int8_t>(status.noise));
    _rNoiseFact.setRawValue(static_cast<int8_t>(status.remnoise));
    _setTelemetryAvailable(true);
}

#include "moc_RadioStatusFactGroup.cpp"
