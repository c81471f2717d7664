#include "MerovoEngineIo.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

using namespace MerovoEngineIo;

Q_DECLARE_METATYPE(MerovoEngineIo::PacketType)
Q_DECLARE_METATYPE(MerovoEngineIo::CodecError)

class MerovoEngineIoTest : public QObject
{
    Q_OBJECT

private slots:
    void decodeAccepted_data();
    void decodeAccepted();
    void decodeRefused_data();
    void decodeRefused();
    void encode_data();
    void encode();
    void payloadLimitIsInclusive();
};

namespace {
QByteArray engineIoJsonText(const QJsonValue &value)
{
    if (value.isUndefined()) {
        return "undefined";
    }
    if (value.isString()) {
        return "\"" + value.toString().toUtf8() + "\"";
    }
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}
} // namespace

void MerovoEngineIoTest::decodeAccepted_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<PacketType>("type");
    QTest::addColumn<QString>("nsp");
    QTest::addColumn<qint64>("ackId"); // -1: none
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("open, extra members ignored")
        << QByteArray(R"(0{"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})")
        << PacketType::EngineOpen << QString() << qint64(-1) << QByteArray("undefined");
    QTest::newRow("close") << QByteArray("1") << PacketType::EngineClose << QString() << qint64(-1) << QByteArray("undefined");
    QTest::newRow("bare ping") << QByteArray("2") << PacketType::EnginePing << QString() << qint64(-1) << QByteArray("undefined");
    QTest::newRow("ping with text") << QByteArray("2abc") << PacketType::EnginePing << QString() << qint64(-1) << QByteArray("\"abc\"");
    QTest::newRow("pong") << QByteArray("3") << PacketType::EnginePong << QString() << qint64(-1) << QByteArray("undefined");
    QTest::newRow("connect") << QByteArray("40") << PacketType::SocketConnect << QString() << qint64(-1) << QByteArray("undefined");
    QTest::newRow("connect nsp") << QByteArray("40/admin") << PacketType::SocketConnect << QString("/admin") << qint64(-1)
                                 << QByteArray("undefined");
    QTest::newRow("connect nsp comma") << QByteArray("40/admin,") << PacketType::SocketConnect << QString("/admin")
                                       << qint64(-1) << QByteArray("undefined");
    QTest::newRow("connect data") << QByteArray(R"(40{"sid":"x"})") << PacketType::SocketConnect << QString() << qint64(-1)
                                  << QByteArray(R"({"sid":"x"})");
    QTest::newRow("disconnect") << QByteArray("41") << PacketType::SocketDisconnect << QString() << qint64(-1)
                                << QByteArray("undefined");
    QTest::newRow("event") << QByteArray(R"(42["join",{"room":"towers:auth"}])") << PacketType::SocketEvent << QString()
                           << qint64(-1) << QByteArray(R"(["join",{"room":"towers:auth"}])");
    QTest::newRow("event with id in nsp") << QByteArray(R"(42/admin,7["a"])") << PacketType::SocketEvent << QString("/admin")
                                          << qint64(7) << QByteArray(R"(["a"])");
    QTest::newRow("empty ack") << QByteArray("4312[]") << PacketType::SocketAck << QString() << qint64(12) << QByteArray("[]");
    QTest::newRow("connect_error") << QByteArray(R"(44{"message":"no"})") << PacketType::SocketConnectError << QString()
                                   << qint64(-1) << QByteArray(R"({"message":"no"})");
}

void MerovoEngineIoTest::decodeAccepted()
{
    QFETCH(QByteArray, frame);
    QFETCH(PacketType, type);
    QFETCH(QString, nsp);
    QFETCH(qint64, ackId);
    QFETCH(QByteArray, data);

    const DecodeResult result = decode(frame, false, 1000);
    QCOMPARE(result.errorMessage, QString());
    QCOMPARE(result.error, CodecError::None);
    QCOMPARE(result.packet.type, type);
    QCOMPARE(result.packet.namespaceName, nsp);
    QCOMPARE(result.packet.ackId.value_or(-1), ackId);
    QCOMPARE(engineIoJsonText(result.packet.data), data);
    if (type == PacketType::EngineOpen) {
        QCOMPARE(result.packet.sid, QString("abc"));
        QCOMPARE(result.packet.pingInterval, 25000);
        QCOMPARE(result.packet.pingTimeout, 20000);
        QCOMPARE(result.packet.maxPayload, 1000000);
    }
}

void MerovoEngineIoTest::decodeRefused_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<CodecError>("error");
    QTest::addColumn<QString>("message"); // empty: the JSON parser's text

    QTest::newRow("binary, even empty") << QByteArray() << true << CodecError::BinaryFrame
                                        << "Binary websocket frames are unsupported";
    QTest::newRow("empty") << QByteArray() << false << CodecError::EmptyPacket << "Engine.IO packet is empty";
    QTest::newRow("open fraction") << QByteArray(R"(0{"sid":"a","pingInterval":1,"pingTimeout":20000.5,"maxPayload":1})")
                                   << false << CodecError::InvalidPacket << "Engine.IO open payload is missing required fields";
    QTest::newRow("open without maxPayload") << QByteArray(R"(0{"sid":"a","pingInterval":1,"pingTimeout":2})") << false
                                             << CodecError::InvalidPacket
                                             << "Engine.IO open payload is missing required fields";
    QTest::newRow("open array") << QByteArray("0[]") << false << CodecError::InvalidPacket
                                << "Engine.IO open payload must be an object";
    QTest::newRow("open bad json") << QByteArray("0{") << false << CodecError::InvalidJson << QString();
    QTest::newRow("close with payload") << QByteArray("1x") << false << CodecError::InvalidPacket
                                        << "Engine.IO close packet cannot have a payload";
    QTest::newRow("engine 5") << QByteArray("5") << false << CodecError::UnknownPacketType << "Unknown Engine.IO packet type";
    QTest::newRow("engine 6") << QByteArray("6") << false << CodecError::UnknownPacketType << "Unknown Engine.IO packet type";
    QTest::newRow("socket type missing") << QByteArray("4") << false << CodecError::InvalidPacket
                                         << "Socket.IO packet type is missing";
    QTest::newRow("socket 5") << QByteArray("45") << false << CodecError::UnknownPacketType << "Unknown Socket.IO packet type";
    QTest::newRow("socket 6") << QByteArray("46") << false << CodecError::UnknownPacketType << "Unknown Socket.IO packet type";
    QTest::newRow("event nsp without comma") << QByteArray(R"(42/admin["a"])") << false << CodecError::InvalidPacket
                                             << "Socket.IO namespace must end with a comma";
    QTest::newRow("event id overflow") << QByteArray(R"(4299999999999999999999["a"])") << false << CodecError::InvalidPacket
                                       << "Invalid Socket.IO acknowledgement ID";
    QTest::newRow("ack without id") << QByteArray(R"(43["a"])") << false << CodecError::InvalidPacket
                                    << "Socket.IO ack requires an acknowledgement ID";
    QTest::newRow("event empty array") << QByteArray("42[]") << false << CodecError::InvalidPacket
                                       << "Socket.IO event must start with an event name";
    QTest::newRow("event number name") << QByteArray("42[1]") << false << CodecError::InvalidPacket
                                       << "Socket.IO event must start with an event name";
    QTest::newRow("event object") << QByteArray("42{}") << false << CodecError::InvalidPacket
                                  << "Socket.IO payload must be an array";
    QTest::newRow("event nothing") << QByteArray("42") << false << CodecError::InvalidJson << QString();
    QTest::newRow("disconnect data") << QByteArray("41[]") << false << CodecError::InvalidPacket
                                     << "Invalid Socket.IO disconnect packet";
    QTest::newRow("connect array") << QByteArray("40[]") << false << CodecError::InvalidPacket
                                   << "Socket.IO payload must be an object";
    QTest::newRow("connect_error array") << QByteArray("44[]") << false << CodecError::InvalidPacket
                                         << "Socket.IO payload must be an object";
}

void MerovoEngineIoTest::decodeRefused()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, binary);
    QFETCH(CodecError, error);
    QFETCH(QString, message);

    const DecodeResult result = decode(frame, binary, 1000);
    QCOMPARE(result.error, error);
    if (!message.isEmpty()) {
        QCOMPARE(result.errorMessage, message);
    } else {
        QVERIFY(!result.errorMessage.isEmpty());
    }
}

void MerovoEngineIoTest::encode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("nsp");
    QTest::addColumn<qint64>("ackId"); // -1: none
    QTest::addColumn<QByteArray>("data"); // JSON text, empty for none, "'x" for the string x
    QTest::addColumn<QByteArray>("expected"); // empty: refused
    QTest::addColumn<QString>("message");

    const QByteArray join = R"(["join",{"room":"towers:auth"}])";
    QTest::newRow("event") << int(PacketType::SocketEvent) << QString() << qint64(-1) << join << "42" + join << QString();
    QTest::newRow("event id") << int(PacketType::SocketEvent) << QString() << qint64(7) << join << "427" + join << QString();
    QTest::newRow("event nsp id") << int(PacketType::SocketEvent) << QString("/admin") << qint64(7) << join
                                  << "42/admin,7" + join << QString();
    QTest::newRow("connect") << int(PacketType::SocketConnect) << QString() << qint64(-1) << QByteArray() << QByteArray("40")
                             << QString();
    QTest::newRow("disconnect") << int(PacketType::SocketDisconnect) << QString() << qint64(-1) << QByteArray()
                                << QByteArray("41") << QString();
    QTest::newRow("object keys sorted") << int(PacketType::SocketConnect) << QString() << qint64(-1)
                                        << QByteArray(R"({"b":1,"a":2})") << QByteArray(R"(40{"a":2,"b":1})") << QString();
    QTest::newRow("pong text") << int(PacketType::EnginePong) << QString() << qint64(-1) << QByteArray("'probe")
                               << QByteArray("3probe") << QString();
    QTest::newRow("empty ack with id") << int(PacketType::SocketAck) << QString() << qint64(3) << QByteArray("[]")
                                       << QByteArray("433[]") << QString();
    QTest::newRow("disconnect with data") << int(PacketType::SocketDisconnect) << QString() << qint64(-1)
                                          << QByteArray("[]") << QByteArray() << "Socket.IO disconnect cannot have data";
    QTest::newRow("connect with id") << int(PacketType::SocketConnect) << QString() << qint64(1) << QByteArray()
                                     << QByteArray() << "Socket.IO connect cannot have an ack ID";
    QTest::newRow("ack without id") << int(PacketType::SocketAck) << QString() << qint64(-1) << QByteArray("[]")
                                    << QByteArray() << "Socket.IO ack requires an ack ID";
    QTest::newRow("event without name") << int(PacketType::SocketEvent) << QString() << qint64(-1) << QByteArray("[1]")
                                        << QByteArray() << "Socket.IO event must start with an event name";
    QTest::newRow("event without data") << int(PacketType::SocketEvent) << QString() << qint64(-1) << QByteArray()
                                        << QByteArray() << "Socket.IO payload is required";
    QTest::newRow("namespace with comma") << int(PacketType::SocketEvent) << QString("/a,b") << qint64(-1) << join
                                          << QByteArray() << "Invalid Socket.IO namespace";
    QTest::newRow("ping object") << int(PacketType::EnginePing) << QString() << qint64(-1) << QByteArray("{}")
                                 << QByteArray() << "Engine.IO ping payload must be text";
    QTest::newRow("unknown type") << 42 << QString() << qint64(-1) << QByteArray() << QByteArray() << "Unknown packet type";
}

void MerovoEngineIoTest::encode()
{
    QFETCH(int, type);
    QFETCH(QString, nsp);
    QFETCH(qint64, ackId);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);
    QFETCH(QString, message);

    Packet packet;
    packet.type = PacketType(type);
    packet.namespaceName = nsp;
    if (ackId >= 0) {
        packet.ackId = ackId;
    }
    if (data.startsWith('\'')) {
        packet.data = QString::fromUtf8(data.mid(1));
    } else if (!data.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(data);
        packet.data = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    const EncodeResult result = MerovoEngineIo::encode(packet, 1000);
    QCOMPARE(result.bytes, expected);
    QCOMPARE(result.errorMessage, message);
    QCOMPARE(result.error == CodecError::None, !expected.isEmpty());
}

void MerovoEngineIoTest::payloadLimitIsInclusive()
{
    const QByteArray frame = R"(42["abc"])";
    QCOMPARE(decode(frame, false, frame.size()).error, CodecError::None);
    QCOMPARE(decode(frame, false, frame.size() - 1).error, CodecError::PayloadTooLarge);
    QCOMPARE(decode(frame, false, -1).error, CodecError::InvalidPacket);

    Packet packet;
    packet.type = PacketType::SocketEvent;
    packet.data = QJsonArray{QStringLiteral("abc")};
    QCOMPARE(MerovoEngineIo::encode(packet, frame.size()).bytes, frame);
    const EncodeResult tooLong = MerovoEngineIo::encode(packet, frame.size() - 1);
    QCOMPARE(tooLong.error, CodecError::PayloadTooLarge);
    QCOMPARE(tooLong.errorMessage, QStringLiteral("Encoded packet exceeds maxPayload"));
    QVERIFY(tooLong.bytes.isEmpty());
}

QTEST_GUILESS_MAIN(MerovoEngineIoTest)
#include "MerovoEngineIoTest.moc"
