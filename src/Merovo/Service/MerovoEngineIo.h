#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// Engine.IO 4 and Socket.IO 5 text packets, one per WebSocket message, as far as the
// cloud socket uses them. Pure functions; safe from any thread.
namespace MerovoEngineIo {

enum class PacketType : quint8 {
    EngineOpen = 0,
    EngineClose = 1,
    EnginePing = 2,
    EnginePong = 3,
    SocketConnect = 4,
    SocketDisconnect = 5,
    SocketEvent = 6,
    SocketAck = 7,
    SocketConnectError = 8,
};

enum class CodecError : quint8 {
    None = 0,
    BinaryFrame = 1,
    EmptyPacket = 2,
    UnknownPacketType = 3,
    InvalidJson = 4,
    InvalidPacket = 5,
    PayloadTooLarge = 6,
};

struct Packet
{
    PacketType type = PacketType::EngineClose;
    QString sid;
    qint64 pingInterval = 0;
    qint64 pingTimeout = 0;
    qint64 maxPayload = 0;
    QString namespaceName;
    std::optional<qint64> ackId;
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
};

struct DecodeResult
{
    Packet packet;
    CodecError error = CodecError::None;
    QString errorMessage;
};

struct EncodeResult
{
    QByteArray bytes;
    CodecError error = CodecError::None;
    QString errorMessage;
};

DecodeResult decode(const QByteArray &bytes, bool binary, qint64 maxPayload);
EncodeResult encode(const Packet &packet, qint64 maxPayload);

} // namespace MerovoEngineIo
