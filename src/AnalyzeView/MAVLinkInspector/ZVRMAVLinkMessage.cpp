#include "ZVRMAVLinkMessage.h"

#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLinkMessageField.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <cstring>
#include <utility>

ZVR_LOGGING_CATEGORY(MAVLinkMessageLog, "AnalyzeView.MAVLinkMessage")

namespace {

constexpr uint32_t kDebugMsgId = 254;
constexpr unsigned kDebugIndexOffset = 8;
constexpr uint32_t kSystemTimeMsgId = 2;

// Messages sent side by side in several kinds (batteries, sensors, gimbals ...) and the field
// whose value tells the kinds apart.
const QHash<uint32_t, const char *> &instanceFields()
{
    static const QHash<uint32_t, const char *> table = [] {
        QHash<uint32_t, const char *> t;
        const auto add = [&t](const char *field, std::initializer_list<uint32_t> ids) {
            for (uint32_t id : ids) {
                t.insert(id, field);
            }
        };
        add("id", {27, 105, 132, 147, 295, 296, 334, 369, 370, 371, 372, 441, 511, 11038, 11039, 12920});
        add("port", {36});
        add("sensor_id", {106, 52505});
        add("compass_id", {191, 192});
        add("axis", {194, 11010});
        add("gps_id", {232});
        add("name", {250, 251, 252, 11060});
        add("storage_id", {261});
        add("stream_id", {269, 270, 277});
        add("gimbal_device_id", {280, 281, 282, 287, 288});
        add("index", {290, 291});
        add("array_id", {350});
        add("beacon_id", {513});
        add("efi_index", {10151});
        add("obstacle_id", {11037});
        add("gimbal_id", {60010, 60011, 60012, 60013, 60014});
        return t;
    }();
    return table;
}

// Reads payload bytes; bytes past the received length are the zeros MAVLink 2 trimmed off.
template<typename T>
T readPayload(const mavlink_message_t &message, unsigned offset)
{
    const char *payload = _MAV_PAYLOAD(&message);
    char bytes[sizeof(T)] = {};
    for (unsigned i = 0; i < sizeof(T); ++i) {
        if (offset + i < message.len) {
            bytes[i] = payload[offset + i];
        }
    }
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

QByteArray readChars(const mavlink_message_t &message, unsigned offset, unsigned length)
{
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    for (unsigned i = 0; i < length; ++i) {
        bytes[i] = readPayload<char>(message, offset + i);
    }
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

QString typeText(mavlink_message_type_t type)
{
    switch (type) {
    case MAVLINK_TYPE_CHAR: return QStringLiteral("char");
    case MAVLINK_TYPE_UINT8_T: return QStringLiteral("uint8_t");
    case MAVLINK_TYPE_INT8_T: return QStringLiteral("int8_t");
    case MAVLINK_TYPE_UINT16_T: return QStringLiteral("uint16_t");
    case MAVLINK_TYPE_INT16_T: return QStringLiteral("int16_t");
    case MAVLINK_TYPE_UINT32_T: return QStringLiteral("uint32_t");
    case MAVLINK_TYPE_INT32_T: return QStringLiteral("int32_t");
    case MAVLINK_TYPE_UINT64_T: return QStringLiteral("uint64_t");
    case MAVLINK_TYPE_INT64_T: return QStringLiteral("int64_t");
    case MAVLINK_TYPE_FLOAT: return QStringLiteral("float");
    case MAVLINK_TYPE_DOUBLE: return QStringLiteral("double");
    }
    return QStringLiteral("?");
}

unsigned typeSize(mavlink_message_type_t type)
{
    switch (type) {
    case MAVLINK_TYPE_CHAR:
    case MAVLINK_TYPE_UINT8_T:
    case MAVLINK_TYPE_INT8_T: return 1;
    case MAVLINK_TYPE_UINT16_T:
    case MAVLINK_TYPE_INT16_T: return 2;
    case MAVLINK_TYPE_UINT32_T:
    case MAVLINK_TYPE_INT32_T:
    case MAVLINK_TYPE_FLOAT: return 4;
    case MAVLINK_TYPE_UINT64_T:
    case MAVLINK_TYPE_INT64_T:
    case MAVLINK_TYPE_DOUBLE: return 8;
    }
    return 0;
}

} // namespace

ZVRMAVLinkMessage::ZVRMAVLinkMessage(const mavlink_message_t &message, const QString &instanceValue, QObject *parent)
    : QObject(parent)
    , _message(message)
    , _fields(new QmlObjectListModel(this))
    , _instanceValue(instanceValue)
{
    qCDebug(MAVLinkMessageLog) << Q_FUNC_INFO << this;

    const mavlink_message_info_t *info = mavlink_get_message_info_by_id(message.msgid);
    if (!info) {
        qCWarning(MAVLinkMessageLog) << QStringLiteral("ZVRMAVLinkMessage NULL msgInfo msgid(%1)").arg(message.msgid);
        return;
    }
    _name = QString::fromLatin1(info->name);
    if (!_instanceValue.isEmpty()) {
        _name += QStringLiteral(" [%1]").arg(_instanceValue);
    }
    qCDebug(MAVLinkMessageLog) << "New Message:" << _name;

    for (unsigned i = 0; i < info->num_fields; ++i) {
        const mavlink_field_info_t &field = info->fields[i];
        const QString type = typeText(field.type);
        if (type == QLatin1String("?")) {
            qCWarning(MAVLinkMessageLog) << "Unknown MAVLink field type:" << field.type;
        }
        const QString fieldName = QString::fromLatin1(field.name);
        if (field.type != MAVLINK_TYPE_CHAR && field.array_length > 0) {
            for (unsigned j = 0; j < field.array_length; ++j) {
                _fields->append(new ZVRMAVLinkMessageField(QStringLiteral("%1[%2]").arg(fieldName).arg(j), type, this));
                _fieldMap.append({static_cast<int>(i), static_cast<int>(j)});
            }
        } else {
            _fields->append(new ZVRMAVLinkMessageField(fieldName, type, this));
            _fieldMap.append({static_cast<int>(i), -1});
        }
    }
}

ZVRMAVLinkMessage::~ZVRMAVLinkMessage()
{
    qCDebug(MAVLinkMessageLog) << Q_FUNC_INFO << this;
    _fields->clearAndDeleteContents();
}

QString ZVRMAVLinkMessage::extractInstanceValue(const mavlink_message_t &message)
{
    const auto &table = instanceFields();
    const auto it = table.constFind(message.msgid);
    if (it == table.constEnd()) {
        if (message.msgid == kDebugMsgId) {
            return QString::number(readPayload<uint8_t>(message, kDebugIndexOffset));
        }
        return QString();
    }

    const mavlink_message_info_t *info = mavlink_get_message_info_by_id(message.msgid);
    if (!info) {
        return QString();
    }
    for (unsigned i = 0; i < info->num_fields; ++i) {
        const mavlink_field_info_t &field = info->fields[i];
        if (std::strcmp(field.name, it.value()) != 0) {
            continue;
        }
        const unsigned offset = field.wire_offset;
        switch (field.type) {
        case MAVLINK_TYPE_CHAR:
            if (field.array_length > 0) {
                return QString::fromLatin1(readChars(message, offset, field.array_length)).trimmed();
            }
            return QString(QLatin1Char(readPayload<char>(message, offset)));
        case MAVLINK_TYPE_UINT8_T: return QString::number(readPayload<uint8_t>(message, offset));
        case MAVLINK_TYPE_INT8_T: return QString::number(readPayload<int8_t>(message, offset));
        case MAVLINK_TYPE_UINT16_T: return QString::number(readPayload<uint16_t>(message, offset));
        case MAVLINK_TYPE_INT16_T: return QString::number(readPayload<int16_t>(message, offset));
        case MAVLINK_TYPE_UINT32_T: return QString::number(readPayload<uint32_t>(message, offset));
        case MAVLINK_TYPE_INT32_T: return QString::number(readPayload<int32_t>(message, offset));
        case MAVLINK_TYPE_UINT64_T: return QString::number(readPayload<uint64_t>(message, offset));
        case MAVLINK_TYPE_INT64_T: return QString::number(readPayload<int64_t>(message, offset));
        default: return QString();
        }
    }
    return QString();
}

void ZVRMAVLinkMessage::update(const mavlink_message_t &message)
{
    ++_count;
    _message = message;
    if (_selected || _fieldSelected) {
        _updateFields();
    }
    emit countChanged();
}

void ZVRMAVLinkMessage::updateFieldSelection()
{
    bool selected = false;
    for (int i = 0; i < _fields->count(); ++i) {
        const auto *field = _fields->value<ZVRMAVLinkMessageField>(i);
        if (field && field->series()) {
            selected = true;
            break;
        }
    }
    if (selected != _fieldSelected) {
        _fieldSelected = selected;
        emit fieldSelectedChanged();
    }
}

void ZVRMAVLinkMessage::setSelected(bool selected)
{
    _selected = selected;
    _updateFields();
    emit selectedChanged();
}

void ZVRMAVLinkMessage::setTargetRateHz(int32_t rate)
{
    if (_targetRateHz != rate) {
        _targetRateHz = rate;
        emit targetRateHzChanged();
    }
}

void ZVRMAVLinkMessage::updateFreq()
{
    const quint64 received = _count - _lastCount;
    const double rate = 0.2 * _actualRateHz + 0.8 * static_cast<double>(received);
    _lastCount = _count;
    if (rate != _actualRateHz) {
        _actualRateHz = rate;
        emit actualRateHzChanged();
    }
}

void ZVRMAVLinkMessage::_updateFields()
{
    const mavlink_message_info_t *info = mavlink_get_message_info_by_id(_message.msgid);
    if (!info) {
        qCWarning(MAVLinkMessageLog) << "ZVRMAVLinkMessage::update NULL msgInfo msgid" << _message.msgid;
        return;
    }
    if (_fields->count() != _fieldMap.count()) {
        qCWarning(MAVLinkMessageLog) << "ZVRMAVLinkMessage::update field mapping count mismatch msgid" << _message.msgid;
        return;
    }

    for (int k = 0; k < _fields->count(); ++k) {
        auto *field = _fields->value<ZVRMAVLinkMessageField>(k);
        const auto [i, j] = _fieldMap.at(k);
        const mavlink_field_info_t &info_ = info->fields[i];
        const unsigned size = typeSize(info_.type);
        if (size == 0) {
            qCWarning(MAVLinkMessageLog) << "Unknown MAVLink field type:" << info_.type;
            continue;
        }
        const unsigned offset = info_.wire_offset + size * static_cast<unsigned>(j < 0 ? 0 : j);
        const bool element = j >= 0;

        switch (info_.type) {
        case MAVLINK_TYPE_CHAR: {
            field->setSelectable(false);
            if (info_.array_length > 0) {
                // The text ends within its field even when the sender filled every byte.
                const unsigned last = info_.wire_offset + info_.array_length - 1;
                if (last < MAVLINK_MAX_PAYLOAD_LEN) {
                    _MAV_PAYLOAD_NON_CONST(&_message)[last] = 0;
                }
                field->updateValue(QString::fromUtf8(readChars(_message, info_.wire_offset, info_.array_length)), 0);
            } else {
                field->updateValue(QString(QLatin1Char(readPayload<char>(_message, offset))), 0);
            }
            break;
        }
        case MAVLINK_TYPE_UINT8_T: {
            const auto v = readPayload<uint8_t>(_message, offset);
            field->updateValue(QString::number(v), v);
            break;
        }
        case MAVLINK_TYPE_INT8_T: {
            const auto v = readPayload<int8_t>(_message, offset);
            field->updateValue(QString::number(v), v);
            break;
        }
        case MAVLINK_TYPE_UINT16_T: {
            const auto v = readPayload<uint16_t>(_message, offset);
            field->updateValue(QString::number(v), v);
            break;
        }
        case MAVLINK_TYPE_INT16_T: {
            const auto v = readPayload<int16_t>(_message, offset);
            field->updateValue(QString::number(v), v);
            break;
        }
        case MAVLINK_TYPE_UINT32_T: {
            const auto v = readPayload<uint32_t>(_message, offset);
            if (_message.msgid == kSystemTimeMsgId && !element) {
                field->updateValue(QDateTime::fromMSecsSinceEpoch(v, Qt::UTC).toString(QStringLiteral("HH:mm:ss")), v);
            } else {
                field->updateValue(QString::number(v), v);
            }
            break;
        }
        case MAVLINK_TYPE_INT32_T: {
            const auto v = readPayload<int32_t>(_message, offset);
            field->updateValue(QString::number(v), v);
            break;
        }
        case MAVLINK_TYPE_UINT64_T: {
            const auto v = readPayload<uint64_t>(_message, offset);
            if (_message.msgid == kSystemTimeMsgId && !element) {
                const auto ms = static_cast<qint64>(v / 1000);
                field->updateValue(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy MM dd HH:mm:ss")),
                                   static_cast<double>(v));
            } else {
                field->updateValue(QString::number(v), static_cast<double>(v));
            }
            break;
        }
        case MAVLINK_TYPE_INT64_T: {
            const auto v = readPayload<int64_t>(_message, offset);
            field->updateValue(QString::number(v), static_cast<double>(v));
            break;
        }
        case MAVLINK_TYPE_FLOAT: {
            const double v = readPayload<float>(_message, offset);
            field->updateValue(QString::number(v, 'g', 10), v);
            break;
        }
        case MAVLINK_TYPE_DOUBLE: {
            const auto v = readPayload<double>(_message, offset);
            field->updateValue(QString::number(v, 'g', 15), v);
            break;
        }
        }
    }
}

#include "moc_ZVRMAVLinkMessage.cpp"
