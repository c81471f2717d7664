// The vehicle side of MAVLink FTP over a folder. The request layout is read byte by byte
// here, independently of the ground station's struct, so a layout fault shows in tests.
#include "SimulatedVehicle.h"

#include "TestArchive.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <cstring>

namespace {

enum Opcode : uint8_t {
    kTerminate = 1,
    kReset = 2,
    kList = 3,
    kOpenRO = 4,
    kRead = 5,
    kCreate = 6,
    kWrite = 7,
    kRemoveFile = 8,
    kCreateDirectory = 9,
    kRemoveDirectory = 10,
    kBurstRead = 15,
    kListWithTime = 16,
    kAck = 128,
    kNak = 129,
};

enum Error : uint8_t {
    kFail = 1,
    kFailErrno = 2,
    kInvalidSession = 4,
    kNoSessionsAvailable = 5,
    kEof = 6,
    kUnknownCommand = 7,
    kFileNotFound = 10,
};

constexpr int kHeaderSize = 12;
constexpr int kDataSize = 239;
constexpr int kPayloadSize = kHeaderSize + kDataSize;
constexpr int kPacketsPerTick = 16;
constexpr int kErrnoNotEmpty = 39;

// One request or reply, as the 251 payload bytes travel.
struct Packet
{
    QByteArray bytes = QByteArray(kPayloadSize, '\0');

    uint16_t seq() const { return qFromLittleEndian<uint16_t>(bytes.constData()); }
    uint8_t session() const { return static_cast<uint8_t>(bytes[2]); }
    uint8_t opcode() const { return static_cast<uint8_t>(bytes[3]); }
    uint8_t size() const { return static_cast<uint8_t>(bytes[4]); }
    uint32_t offset() const { return qFromLittleEndian<uint32_t>(bytes.constData() + 8); }
    QByteArray data() const { return bytes.mid(kHeaderSize, qMin<int>(size(), kDataSize)); }
    QString path() const
    {
        const QByteArray raw = data();
        const qsizetype zero = raw.indexOf('\0');
        return QString::fromUtf8(zero >= 0 ? raw.left(zero) : raw);
    }

    static Packet reply(const Packet &request, uint8_t opcode, uint16_t seq)
    {
        Packet packet;
        qToLittleEndian<uint16_t>(seq, packet.bytes.data());
        packet.bytes[2] = static_cast<char>(request.session());
        packet.bytes[3] = static_cast<char>(opcode);
        packet.bytes[5] = static_cast<char>(request.opcode());
        qToLittleEndian<uint32_t>(request.offset(), packet.bytes.data() + 8);
        return packet;
    }
    void setSession(uint8_t session) { bytes[2] = static_cast<char>(session); }
    void setOffset(uint32_t offset) { qToLittleEndian<uint32_t>(offset, bytes.data() + 8); }
    void setBurstComplete(bool complete) { bytes[6] = complete ? 1 : 0; }
    void setData(const QByteArray &data)
    {
        const int size = qMin<int>(data.size(), kDataSize);
        std::memcpy(bytes.data() + kHeaderSize, data.constData(), static_cast<size_t>(size));
        bytes[4] = static_cast<char>(size);
    }
};

Packet nak(const Packet &request, uint8_t code, uint8_t errnoValue = 0)
{
    Packet packet = Packet::reply(request, kNak, static_cast<uint16_t>(request.seq() + 1));
    QByteArray data(1, static_cast<char>(code));
    if (code == kFailErrno) {
        data.append(static_cast<char>(errnoValue));
    }
    packet.setData(data);
    return packet;
}

Packet ack(const Packet &request, const QByteArray &data = QByteArray())
{
    Packet packet = Packet::reply(request, kAck, static_cast<uint16_t>(request.seq() + 1));
    packet.setData(data);
    return packet;
}

} // namespace

int SimulatedVehicle::ftpRequestCount(uint8_t opcode) const
{
    int count = 0;
    for (const FtpRequest &request : _ftpRequests) {
        count += request.opcode == opcode ? 1 : 0;
    }
    return count;
}

uint8_t SimulatedVehicle::openOtherClientFtpSession()
{
    uint8_t id = _ftpFirstSession;
    while (_ftpSessions.contains(id)) {
        ++id;
    }
    _ftpSessions.insert(id, FtpSession{QByteArray("another client's file"), QString(), false});
    return id;
}

void SimulatedVehicle::clearFtpScripts()
{
    _ftpDroppedPackets.clear();
    _ftpBurstPacketsSent = 0;
    _ftpDropEofNaks = 0;
    _ftpEndlessBurst = false;
    _ftpSilent.clear();
    _ftpDroppedReplies.clear();
    _ftpNaks.clear();
    _ftpAnswerDelayMs = 0;
    _ftpLossPercent = 0.0;
    _ftpLinkLossPercent = 0.0;
    _ftpRequestsLost = 0;
    _ftpRepliesLost = 0;
    _ftpLastReply.clear();
    _ftpRequests.clear();
}

QByteArray SimulatedVehicle::packedParamFile() const
{
    const QList<StoredParameter> parameters = _componentParams.value(_componentId);
    QByteArray file(6, '\0');
    qToLittleEndian<quint16>(0x671B, file.data());
    qToLittleEndian<quint16>(static_cast<quint16>(parameters.count()), file.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(parameters.count()), file.data() + 4);
    QByteArray previous;
    for (const StoredParameter &parameter : parameters) {
        const QByteArray name = parameter.name.toLatin1().left(16);
        int common = 0;
        while (common < 15 && common < name.size() - 1 && common < previous.size() && name[common] == previous[common]) {
            ++common;
        }
        const float number = plainParamValue(parameter.type, parameter.wire);
        QByteArray value(4, '\0');
        uint8_t ptype = 4;
        switch (parameter.type) {
        case MAV_PARAM_TYPE_INT8:
        case MAV_PARAM_TYPE_UINT8:
            ptype = 1;
            value = QByteArray(1, static_cast<char>(static_cast<int8_t>(number)));
            break;
        case MAV_PARAM_TYPE_INT16:
        case MAV_PARAM_TYPE_UINT16:
            ptype = 2;
            value.resize(2);
            qToLittleEndian<qint16>(static_cast<qint16>(number), value.data());
            break;
        case MAV_PARAM_TYPE_INT32:
        case MAV_PARAM_TYPE_UINT32:
            ptype = 3;
            qToLittleEndian<qint32>(static_cast<qint32>(number), value.data());
            break;
        default:
            qToLittleEndian<float>(number, value.data());
            break;
        }
        const int newLength = static_cast<int>(name.size()) - common;
        file.append(static_cast<char>(ptype));
        file.append(static_cast<char>(common | ((newLength - 1) << 4)));
        file.append(name.mid(common));
        file.append(value);
        previous = name;
    }
    return file;
}

QMap<QString, QByteArray> SimulatedVehicle::archiveEntries()
{
    return {{QStringLiteral("README.txt"), QByteArrayLiteral("Setup backup of the simulated vehicle.\n")},
            {QStringLiteral("params/vehicle.parm"), QByteArrayLiteral("FRAME_CLASS,1\nFRAME_TYPE,1\n")},
            {QStringLiteral("scripts/hello.lua"), QByteArrayLiteral("gcs:send_text(6, \"hello\")\n")}};
}

bool SimulatedVehicle::publishArchiveOverFtp(const QString &vehiclePath)
{
    const QString path = _ftpLocalPath(vehiclePath);
    if (path.isEmpty() || path == _ftpRoot || !QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QList<TestArchive::Entry> entries;
    const QMap<QString, QByteArray> contents = archiveEntries();
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        entries.append({it.key(), it.value()});
    }
    return TestArchive::write(path, entries, TestArchive::Container::Zip);
}

QString SimulatedVehicle::_ftpLocalPath(const QString &vehiclePath) const
{
    if (_ftpRoot.isEmpty()) {
        return QString();
    }
    const QStringList segments = vehiclePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral("."))) {
        return QString();
    }
    return segments.isEmpty() ? _ftpRoot : QDir(_ftpRoot).filePath(segments.join(QLatin1Char('/')));
}

QStringList SimulatedVehicle::_ftpListing(const QString &dir, bool withTime) const
{
    QStringList lines;
    const QFileInfoList entries = QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            lines.append(QStringLiteral("D") + entry.fileName());
        } else if (withTime) {
            lines.append(QStringLiteral("F%1\t%2\t%3")
                             .arg(entry.fileName())
                             .arg(entry.size())
                             .arg(entry.lastModified().toSecsSinceEpoch()));
        } else {
            lines.append(QStringLiteral("F%1\t%2").arg(entry.fileName()).arg(entry.size()));
        }
    }
    return lines;
}

void SimulatedVehicle::_sendFtp(uint8_t component, uint8_t gcsSystem, uint8_t gcsComponent, const QByteArray &request)
{
    mavlink_file_transfer_protocol_t payload{};
    payload.target_network = 0;
    payload.target_system = gcsSystem;
    payload.target_component = gcsComponent;
    std::memcpy(payload.payload, request.constData(), sizeof(payload.payload));
    if (_ftpLinkLossPercent > 0.0 && _ftpLinkRandom.bounded(100.0) < _ftpLinkLossPercent) {
        ++_ftpRepliesLost;
        return;
    }
    sendPayload(MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL, payload, -1, component);
}

void SimulatedVehicle::_handleFtp(const mavlink_message_t &message)
{
    mavlink_file_transfer_protocol_t payload;
    mavlink_msg_file_transfer_protocol_decode(&message, &payload);
    if (payload.target_system != _systemId || !_answering) {
        return;
    }
    if (_ftpLinkLossPercent > 0.0 && _ftpLinkRandom.bounded(100.0) < _ftpLinkLossPercent) {
        ++_ftpRequestsLost;
        return;
    }
    Packet request;
    std::memcpy(request.bytes.data(), payload.payload, kPayloadSize);
    FtpRequest record;
    record.opcode = request.opcode();
    record.seq = request.seq();
    record.session = request.session();
    record.offset = request.offset();
    record.size = request.size();
    record.targetComponent = payload.target_component;
    switch (request.opcode()) {
    case kList:
    case kListWithTime:
    case kOpenRO:
    case kCreate:
    case kRemoveFile:
    case kCreateDirectory:
    case kRemoveDirectory:
        record.path = request.path();
        break;
    default:
        break;
    }
    _ftpRequests.append(record);

    // A new request ends a burst still going.
    _ftpBurst.active = false;

    auto silent = _ftpSilent.find(request.opcode());
    if (silent != _ftpSilent.end() && silent.value() != 0) {
        if (silent.value() > 0) {
            --silent.value();
        }
        return;
    }
    if (request.opcode() != kBurstRead && !_ftpLastReply.isEmpty() && request.seq() == _ftpLastReplySeq
        && request.opcode() == _ftpLastReplyOpcode) {
        auto dropped = _ftpDroppedReplies.find(request.opcode());
        if (dropped != _ftpDroppedReplies.end() && dropped.value() > 0) {
            --dropped.value();
            return;
        }
        const uint8_t component = payload.target_component ? payload.target_component : _componentId;
        _sendFtp(component, message.sysid, message.compid, _ftpLastReply);
        return;
    }
    if (_ftpAnswerDelayMs > 0) {
        QTimer::singleShot(_ftpAnswerDelayMs, this, [this, message] { _answerFtp(message); });
    } else {
        _answerFtp(message);
    }
}

void SimulatedVehicle::_answerFtp(const mavlink_message_t &message)
{
    mavlink_file_transfer_protocol_t payload;
    mavlink_msg_file_transfer_protocol_decode(&message, &payload);
    Packet request;
    std::memcpy(request.bytes.data(), payload.payload, kPayloadSize);
    const uint8_t component = payload.target_component ? payload.target_component : _componentId;
    const auto send = [&](const Packet &reply) {
        _ftpLastReply = reply.bytes;
        _ftpLastReplySeq = request.seq();
        _ftpLastReplyOpcode = request.opcode();
        auto dropped = _ftpDroppedReplies.find(request.opcode());
        if (dropped != _ftpDroppedReplies.end() && dropped.value() > 0) {
            --dropped.value();
            return;
        }
        _sendFtp(component, message.sysid, message.compid, reply.bytes);
    };

    const auto scripted = _ftpNaks.constFind(request.opcode());
    if (scripted != _ftpNaks.constEnd()) {
        send(nak(request, scripted->first, scripted->second));
        return;
    }

    switch (request.opcode()) {
    case kList:
    case kListWithTime:
    case kOpenRO:
    case kCreate:
    case kRemoveFile:
    case kCreateDirectory:
    case kRemoveDirectory:
        // Paths are matched as they come, as a vehicle does: "//x" is not "/x".
        if (request.path().contains(QLatin1String("//"))) {
            send(nak(request, kFileNotFound));
            return;
        }
        break;
    default:
        break;
    }

    switch (request.opcode()) {
    case kTerminate: {
        if (_ftpSessions.remove(request.session()) == 0) {
            send(nak(request, kInvalidSession));
        } else {
            send(ack(request));
        }
        return;
    }
    case kReset:
        _ftpSessions.clear();
        send(ack(request));
        return;
    case kOpenRO:
    case kCreate: {
        if (_ftpSessions.count() >= _ftpMaxSessions) {
            send(nak(request, kNoSessionsAvailable));
            return;
        }
        FtpSession session;
        QString path = request.path();
        const qsizetype query = path.indexOf(QLatin1Char('?'));
        if (query >= 0) {
            path.truncate(query);
        }
        if (request.opcode() == kOpenRO) {
            const QString memoryPath = path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
            if (_ftpFiles.contains(memoryPath)) {
                session.data = _ftpFiles.value(memoryPath);
            } else if (path == QLatin1String("@PARAM/param.pck")) {
                if (!_ftpServesParamFile) {
                    send(nak(request, kFileNotFound));
                    return;
                }
                session.data = packedParamFile();
            } else {
                QFile file(_ftpLocalPath(path));
                if (file.fileName().isEmpty() || !QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
                    send(nak(request, kFileNotFound));
                    return;
                }
                session.data = file.readAll();
            }
        } else {
            session.writePath = _ftpLocalPath(path);
            session.writing = true;
            QFile file(session.writePath);
            if (session.writePath.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                send(nak(request, kFail));
                return;
            }
        }
        uint8_t id = _ftpFirstSession;
        while (_ftpSessions.contains(id)) {
            ++id;
        }
        const uint32_t size = _ftpAnnouncedSize != 0 ? _ftpAnnouncedSize : static_cast<uint32_t>(session.data.size());
        _ftpSessions.insert(id, session);
        Packet reply = ack(request);
        reply.setSession(id);
        if (request.opcode() == kOpenRO) {
            QByteArray length(4, '\0');
            qToLittleEndian<uint32_t>(size, length.data());
            reply.setData(length);
        }
        send(reply);
        return;
    }
    case kRead: {
        const auto session = _ftpSessions.constFind(request.session());
        if (session == _ftpSessions.constEnd() || session->writing) {
            send(nak(request, kInvalidSession));
            return;
        }
        if (request.offset() >= static_cast<uint32_t>(session->data.size())) {
            send(nak(request, kEof));
            return;
        }
        send(ack(request, session->data.mid(request.offset(), request.size())));
        return;
    }
    case kBurstRead: {
        _ftpLastReply.clear();
        const auto session = _ftpSessions.constFind(request.session());
        if (session == _ftpSessions.constEnd() || session->writing) {
            send(nak(request, kInvalidSession));
            return;
        }
        _ftpBurst.active = true;
        _ftpBurst.session = request.session();
        _ftpBurst.offset = request.offset();
        _ftpBurst.seq = static_cast<uint16_t>(request.seq() + 1);
        _ftpBurst.packetsLeft = _ftpBurstLength > 0 ? _ftpBurstLength : -1;
        _ftpBurst.gcsSystem = message.sysid;
        _ftpBurst.gcsComponent = message.compid;
        _ftpBurst.component = component;
        if (!_ftpBurstTimer.isActive()) {
            _ftpBurstTimer.start();
        }
        return;
    }
    case kWrite: {
        const auto session = _ftpSessions.constFind(request.session());
        if (session == _ftpSessions.constEnd() || !session->writing) {
            send(nak(request, kInvalidSession));
            return;
        }
        QFile file(session->writePath);
        if (!file.open(QIODevice::ReadWrite) || !file.seek(request.offset()) || file.write(request.data()) != request.size()) {
            send(nak(request, kFail));
            return;
        }
        send(ack(request));
        return;
    }
    case kRemoveFile: {
        const QString path = _ftpLocalPath(request.path());
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            send(nak(request, kFileNotFound));
        } else if (!QFile::remove(path)) {
            send(nak(request, kFail));
        } else {
            send(ack(request));
        }
        return;
    }
    case kCreateDirectory: {
        const QString path = _ftpLocalPath(request.path());
        send(!path.isEmpty() && QDir().mkdir(path) ? ack(request) : nak(request, kFail));
        return;
    }
    case kRemoveDirectory: {
        const QString path = _ftpLocalPath(request.path());
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            send(nak(request, kFileNotFound));
        } else if (!QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            send(nak(request, kFailErrno, kErrnoNotEmpty));
        } else if (!QDir().rmdir(path)) {
            send(nak(request, kFail));
        } else {
            send(ack(request));
        }
        return;
    }
    case kList:
    case kListWithTime: {
        if (request.opcode() == kListWithTime && !_ftpListWithTime) {
            send(nak(request, kUnknownCommand));
            return;
        }
        const QString path = _ftpLocalPath(request.path());
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            send(nak(request, kFileNotFound));
            return;
        }
        const QStringList lines = _ftpListing(path, request.opcode() == kListWithTime);
        if (request.offset() >= static_cast<uint32_t>(lines.count())) {
            send(nak(request, kEof));
            return;
        }
        QByteArray data;
        for (qsizetype i = request.offset(); i < lines.count(); ++i) {
            const QByteArray line = lines.at(i).toUtf8() + '\0';
            if (data.size() + line.size() > kDataSize) {
                break;
            }
            data.append(line);
        }
        send(ack(request, data));
        return;
    }
    default:
        send(nak(request, kUnknownCommand));
        return;
    }
}

// A burst goes out a few packets per tick, as parameter lists do, so loopback buffers
// lose only what a script or the loss rate says.
void SimulatedVehicle::_ftpBurstTick()
{
    for (int sent = 0; sent < kPacketsPerTick && _ftpBurst.active; ++sent) {
        const auto session = _ftpSessions.constFind(_ftpBurst.session);
        if (session == _ftpSessions.constEnd()) {
            _ftpBurst.active = false;
            break;
        }
        Packet request;
        request.bytes[2] = static_cast<char>(_ftpBurst.session);
        request.bytes[3] = static_cast<char>(kBurstRead);
        request.setOffset(_ftpBurst.offset);
        if (_ftpBurst.offset >= static_cast<uint32_t>(session->data.size()) && _ftpEndlessBurst) {
            Packet filler = Packet::reply(request, kAck, _ftpBurst.seq++);
            filler.setData(QByteArray(kDataSize, '\0'));
            _ftpBurst.offset += kDataSize;
            ++_ftpBurstPacketsSent;
            _sendFtp(_ftpBurst.component, _ftpBurst.gcsSystem, _ftpBurst.gcsComponent, filler.bytes);
            continue;
        }
        if (_ftpBurst.offset >= static_cast<uint32_t>(session->data.size())) {
            Packet eof = Packet::reply(request, kNak, _ftpBurst.seq);
            eof.setData(QByteArray(1, static_cast<char>(kEof)));
            _ftpBurst.active = false;
            if (_ftpDropEofNaks > 0) {
                --_ftpDropEofNaks;
            } else {
                _sendFtp(_ftpBurst.component, _ftpBurst.gcsSystem, _ftpBurst.gcsComponent, eof.bytes);
            }
            break;
        }
        Packet data = Packet::reply(request, kAck, _ftpBurst.seq++);
        data.setData(session->data.mid(_ftpBurst.offset, kDataSize));
        _ftpBurst.offset += data.size();
        if (_ftpBurst.packetsLeft > 0 && --_ftpBurst.packetsLeft == 0
            && _ftpBurst.offset < static_cast<uint32_t>(session->data.size())) {
            data.setBurstComplete(true);
            _ftpBurst.active = false;
        }
        const int index = _ftpBurstPacketsSent++;
        const bool lost = _ftpDroppedPackets.contains(index)
                          || (_ftpLossPercent > 0.0 && _ftpRandom.bounded(100.0) < _ftpLossPercent);
        if (!lost) {
            _sendFtp(_ftpBurst.component, _ftpBurst.gcsSystem, _ftpBurst.gcsComponent, data.bytes);
        }
    }
    if (!_ftpBurst.active) {
        _ftpBurstTimer.stop();
    }
}
