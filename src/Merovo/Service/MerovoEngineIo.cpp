#include "MerovoEngineIo.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>
#include <limits>

namespace MerovoEngineIo {

namespace {

DecodeResult decodeFailure(CodecError error, const QString &message)
{
    DecodeResult result;
    result.error = error;
    result.errorMessage = message;
    return result;
}

EncodeResult encodeFailure(CodecError error, const QString &message)
{
    EncodeResult result;
    result.error = error;
    result.errorMessage = message;
    return result;
}

// JSON of any kind, also a bare value; QJsonDocument parses only arrays and objects, so a
// scalar is parsed inside an array.
bool parseJson(const QByteArray &text, QJsonValue &value, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + QByteArray("]"), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) {
        // Report the parser's own text for the payload as given.
        QJsonParseError direct;
        QJsonDocument::fromJson(text, &direct);
        error = direct.error != QJsonParseError::NoError ? direct.errorString() : QStringLiteral("illegal value");
        return false;
    }
    value = document.array().at(0);
    return true;
}

QByteArray compactJson(const QJsonValue &value)
{
    if (value.isObject()) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    }
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    }
    QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

bool wholeNonNegative(const QJsonValue &value, qint64 &out)
{
    if (!value.isDouble()) {
        return false;
    }
    const double number = value.toDouble();
    if (!(number >= 0.0) || std::floor(number) != number || number >= 9.2e18) {
        return false;
    }
    out = static_cast<qint64>(number);
    return true;
}

DecodeResult decodeOpen(const QByteArray &payload)
{
    QJsonValue value;
    QString error;
    if (!parseJson(payload, value, error)) {
        return decodeFailure(CodecError::InvalidJson, error);
    }
    if (!value.isObject()) {
        return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Engine.IO open payload must be an object"));
    }
    const QJsonObject object = value.toObject();
    DecodeResult result;
    Packet &packet = result.packet;
    packet.type = PacketType::EngineOpen;
    const QJsonValue sid = object.value(QStringLiteral("sid"));
    if (!sid.isString() || sid.toString().isEmpty()
        || !wholeNonNegative(object.value(QStringLiteral("pingInterval")), packet.pingInterval)
        || !wholeNonNegative(object.value(QStringLiteral("pingTimeout")), packet.pingTimeout)
        || !wholeNonNegative(object.value(QStringLiteral("maxPayload")), packet.maxPayload)) {
        return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Engine.IO open payload is missing required fields"));
    }
    packet.sid = sid.toString();
    return result;
}

DecodeResult decodeSocket(const QByteArray &payload)
{
    if (payload.isEmpty()) {
        return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO packet type is missing"));
    }
    const char type = payload.at(0);
    if (type < '0' || type > '4') {
        return decodeFailure(CodecError::UnknownPacketType, QStringLiteral("Unknown Socket.IO packet type"));
    }
    qsizetype pos = 1;
    DecodeResult result;
    Packet &packet = result.packet;

    if (pos < payload.size() && payload.at(pos) == '/') {
        const qsizetype comma = payload.indexOf(',', pos);
        if (comma < 0) {
            if (type == '0' || type == '1') {
                packet.namespaceName = QString::fromUtf8(payload.mid(pos));
                pos = payload.size();
            } else {
                return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO namespace must end with a comma"));
            }
        } else {
            packet.namespaceName = QString::fromUtf8(payload.mid(pos, comma - pos));
            pos = comma + 1;
        }
    }

    if (type == '2' || type == '3') {
        qsizetype end = pos;
        while (end < payload.size() && payload.at(end) >= '0' && payload.at(end) <= '9') {
            ++end;
        }
        if (end > pos) {
            bool ok = false;
            const qint64 id = payload.mid(pos, end - pos).toLongLong(&ok);
            if (!ok) {
                return decodeFailure(CodecError::InvalidPacket, type == '2'
                                                                    ? QStringLiteral("Invalid Socket.IO acknowledgement ID")
                                                                    : QStringLiteral("Socket.IO ack requires an acknowledgement ID"));
            }
            packet.ackId = id;
            pos = end;
        }
    }

    const QByteArray rest = payload.mid(pos);
    switch (type) {
    case '0':
        packet.type = PacketType::SocketConnect;
        if (!rest.isEmpty()) {
            QJsonValue value;
            QString error;
            if (!parseJson(rest, value, error)) {
                return decodeFailure(CodecError::InvalidJson, error);
            }
            if (!value.isObject()) {
                return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an object"));
            }
            packet.data = value;
        }
        return result;
    case '1':
        if (!rest.isEmpty()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Invalid Socket.IO disconnect packet"));
        }
        packet.type = PacketType::SocketDisconnect;
        return result;
    default:
        break;
    }

    QJsonValue value;
    QString error;
    if (!parseJson(rest, value, error)) {
        return decodeFailure(CodecError::InvalidJson, error);
    }
    if (type == '2') {
        if (!value.isArray()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an array"));
        }
        const QJsonArray array = value.toArray();
        if (array.isEmpty() || !array.at(0).isString()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO event must start with an event name"));
        }
        packet.type = PacketType::SocketEvent;
    } else if (type == '3') {
        if (!packet.ackId) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO ack requires an acknowledgement ID"));
        }
        if (!value.isArray()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an array"));
        }
        packet.type = PacketType::SocketAck;
    } else {
        if (!value.isObject()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an object"));
        }
        packet.type = PacketType::SocketConnectError;
    }
    packet.data = value;
    return result;
}

EncodeResult encodeSocket(const Packet &packet, char type)
{
    if (!packet.namespaceName.isEmpty()
        && (!packet.namespaceName.startsWith(QLatin1Char('/')) || packet.namespaceName.contains(QLatin1Char(',')))) {
        return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Invalid Socket.IO namespace"));
    }
    const bool hasData = !packet.data.isUndefined();
    QByteArray text("4");
    text += type;
    if (!packet.namespaceName.isEmpty()) {
        text += packet.namespaceName.toUtf8();
        if (hasData || packet.ackId) {
            text += ',';
        }
    }
    if (packet.ackId) {
        if (*packet.ackId < 0) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Acknowledgement ID cannot be negative"));
        }
        text += QByteArray::number(*packet.ackId);
    }
    const bool required = type == '2' || type == '3' || type == '4';
    if (!hasData) {
        if (required) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload is required"));
        }
    } else {
        if ((type == '0' || type == '4') && !packet.data.isObject()) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an object"));
        }
        if (type == '2' || type == '3') {
            if (!packet.data.isArray()) {
                return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO payload must be an array"));
            }
            const QJsonArray array = packet.data.toArray();
            if (type == '2' && (array.isEmpty() || !array.at(0).isString())) {
                return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO event must start with an event name"));
            }
        }
        text += compactJson(packet.data);
    }
    EncodeResult result;
    result.bytes = text;
    return result;
}

} // namespace

DecodeResult decode(const QByteArray &bytes, bool binary, qint64 maxPayload)
{
    if (binary) {
        return decodeFailure(CodecError::BinaryFrame, QStringLiteral("Binary websocket frames are unsupported"));
    }
    if (bytes.isEmpty()) {
        return decodeFailure(CodecError::EmptyPacket, QStringLiteral("Engine.IO packet is empty"));
    }
    if (maxPayload < 0) {
        return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Payload limit cannot be negative"));
    }
    if (bytes.size() > maxPayload) {
        return decodeFailure(CodecError::PayloadTooLarge, QStringLiteral("Engine.IO packet exceeds maxPayload"));
    }
    const QByteArray payload = bytes.mid(1);
    switch (bytes.at(0)) {
    case '0':
        return decodeOpen(payload);
    case '1':
        if (!payload.isEmpty()) {
            return decodeFailure(CodecError::InvalidPacket, QStringLiteral("Engine.IO close packet cannot have a payload"));
        }
        {
            DecodeResult result;
            result.packet.type = PacketType::EngineClose;
            return result;
        }
    case '2':
    case '3': {
        DecodeResult result;
        result.packet.type = bytes.at(0) == '2' ? PacketType::EnginePing : PacketType::EnginePong;
        if (!payload.isEmpty()) {
            result.packet.data = QString::fromUtf8(payload);
        }
        return result;
    }
    case '4':
        return decodeSocket(payload);
    default:
        return decodeFailure(CodecError::UnknownPacketType, QStringLiteral("Unknown Engine.IO packet type"));
    }
}

EncodeResult encode(const Packet &packet, qint64 maxPayload)
{
    EncodeResult result;
    switch (packet.type) {
    case PacketType::EngineOpen: {
        if (packet.sid.isEmpty() || packet.pingInterval < 0 || packet.pingTimeout < 0 || packet.maxPayload < 0) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Invalid Engine.IO open payload"));
        }
        const QJsonObject open{
            {QStringLiteral("maxPayload"), packet.maxPayload},
            {QStringLiteral("pingInterval"), packet.pingInterval},
            {QStringLiteral("pingTimeout"), packet.pingTimeout},
            {QStringLiteral("sid"), packet.sid},
        };
        result.bytes = QByteArray("0") + QJsonDocument(open).toJson(QJsonDocument::Compact);
        break;
    }
    case PacketType::EngineClose:
        result.bytes = QByteArray("1");
        break;
    case PacketType::EnginePing:
    case PacketType::EnginePong:
        if (!packet.data.isUndefined() && !packet.data.isString()) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Engine.IO ping payload must be text"));
        }
        result.bytes = QByteArray(packet.type == PacketType::EnginePing ? "2" : "3") + packet.data.toString().toUtf8();
        break;
    case PacketType::SocketConnect:
        if (packet.ackId) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO connect cannot have an ack ID"));
        }
        result = encodeSocket(packet, '0');
        break;
    case PacketType::SocketDisconnect:
        if (packet.ackId || !packet.data.isUndefined()) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO disconnect cannot have data"));
        }
        result = encodeSocket(packet, '1');
        break;
    case PacketType::SocketEvent:
        result = encodeSocket(packet, '2');
        break;
    case PacketType::SocketAck:
        if (!packet.ackId) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO ack requires an ack ID"));
        }
        result = encodeSocket(packet, '3');
        break;
    case PacketType::SocketConnectError:
        if (packet.ackId) {
            return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Socket.IO connect_error cannot have an ack ID"));
        }
        result = encodeSocket(packet, '4');
        break;
    default:
        return encodeFailure(CodecError::UnknownPacketType, QStringLiteral("Unknown packet type"));
    }
    if (result.error != CodecError::None) {
        return result;
    }
    if (maxPayload < 0) {
        return encodeFailure(CodecError::InvalidPacket, QStringLiteral("Payload limit cannot be negative"));
    }
    if (result.bytes.size() > maxPayload) {
        return encodeFailure(CodecError::PayloadTooLarge, QStringLiteral("Encoded packet exceeds maxPayload"));
    }
    return result;
}

} // namespace MerovoEngineIo
