#include "ParamValueReceiver.h"

#include "ParamTransactions.h"
#include "VehicleServiceHost.h"

#include <cstring>

ParamValueReceiver::ParamValueReceiver(VehicleServiceHost *host, Gate gate, Handler handler, QObject *parent)
    : QObject(parent)
    , _gate(std::move(gate))
    , _handler(std::move(handler))
{
    host->subscribeMessage(MAVLINK_MSG_ID_PARAM_VALUE, this,
                           [this](const mavlink_message_t &message) { receive(message); });
}

void ParamValueReceiver::receive(const mavlink_message_t &message)
{
    if (!_gate(message.compid)) {
        return;
    }
    ParamValue value;
    if (decode(message, &value)) {
        _handler(value);
    }
}

bool ParamValueReceiver::decode(const mavlink_message_t &message, ParamValue *value)
{
    // Decoding zero-fills what MAVLink 2 truncated.
    mavlink_param_value_t paramValue;
    mavlink_msg_param_value_decode(&message, &paramValue);
    value->value = ParamTransactions::valueToVariant(paramValue);
    if (!value->value.isValid()) {
        return false;
    }
    const qsizetype nameLength = static_cast<qsizetype>(
        strnlen(paramValue.param_id, MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN));
    value->componentId = message.compid;
    value->name = QString::fromUtf8(paramValue.param_id, nameLength);
    value->count = paramValue.param_count;
    value->index = paramValue.param_index;
    value->type = static_cast<MAV_PARAM_TYPE>(paramValue.param_type);
    return true;
}

#include "moc_ParamValueReceiver.cpp"
