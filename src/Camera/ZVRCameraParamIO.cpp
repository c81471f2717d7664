#include "ZVRCameraParamIO.h"

#include "Fact.h"
#include "MavlinkCameraControlInterface.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QtEndian>

#include <cstring>

ZVR_LOGGING_CATEGORY(CameraParamIOLog, "Camera.ZVRCameraParamIO")
ZVR_LOGGING_CATEGORY(CameraParamIOVerboseLog, "Camera.ZVRCameraParamIO:verbose")

namespace {

constexpr int kMaxRequestRetries = 3;
constexpr int kMaxWriteRetries = 3;
constexpr int kMaxFailedRetries = 2;

template<typename T>
void putLittleEndian(T value, char (&out)[ZVRCameraParamIO::kValueLength])
{
    static_assert(sizeof(T) <= ZVRCameraParamIO::kValueLength);
    qToLittleEndian(value, out);
}

template<typename T>
T getLittleEndian(const char (&in)[ZVRCameraParamIO::kValueLength])
{
    return qFromLittleEndian<T>(in);
}

} // namespace

ZVRCameraParamIO::ZVRCameraParamIO(MavlinkCameraControlInterface *control, Fact *fact, uint8_t targetSystem,
                                   MAVLinkMessageSender *sender, Timings timings, QObject *parent)
    : QObject(parent ? parent : control)
    , _control(control)
    , _fact(fact)
    , _targetSystem(targetSystem)
    , _sender(sender)
{
    _mavParamType = paramType(_fact->type());
    if (_fact->type() == FactMetaData::valueTypeElapsedTimeInSeconds) {
        qCWarning(CameraParamIOLog) << "Unsupported fact type" << _fact->type() << "for" << _fact->name();
    }
    _done = _fact->writeOnly();
    _writeTimer.setSingleShot(true);
    _writeTimer.setInterval(timings.writeTimeout);
    connect(&_writeTimer, &QTimer::timeout, this, &ZVRCameraParamIO::_paramWriteTimeout);
    _requestTimer.setSingleShot(true);
    _requestTimer.setInterval(timings.requestTimeout);
    if (!_fact->writeOnly()) {
        connect(&_requestTimer, &QTimer::timeout, this, &ZVRCameraParamIO::_paramRequestTimeout);
    }
    connect(_fact, &Fact::rawValueChanged, this, &ZVRCameraParamIO::_factChanged);
    connect(_fact, &Fact::containerRawValueChanged, this, &ZVRCameraParamIO::_containerRawValueChanged);
}

ZVRCameraParamIO::~ZVRCameraParamIO()
{
    qCDebug(CameraParamIOVerboseLog) << "~ZVRCameraParamIO" << (_fact ? _fact->name() : QString());
}

MAV_PARAM_EXT_TYPE ZVRCameraParamIO::paramType(FactMetaData::ValueType_t type)
{
    switch (type) {
    case FactMetaData::valueTypeUint8:
    case FactMetaData::valueTypeBool:
        return MAV_PARAM_EXT_TYPE_UINT8;
    case FactMetaData::valueTypeInt8:
        return MAV_PARAM_EXT_TYPE_INT8;
    case FactMetaData::valueTypeUint16:
        return MAV_PARAM_EXT_TYPE_UINT16;
    case FactMetaData::valueTypeInt16:
        return MAV_PARAM_EXT_TYPE_INT16;
    case FactMetaData::valueTypeUint32:
        return MAV_PARAM_EXT_TYPE_UINT32;
    case FactMetaData::valueTypeUint64:
        return MAV_PARAM_EXT_TYPE_UINT64;
    case FactMetaData::valueTypeInt64:
        return MAV_PARAM_EXT_TYPE_INT64;
    case FactMetaData::valueTypeFloat:
        return MAV_PARAM_EXT_TYPE_REAL32;
    case FactMetaData::valueTypeDouble:
        return MAV_PARAM_EXT_TYPE_REAL64;
    case FactMetaData::valueTypeString:
    case FactMetaData::valueTypeCustom:
        return MAV_PARAM_EXT_TYPE_CUSTOM;
    default:
        return MAV_PARAM_EXT_TYPE_INT32;
    }
}

void ZVRCameraParamIO::encodeValue(FactMetaData::ValueType_t type, const QVariant &rawValue,
                                   char (&out)[kValueLength], bool *ok)
{
    std::memset(out, 0, sizeof(out));
    bool converted = true;
    switch (paramType(type)) {
    case MAV_PARAM_EXT_TYPE_UINT8:
        putLittleEndian(static_cast<quint8>(rawValue.toUInt(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_INT8:
        putLittleEndian(static_cast<qint8>(rawValue.toInt(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_UINT16:
        putLittleEndian(static_cast<quint16>(rawValue.toUInt(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_INT16:
        putLittleEndian(static_cast<qint16>(rawValue.toInt(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_UINT32:
        putLittleEndian(static_cast<quint32>(rawValue.toUInt(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_UINT64:
        putLittleEndian(static_cast<quint64>(rawValue.toULongLong(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_INT64:
        putLittleEndian(static_cast<qint64>(rawValue.toLongLong(&converted)), out);
        break;
    case MAV_PARAM_EXT_TYPE_REAL32: {
        const float value = rawValue.toFloat(&converted);
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        putLittleEndian(bits, out);
        break;
    }
    case MAV_PARAM_EXT_TYPE_REAL64: {
        const double value = rawValue.toDouble(&converted);
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        putLittleEndian(bits, out);
        break;
    }
    case MAV_PARAM_EXT_TYPE_CUSTOM: {
        const QByteArray bytes = rawValue.toByteArray();
        std::memcpy(out, bytes.constData(), static_cast<size_t>(qMin<qsizetype>(bytes.size(), kValueLength)));
        break;
    }
    default:
        putLittleEndian(static_cast<qint32>(rawValue.toInt(&converted)), out);
        break;
    }
    if (ok) {
        *ok = converted;
    }
}

QVariant ZVRCameraParamIO::decodeValue(const char (&value)[kValueLength], uint8_t paramType)
{
    switch (paramType) {
    case MAV_PARAM_EXT_TYPE_UINT8:
        return QVariant(static_cast<int>(static_cast<quint8>(value[0])));
    case MAV_PARAM_EXT_TYPE_INT8:
        return QVariant(static_cast<int>(static_cast<qint8>(value[0])));
    case MAV_PARAM_EXT_TYPE_UINT16:
        return QVariant(static_cast<int>(getLittleEndian<quint16>(value)));
    case MAV_PARAM_EXT_TYPE_INT16:
        return QVariant(static_cast<int>(getLittleEndian<qint16>(value)));
    case MAV_PARAM_EXT_TYPE_UINT32:
        return QVariant(getLittleEndian<quint32>(value));
    case MAV_PARAM_EXT_TYPE_INT32:
        return QVariant(getLittleEndian<qint32>(value));
    case MAV_PARAM_EXT_TYPE_UINT64:
        return QVariant(getLittleEndian<quint64>(value));
    case MAV_PARAM_EXT_TYPE_INT64:
        return QVariant(getLittleEndian<qint64>(value));
    case MAV_PARAM_EXT_TYPE_REAL32: {
        const quint32 bits = getLittleEndian<quint32>(value);
        float real = 0.0f;
        std::memcpy(&real, &bits, sizeof(real));
        return QVariant(real);
    }
    case MAV_PARAM_EXT_TYPE_REAL64: {
        const quint64 bits = getLittleEndian<quint64>(value);
        double real = 0.0;
        std::memcpy(&real, &bits, sizeof(real));
        return QVariant(real);
    }
    case MAV_PARAM_EXT_TYPE_CUSTOM:
        return QVariant(QString::fromUtf8(value, static_cast<qsizetype>(qstrnlen(value, kValueLength))));
    default:
        qCCritical(CameraParamIOLog) << "Invalid param_type used for camera setting:" << paramType;
        return QVariant(0);
    }
}

void ZVRCameraParamIO::encodeId(const QString &name, char (&out)[kIdLength])
{
    std::memset(out, 0, sizeof(out));
    const QByteArray bytes = name.toUtf8().left(kIdLength);
    std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void ZVRCameraParamIO::paramRequest(bool reset)
{
    if (_fact->writeOnly()) {
        if (!_done) {
            _setDone();
        }
        return;
    }
    if (reset) {
        _requestRetries = 0;
        _forceUIUpdate = true;
    }
    qCDebug(CameraParamIOLog) << "Request parameter:" << _fact->name();
    _sendRequest();
    _requestTimer.start();
}

void ZVRCameraParamIO::prepareBulkRequest()
{
    if (_fact->writeOnly()) {
        return;
    }
    _requestRetries = 0;
    _requestTimer.start();
}

void ZVRCameraParamIO::_send(const MAVLinkMessageEncoder &encode)
{
    if (_sender) {
        (void) _sender->sendMessage(encode);
    }
}

void ZVRCameraParamIO::_sendRequest()
{
    mavlink_param_ext_request_read_t read{};
    read.target_system = _targetSystem;
    read.target_component = static_cast<uint8_t>(_control->componentId());
    read.param_index = -1;
    encodeId(_fact->name(), read.param_id);
    _send([&read](uint8_t sysId, uint8_t compId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_param_ext_request_read_encode_chan(sysId, compId, channel, out, &read);
    });
}

void ZVRCameraParamIO::_sendParameter()
{
    if (_fact->type() == FactMetaData::valueTypeElapsedTimeInSeconds) {
        qCCritical(CameraParamIOLog) << "Unsupported fact type" << _fact->type() << "for" << _fact->name();
    }
    char value[kValueLength];
    bool ok = true;
    encodeValue(_fact->type(), _fact->rawValue(), value, &ok);
    if (!ok) {
        qCCritical(CameraParamIOLog) << "Invalid value for" << _fact->name() << ":" << _fact->rawValue();
    }
    // Encoded from the struct: the pack function copies char fields as strings, which
    // would cut a binary value at its first zero byte.
    mavlink_param_ext_set_t set{};
    set.target_system = _targetSystem;
    set.target_component = static_cast<uint8_t>(_control->componentId());
    set.param_type = static_cast<uint8_t>(_mavParamType);
    encodeId(_fact->name(), set.param_id);
    std::memcpy(set.param_value, value, sizeof(set.param_value));
    _send([&set](uint8_t sysId, uint8_t compId, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_param_ext_set_encode_chan(sysId, compId, channel, out, &set);
    });
    _writeTimer.start();
}

void ZVRCameraParamIO::_containerRawValueChanged(const QVariant &)
{
    if (_fact->readOnly()) {
        return;
    }
    qCDebug(CameraParamIOLog) << "Update Fact from camera" << _fact->name();
    _writeRetries = 0;
    _sendParameter();
}

void ZVRCameraParamIO::_factChanged(const QVariant &value)
{
    if (_forceUIUpdate) {
        return;
    }
    qCDebug(CameraParamIOLog) << "UI Fact" << _fact->name() << "changed to" << value;
    _control->factChanged(_fact);
}

void ZVRCameraParamIO::handleParamAck(const mavlink_param_ext_ack_t &ack)
{
    _writeTimer.stop();
    switch (ack.param_result) {
    case PARAM_ACK_ACCEPTED: {
        const QVariant value = decodeValue(ack.param_value, ack.param_type);
        if (_fact->rawValue() != value) {
            _fact->containerSetRawValue(value);
        }
        return;
    }
    case PARAM_ACK_IN_PROGRESS:
        qCDebug(CameraParamIOLog) << "Param set in progress:" << _fact->name();
        _writeTimer.start();
        return;
    case PARAM_ACK_FAILED:
        if (_writeRetries++ < kMaxFailedRetries) {
            qCWarning(CameraParamIOLog) << "Param set failed:" << _fact->name() << _writeRetries;
            _writeTimer.start();
        }
        return;
    case PARAM_ACK_VALUE_UNSUPPORTED:
        qCWarning(CameraParamIOLog) << "Param set unsuported:" << _fact->name();
        break;
    default:
        break;
    }
    QVariant value = decodeValue(ack.param_value, ack.param_type);
    if (_fact->rawValue() != value && _control->validateParameter(_fact, value)) {
        _fact->containerSetRawValue(value);
    }
}

void ZVRCameraParamIO::handleParamValue(const mavlink_param_ext_value_t &message)
{
    _requestTimer.stop();
    QVariant value = decodeValue(message.param_value, message.param_type);
    if (_control->incomingParameter(_fact, value)) {
        _fact->containerSetRawValue(value);
        _control->factChanged(_fact);
    }
    if (_forceUIUpdate) {
        // Bound controls refresh even when the value did not change.
        emit _fact->rawValueChanged(_fact->rawValue());
        emit _fact->valueChanged(_fact->cookedValue());
        _forceUIUpdate = false;
    }
    if (!_done) {
        _setDone();
    }
    qCDebug(CameraParamIOLog) << QStringLiteral("handleParamValue() %1 %2").arg(_fact->name(), _fact->rawValueString());
}

void ZVRCameraParamIO::_paramRequestTimeout()
{
    if (_requestRetries++ < kMaxRequestRetries) {
        qCDebug(CameraParamIOLog) << "Param request retry:" << _fact->name();
        paramRequest(false);
        return;
    }
    qCWarning(CameraParamIOLog) << "No response for param request:" << _fact->name();
    if (!_done) {
        _setDone();
    }
}

void ZVRCameraParamIO::_paramWriteTimeout()
{
    if (_writeRetries++ < kMaxWriteRetries) {
        qCDebug(CameraParamIOLog) << "Param set retry:" << _fact->name() << _writeRetries;
        _sendParameter();
        return;
    }
    qCWarning(CameraParamIOLog) << "No response for param set:" << _fact->name();
}

void ZVRCameraParamIO::_setDone()
{
    _done = true;
    emit becameDone();
}

#include "moc_ZVRCameraParamIO.cpp"
