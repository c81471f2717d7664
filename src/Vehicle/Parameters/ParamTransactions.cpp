#include "ParamTransactions.h"

#include "AppMessages.h"
#include "FunctionState.h"
#include "ParameterManager.h"
#include "SendMavlinkMessageState.h"
#include "VehicleServiceHost.h"
#include "WaitForParamResponseState.h"
#include "ZVRFinalState.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"
#include "ZVRStateMachine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>

#include <cstring>
#include <functional>
#include <optional>

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)

ParamTransactions::ParamTransactions(VehicleServiceHost *vehicle, ParameterManager *manager)
    : QObject(manager)
    , _vehicle(vehicle)
    , _manager(manager)
{
}

namespace {

// param_id of a received PARAM_VALUE or PARAM_ERROR: at most 16 bytes, up to the first zero.
QString paramIdText(const char *field, size_t size)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, size)));
}

// Whether a PARAM_VALUE or PARAM_ERROR names the parameter: by its index, or by its name when
// the index is -1.
template <typename Reply>
bool namesParam(const Reply &reply, const QString &paramName, int paramIndex)
{
    if (paramIndex == -1) {
        return paramIdText(reply.param_id, sizeof(reply.param_id)) == paramName;
    }
    return static_cast<int>(reply.param_index) == paramIndex;
}

// The PARAM_VALUE of a message from the component; nothing for another component.
std::optional<mavlink_param_value_t> paramValueFrom(const mavlink_message_t &message, int componentId)
{
    if (message.compid != componentId) {
        return std::nullopt;
    }
    mavlink_param_value_t paramValue;
    mavlink_msg_param_value_decode(&message, &paramValue);
    return paramValue;
}

// A PARAM_ERROR of the component about the parameter.
std::function<bool(const mavlink_message_t &)> paramErrorMatcher(int componentId, const QString &paramName,
                                                                 int paramIndex)
{
    return [=](const mavlink_message_t &message) {
        if (message.compid != componentId) {
            return false;
        }
        mavlink_param_error_t paramError;
        mavlink_msg_param_error_decode(&message, &paramError);
        return namesParam(paramError, paramName, paramIndex);
    };
}

} // namespace

FunctionState *ParamTransactions::_userNotifyState(ZVRStateMachine *machine, const QString &stateName,
                                                   WaitForParamResponseState *wait, int componentId,
                                                   const QString &paramName, bool write)
{
    return new FunctionState(stateName, machine, [=, this] {
        if (!QCoreApplication::instance()) {
            return;
        }
        const QString errorText = wait->errorString();
        const QString where = _manager->vehicleAndComponentText(componentId);
        QString message;
        if (errorText.isEmpty()) {
            message = write ? ParameterManager::tr("Parameter write failed: param: %1 %2").arg(paramName, where)
                            : ParameterManager::tr("Parameter read failed: param: %1 %2").arg(paramName, where);
        } else {
            message = write ? ParameterManager::tr("Parameter write failed: param: %1 %2 - %3")
                                  .arg(paramName, where, errorText)
                            : ParameterManager::tr("Parameter read failed: param: %1 %2 - %3")
                                  .arg(paramName, where, errorText);
        }
        (void) AppMessages::showAppMessage(message);
    });
}

ZVRStateMachine *ParamTransactions::_newVehicleStateMachine(const QString &name)
{
    // The states here use only the sender and the messages, not the vehicle object.
    auto *machine = new ZVRStateMachine(name, nullptr, this);
    machine->setMessageSender(_vehicle);
    VehicleServiceHost *vehicle = _vehicle;
    machine->setMessageSubscriber([vehicle](int messageId, QObject *context, const ZVRStateMachine::MessageHandler &handler) {
        vehicle->subscribeMessage(messageId, context, handler);
    });
    // A finished exchange is never reused; a session of edits must not keep them all.
    connect(machine, &QStateMachine::finished, machine, &QObject::deleteLater);
    return machine;
}

bool ParamTransactions::toWireValue(FactMetaData::ValueType_t valueType, const QVariant &rawValue, float *wireValue)
{
    bool ok = false;
    uint32_t bits = 0;
    switch (valueType) {
    case FactMetaData::valueTypeUint8:
        bits = static_cast<uint8_t>(rawValue.toUInt(&ok));
        break;
    case FactMetaData::valueTypeInt8:
        bits = static_cast<uint8_t>(static_cast<int8_t>(rawValue.toInt(&ok)));
        break;
    case FactMetaData::valueTypeUint16:
        bits = static_cast<uint16_t>(rawValue.toUInt(&ok));
        break;
    case FactMetaData::valueTypeInt16:
        bits = static_cast<uint16_t>(static_cast<int16_t>(rawValue.toInt(&ok)));
        break;
    case FactMetaData::valueTypeUint32:
        bits = rawValue.toUInt(&ok);
        break;
    case FactMetaData::valueTypeInt32:
        bits = static_cast<uint32_t>(rawValue.toInt(&ok));
        break;
    case FactMetaData::valueTypeFloat: {
        const float value = rawValue.toFloat(&ok);
        std::memcpy(&bits, &value, sizeof(bits));
        break;
    }
    default:
        qCCritical(ParameterManagerLog) << "Internal Error: Unsupported fact value type"
                                        << QMetaEnum::fromType<FactMetaData::ValueType_t>().valueToKey(valueType);
        bits = static_cast<uint32_t>(rawValue.toInt(&ok));
        break;
    }
    if (!ok) {
        qCCritical(ParameterManagerLog) << "Fact Failed to Convert to Param Type:" << valueType;
        return false;
    }
    std::memcpy(wireValue, &bits, sizeof(bits));
    return true;
}

void ParamTransactions::copyParamId(char (&field)[MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN], const QString &name)
{
    std::memset(field, 0, sizeof(field));
    const QByteArray bytes = name.toUtf8();
    std::memcpy(field, bytes.constData(), qMin(static_cast<size_t>(bytes.size()), sizeof(field)));
}

QVariant ParamTransactions::valueToVariant(const mavlink_param_value_t &paramValue)
{
    // Integers travel as their own bytes in the float field.
    uint32_t bits = 0;
    std::memcpy(&bits, &paramValue.param_value, sizeof(bits));
    switch (paramValue.param_type) {
    case MAV_PARAM_TYPE_UINT8:
        return QVariant(static_cast<uint>(static_cast<uint8_t>(bits)));
    case MAV_PARAM_TYPE_INT8:
        return QVariant(static_cast<int>(static_cast<int8_t>(static_cast<uint8_t>(bits))));
    case MAV_PARAM_TYPE_UINT16:
        return QVariant(static_cast<uint>(static_cast<uint16_t>(bits)));
    case MAV_PARAM_TYPE_INT16:
        return QVariant(static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(bits))));
    case MAV_PARAM_TYPE_UINT32:
        return QVariant(static_cast<uint>(bits));
    case MAV_PARAM_TYPE_INT32:
        return QVariant(static_cast<int>(static_cast<int32_t>(bits)));
    case MAV_PARAM_TYPE_REAL32:
        return QVariant(paramValue.param_value);
    default:
        qCCritical(ParameterManagerLog) << "ParameterManager::_mavlinkParamUnionToVariant - unsupported MAV_PARAM_TYPE"
                                        << paramValue.param_type;
        return QVariant();
    }
}

void ParamTransactions::startWrite(int componentId, const QString &paramName, FactMetaData::ValueType_t valueType,
                                   const QVariant &rawValue)
{
    // Converted once: a value that does not fit the wire type must not go out malformed.
    float wireValue = 0.0f;
    const bool convertible = toWireValue(valueType, rawValue, &wireValue);
    const MAV_PARAM_TYPE mavType = ParameterManager::factTypeToMavType(valueType);

    ZVRStateMachine *machine = _newVehicleStateMachine(QStringLiteral("ParameterManager PARAM_SET"));
    const uint8_t targetSystem = static_cast<uint8_t>(_vehicle->id());

    auto *send = new SendMavlinkMessageState(
        machine,
        [=](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *message) {
            char paramId[MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN];
            copyParamId(paramId, paramName);
            mavlink_msg_param_set_pack_chan(systemId, ourComponentId, channel, message, targetSystem,
                                            static_cast<uint8_t>(componentId), paramId, wireValue,
                                            static_cast<uint8_t>(mavType));
        },
        2);

    auto valueMatcher = [=](const mavlink_message_t &message) {
        const std::optional<mavlink_param_value_t> reply = paramValueFrom(message, componentId);
        if (!reply || !namesParam(*reply, paramName, -1)) {
            return false;
        }
        const mavlink_param_value_t &paramValue = *reply;
        const QVariant received = valueToVariant(paramValue);
        if (!received.isValid()) {
            return false;
        }
        if (received.typeId() != rawValue.typeId()) {
            qCWarning(ParameterManagerLog) << "QVariant type mismatch on PARAM_VALUE ack for" << paramName
                                           << ": expected type" << rawValue.typeId() << "got type" << received.typeId();
            return false;
        }
        if (paramValue.param_type == MAV_PARAM_TYPE_REAL32) {
            return ZVR::fuzzyCompare(received.toFloat(), rawValue.toFloat());
        }
        return received == rawValue;
    };
    auto *wait = new WaitForParamResponseState(machine, static_cast<int>(_ackWait.count()), valueMatcher,
                                               paramErrorMatcher(componentId, paramName, -1));

    // The pending write count drops once on each way out of the wait: answered, refused or timed out.
    auto ackEnded = [=, this](const QString &name) {
        return new FunctionState(name, machine, [this] { emit writeAckEnded(); });
    };
    auto *increment = new FunctionState(QStringLiteral("ParameterManager increment pending write count"), machine,
                                        [this] { emit writeAwaitingAck(); });
    auto *decrement = ackEnded(QStringLiteral("ParameterManager decrement pending write count"));
    auto *logSuccess = new FunctionState(QStringLiteral("ParameterManager log success"), machine, [=, this] {
        qCDebug(ParameterManagerLog) << "Parameter write succeeded: param:" << paramName
                                     << _manager->vehicleAndComponentText(componentId);
        emit writeSucceeded(componentId, paramName);
    });
    auto *retryDecrement = ackEnded(QStringLiteral("ParameterManager retry decrement pending write count"));
    auto *errorDecrement = ackEnded(QStringLiteral("ParameterManager error decrement pending write count"));
    auto *logFailure = new FunctionState(QStringLiteral("ParameterManager log failure"), machine, [=, this] {
        qCDebug(ParameterManagerLog) << "Parameter write failed: param:" << paramName
                                     << _manager->vehicleAndComponentText(componentId);
        emit writeFailed(componentId, paramName);
    });
    FunctionState *userNotify = _userNotifyState(machine, QStringLiteral("ParameterManager user notify"), wait,
                                                 componentId, paramName, true);
    auto *refresh = new FunctionState(QStringLiteral("ParameterManager param refresh"), machine, [=, this] {
        if (wait->errorCode() == MAV_PARAM_ERROR_DOES_NOT_EXIST) {
            qCDebug(ParameterManagerLog) << "Skipping post-write-failure refresh, param does not exist on vehicle:"
                                         << paramName << _manager->vehicleAndComponentText(componentId);
            return;
        }
        _manager->refreshParameter(componentId, paramName);
    });
    auto *final = new ZVRFinalState(QStringLiteral("FinalState"), machine);

    send->addTransition(send, &ZVRAbstractState::advance, increment);
    send->addTransition(send, &ZVRAbstractState::error, logFailure);
    increment->addTransition(increment, &ZVRAbstractState::advance, wait);
    wait->addTransition(wait, &ZVRAbstractState::advance, decrement);
    wait->addTransition(wait, &ZVRAbstractState::error, errorDecrement);
    wait->addTransition(wait, &WaitStateBase::timeout, retryDecrement);
    decrement->addTransition(decrement, &ZVRAbstractState::advance, logSuccess);
    logSuccess->addTransition(logSuccess, &ZVRAbstractState::advance, final);
    retryDecrement->addTransition(retryDecrement, &ZVRAbstractState::advance, send);
    errorDecrement->addTransition(errorDecrement, &ZVRAbstractState::advance, logFailure);
    logFailure->addTransition(logFailure, &ZVRAbstractState::advance, userNotify);
    userNotify->addTransition(userNotify, &ZVRAbstractState::advance, refresh);
    refresh->addTransition(refresh, &ZVRAbstractState::advance, final);

    // Nothing is sent for a value that cannot be converted: the write fails at once.
    machine->setInitialState(convertible ? static_cast<QAbstractState *>(send) : logFailure);

    qCDebug(ParameterManagerLog) << "Starting state machine for PARAM_SET on: " << paramName
                                 << _manager->vehicleAndComponentText(componentId);
    machine->start();
}

void ParamTransactions::startRead(int componentId, const QString &paramName, int paramIndex, bool notifyFailure)
{
    ZVRStateMachine *machine = _newVehicleStateMachine(QStringLiteral("PARAM_REQUEST_READ"));
    const uint8_t targetSystem = static_cast<uint8_t>(_vehicle->id());

    auto *send = new SendMavlinkMessageState(
        machine,
        [=](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *message) {
            char paramId[MAVLINK_MSG_PARAM_REQUEST_READ_FIELD_PARAM_ID_LEN];
            copyParamId(paramId, paramName);
            mavlink_msg_param_request_read_pack_chan(systemId, ourComponentId, channel, message, targetSystem,
                                                     static_cast<uint8_t>(componentId), paramId,
                                                     static_cast<int16_t>(paramIndex));
        },
        2);

    auto valueMatcher = [=](const mavlink_message_t &message) {
        const std::optional<mavlink_param_value_t> reply = paramValueFrom(message, componentId);
        return reply && namesParam(*reply, paramName, paramIndex);
    };
    auto *wait = new WaitForParamResponseState(machine, static_cast<int>(_ackWait.count()), valueMatcher,
                                               paramErrorMatcher(componentId, paramName, paramIndex));

    auto *logSuccess = new FunctionState(QStringLiteral("Log success"), machine, [=, this] {
        qCDebug(ParameterManagerLog) << "PARAM_REQUEST_READ succeeded: name:" << paramName << "index" << paramIndex
                                     << _manager->vehicleAndComponentText(componentId);
        emit readSucceeded(componentId, paramName, paramIndex);
    });
    auto *logFailure = new FunctionState(QStringLiteral("Log failure"), machine, [=, this] {
        qCDebug(ParameterManagerLog) << "PARAM_REQUEST_READ failed: param:" << paramName << "index" << paramIndex
                                     << _manager->vehicleAndComponentText(componentId);
        emit readFailed(componentId, paramName, paramIndex);
    });
    FunctionState *userNotify = _userNotifyState(machine, QStringLiteral("User notify"), wait, componentId,
                                                 paramName, false);
    auto *final = new ZVRFinalState(QStringLiteral("FinalState"), machine);

    send->addTransition(send, &ZVRAbstractState::advance, wait);
    send->addTransition(send, &ZVRAbstractState::error, logFailure);
    wait->addTransition(wait, &ZVRAbstractState::advance, logSuccess);
    wait->addTransition(wait, &ZVRAbstractState::error, logFailure);
    wait->addTransition(wait, &WaitStateBase::timeout, send);
    logSuccess->addTransition(logSuccess, &ZVRAbstractState::advance, final);
    logFailure->addTransition(logFailure, &ZVRAbstractState::advance,
                              notifyFailure ? static_cast<QAbstractState *>(userNotify) : final);
    userNotify->addTransition(userNotify, &ZVRAbstractState::advance, final);
    machine->setInitialState(send);

    qCDebug(ParameterManagerLog) << "Starting state machine for PARAM_REQUEST_READ on: " << paramName
                                 << _manager->vehicleAndComponentText(componentId);
    machine->start();
}

#include "moc_ParamTransactions.cpp"
