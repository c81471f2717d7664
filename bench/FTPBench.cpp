// MAVLink FTP download throughput.
// In process: a 64 MiB file's replies handed straight to the client, in bytes of payload per
// second (target >= 50 MB/s). Over loopback UDP: 8 MiB from the simulated vehicle to a real
// vehicle, with 0 % and 1 % of the burst packets lost. Every file must arrive byte-identical.
// Parameters over a lossy link: a relay between the vehicle and the link loses 10 % of the
// FTP messages each way (seeded, nothing else lost); from the vehicle's appearance to all of
// its parameters, for ArduPilot's packed parameter file (1000 parameters, target < 3 s) and
// for PX4 with 155 KB of parameter metadata over FTP before its parameters (target < 8 s),
// the metadata byte-identical. The packed file again at 30 % each way, where runs of losses are
// ordinary (target < 6 s).

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>

#include <cstdio>
#include <cstring>

#include "ComponentInformationCache.h"
#include "ConnectedSimulatedVehicle.h"
#include "FTPManager.h"
#include "FakeVehicleServiceHost.h"
#include "ParameterManager.h"
#include "RequestMetaDataTypeStateMachine.h"
#include "ZVRCompression.h"

using namespace MavlinkFTP;

namespace {

QByteArray content(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + i / 4093) & 0xFF);
    }
    return bytes;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

void feed(FTPManager &client, const Request &reply)
{
    mavlink_message_t message{};
    mavlink_msg_file_transfer_protocol_pack(1, 1, &message, 0, 255, 190, reinterpret_cast<const uint8_t *>(&reply));
    client._mavlinkMessageReceived(message);
}

Request answer(const Request &request, uint8_t opcode, uint16_t seq)
{
    Request reply{};
    reply.hdr.seqNumber = seq;
    reply.hdr.session = request.hdr.session;
    reply.hdr.opcode = opcode;
    reply.hdr.req_opcode = request.hdr.opcode;
    return reply;
}

// Returns payload bytes per second, or a negative value when the file differs.
double inProcess(const QString &dir)
{
    constexpr int kSize = 64 * 1024 * 1024;
    const QByteArray file = content(kSize);
    FakeVehicleServiceHost host;
    FTPManager client(&host);
    QString result = QStringLiteral("<none>");
    QObject::connect(&client, &FTPManager::downloadComplete,
                     [&result](const QString &, const QString &error) { result = error; });

    QElapsedTimer timer;
    timer.start();
    client.download(1, QStringLiteral("/big.bin"), dir, QString(), true);
    // Only the client's latest request is answered.
    while (!host.sent.isEmpty()) {
        mavlink_file_transfer_protocol_t sent;
        mavlink_msg_file_transfer_protocol_decode(&host.sent.last(), &sent);
        host.sent.clear();
        Request request;
        std::memcpy(&request, sent.payload, sizeof(request));
        uint16_t seq = static_cast<uint16_t>(request.hdr.seqNumber + 1);
        switch (request.hdr.opcode) {
        case kCmdOpenFileRO: {
            Request reply = answer(request, kRspAck, seq);
            reply.hdr.session = 1;
            reply.hdr.size = 4;
            const uint32_t size = kSize;
            std::memcpy(reply.data, &size, 4);
            feed(client, reply);
            break;
        }
        case kCmdBurstReadFile:
            for (uint32_t offset = request.hdr.offset; offset < uint32_t(kSize); offset += Request::kDataSize) {
                Request reply = answer(request, kRspAck, seq++);
                reply.hdr.offset = offset;
                reply.hdr.size = static_cast<uint8_t>(qMin<uint32_t>(Request::kDataSize, kSize - offset));
                std::memcpy(reply.data, file.constData() + offset, reply.hdr.size);
                feed(client, reply);
            }
            {
                Request eof = answer(request, kRspNak, seq);
                eof.hdr.size = 1;
                eof.data[0] = kErrEOF;
                feed(client, eof);
            }
            break;
        default:
            feed(client, answer(request, kRspAck, seq));
            break;
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!result.isEmpty()) {
        return -1.0;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(file);
    return fileHash(QDir(dir).filePath(QStringLiteral("big.bin"))) == hash.result() ? kSize / seconds : -1.0;
}

double overLoopback(ConnectedSimulatedVehicle::Connection &connection, const QString &root, const QString &dir,
                    double lossPercent)
{
    constexpr int kSize = 8 * 1024 * 1024;
    const QByteArray file = content(kSize);
    {
        QFile out(QDir(root).filePath(QStringLiteral("loop.bin")));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != kSize) {
            return -1.0;
        }
    }
    connection.sim.clearFtpScripts();
    connection.sim.setFtpLossPercent(lossPercent);
    FTPManager *client = connection.vehicle->ftpManager();
    QSignalSpy done(client, &FTPManager::downloadComplete);
    QElapsedTimer timer;
    timer.start();
    if (!client->download(1, QStringLiteral("/loop.bin"), dir, QString(), true)
        || (!done.wait(120000) && done.isEmpty())) {
        return -1.0;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!done.first().at(1).toString().isEmpty()) {
        return -1.0;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(file);
    return fileHash(done.first().at(0).toString()) == hash.result() ? kSize / seconds : -1.0;
}

// Between the simulated vehicle and the ground station's UDP link: every datagram that
// carries a FILE_TRANSFER_PROTOCOL message is lost with the given probability, each way.
class LossyRelay
{
public:
    LossyRelay(quint16 gcsPort, double percent, quint32 seed)
        : _gcsPort(gcsPort)
        , _percent(percent)
        , _random(seed)
    {
        (void) _vehicleSide.bind(QHostAddress::LocalHost, 0);
        (void) _gcsSide.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&_vehicleSide, &QUdpSocket::readyRead, [this] {
            while (_vehicleSide.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = _vehicleSide.receiveDatagram();
                _vehicleAddress = datagram.senderAddress();
                _vehiclePort = static_cast<quint16>(datagram.senderPort());
                if (!_lose(datagram.data())) {
                    _gcsSide.writeDatagram(datagram.data(), QHostAddress::LocalHost, _gcsPort);
                }
            }
        });
        QObject::connect(&_gcsSide, &QUdpSocket::readyRead, [this] {
            while (_gcsSide.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = _gcsSide.receiveDatagram();
                if (_vehiclePort != 0 && !_lose(datagram.data())) {
                    _vehicleSide.writeDatagram(datagram.data(), _vehicleAddress, _vehiclePort);
                }
            }
        });
    }

    // Where the vehicle sends.
    quint16 port() const { return _vehicleSide.localPort(); }
    int lost = 0;

private:
    bool _lose(const QByteArray &bytes)
    {
        uint32_t id = 0xFFFFFFFF;
        if (bytes.size() >= 10 && static_cast<uint8_t>(bytes[0]) == 0xFD) {
            id = static_cast<uint8_t>(bytes[7]) | (static_cast<uint8_t>(bytes[8]) << 8)
                 | (static_cast<uint32_t>(static_cast<uint8_t>(bytes[9])) << 16);
        } else if (bytes.size() >= 6 && static_cast<uint8_t>(bytes[0]) == 0xFE) {
            id = static_cast<uint8_t>(bytes[5]);
        }
        if (id != MAVLINK_MSG_ID_FILE_TRANSFER_PROTOCOL || _random.bounded(100.0) >= _percent) {
            return false;
        }
        ++lost;
        return true;
    }

    quint16 _gcsPort = 0;
    double _percent = 0.0;
    QRandomGenerator _random;
    QUdpSocket _vehicleSide;
    QUdpSocket _gcsSide;
    QHostAddress _vehicleAddress;
    quint16 _vehiclePort = 0;
};

constexpr int kParameterCount = 1000;
constexpr int kLoadTimeoutMs = 90000;

QList<SimulatedVehicle::Parameter> benchParameters()
{
    QList<SimulatedVehicle::Parameter> list;
    for (int i = 0; i < kParameterCount; ++i) {
        const MAV_PARAM_TYPE type = i % 3 == 0 ? MAV_PARAM_TYPE_INT32 : MAV_PARAM_TYPE_REAL32;
        list.append({QStringLiteral("BENCH_P%1").arg(i, 4, 10, QLatin1Char('0')), type,
                     type == MAV_PARAM_TYPE_INT32 ? QVariant(i) : QVariant(i / 4.0)});
    }
    return list;
}

// About `size` bytes of parameter metadata naming the bench's parameters.
QByteArray parameterMetadata(int size)
{
    QJsonArray parameters;
    const QString filler = QStringLiteral("Long description of the bench parameter.");
    for (int i = 0; i < kParameterCount; ++i) {
        parameters.append(QJsonObject{{"name", QStringLiteral("BENCH_P%1").arg(i, 4, 10, QLatin1Char('0'))},
                                      {"type", i % 3 == 0 ? "Int32" : "Float"},
                                      {"shortDesc", QStringLiteral("Bench parameter %1").arg(i)},
                                      {"longDesc", filler},
                                      {"default", 0},
                                      {"group", "Bench"}});
    }
    QByteArray bytes = QJsonDocument(QJsonObject{{"version", 1}, {"parameters", parameters}}).toJson(QJsonDocument::Compact);
    if (bytes.size() < size) {
        bytes.insert(bytes.size() - 1, QByteArray(size - bytes.size(), ' '));
    }
    return bytes;
}

struct LoadResult
{
    double seconds = -1.0; // from the vehicle's appearance to all of its parameters; -1: never
    bool metadataWhole = false;
};

// `metadata` non-empty: served as the parameter metadata over FTP, and checked in the cache.
LoadResult lossyParameterLoad(bool arduPilot, const QByteArray &metadata, quint32 seed, double lossPercent)
{
    SimulatedVehicle sim;
    sim.setHeartbeatInterval(200);
    sim.setTelemetryEnabled(false);
    sim.setAutopilot(arduPilot ? MAV_AUTOPILOT_ARDUPILOTMEGA : MAV_AUTOPILOT_PX4);
    mavlink_autopilot_version_t version{};
    version.flight_sw_version = arduPilot ? (4u << 24) | (5u << 16) : (1u << 24) | (15u << 16);
    version.capabilities = MAV_PROTOCOL_CAPABILITY_MAVLINK2 | MAV_PROTOCOL_CAPABILITY_COMMAND_INT
                           | MAV_PROTOCOL_CAPABILITY_MISSION_INT | MAV_PROTOCOL_CAPABILITY_FTP;
    sim.setAutopilotVersion(version);
    if (arduPilot) {
        sim.setArduPilotParamFloats(true);
        sim.setServesParamFile(true);
    }
    sim.setComponentParameters(1, benchParameters());
    // Each run serves its own bytes, so the cache never holds them yet; the CRC must be theirs,
    // or the client rightly refuses to cache the file.
    QByteArray served = metadata;
    if (!served.isEmpty()) {
        // 32 bits of JSON whitespace before the closing brace: a new file of the same size.
        const quint32 run = QRandomGenerator::global()->generate();
        QByteArray stamp(32, ' ');
        for (int bit = 0; bit < 32; ++bit) {
            if (run & (1u << bit)) {
                stamp[bit] = '\t';
            }
        }
        served.insert(served.size() - 1, stamp);
    }
    const uint32_t metadataCrc = ZVRCompression::crc32(served);
    if (!metadata.isEmpty()) {
        const QJsonObject general{
            {"version", 1},
            {"metadataTypes", QJsonArray{QJsonObject{{"type", int(COMP_METADATA_TYPE_PARAMETER)},
                                                     {"uri", "mftp://[;comp=1]/metadata/parameters.json"},
                                                     {"fileCrc", double(metadataCrc)}}}}};
        sim.setFtpFile(QStringLiteral("metadata/parameters.json"), served);
        const QByteArray generalBytes = QJsonDocument(general).toJson();
        sim.setFtpFile(QStringLiteral("metadata/general.json"), generalBytes);
        sim.setComponentMetadata(SimulatedVehicle::ComponentMetadataAnswer::ComponentMetadata,
                                 QStringLiteral("mftp://[;comp=1]/metadata/general.json"),
                                 ZVRCompression::crc32(generalBytes));
    }

    Vehicle *vehicle = nullptr;
    QElapsedTimer sinceAppearance;
    QObject context;
    QObject::connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context,
                     [&vehicle, &sinceAppearance](Vehicle *added) {
                         vehicle = added;
                         sinceAppearance.start();
                     });
    quint16 gcsPort = 0;
    SharedLinkInterfacePtr link = VehicleTestSupport::connectUdpLink(QStringLiteral("Lossy FTP"), &gcsPort);
    if (!link) {
        return {};
    }
    LossyRelay relay(gcsPort, lossPercent, seed);
    LoadResult result;
    if (sim.start(relay.port())
        && QTest::qWaitFor([&vehicle] { return vehicle != nullptr; }, kLoadTimeoutMs)
        && QTest::qWaitFor([&vehicle] { return vehicle->parameterManager()->parametersReady(); }, kLoadTimeoutMs)) {
        const auto *parameters = vehicle->parameterManager();
        if (!parameters->parameterLoadFailed() && !parameters->missingParameters()) {
            result.seconds = sinceAppearance.nsecsElapsed() / 1e9;
        }
        if (!metadata.isEmpty()) {
            const QString cached = ComponentInformationCache::defaultInstance()->access(
                RequestMetaDataTypeStateMachine::cacheTag(metadataCrc, COMP_METADATA_TYPE_PARAMETER));
            QFile file(cached);
            result.metadataWhole = !cached.isEmpty() && file.open(QIODevice::ReadOnly) && file.readAll() == served;
        }
    }
    sim.stop();
    link.reset();
    (void) VehicleTestSupport::disconnectAllAndWait();
    return result;
}

// The figures first, so that a comparison lines them up; a run that never completes counts
// with the time it was given.
bool reportLossyLoads(const char *name, bool arduPilot, const QByteArray &metadata, double target, double lossPercent = 10.0)
{
    constexpr int kRuns = 5;
    double slowest = 0.0;
    double total = 0.0;
    int incomplete = 0;
    int metadataWhole = 0;
    for (int run = 0; run < kRuns; ++run) {
        const LoadResult result = lossyParameterLoad(arduPilot, metadata, 7000 + run, lossPercent);
        const double seconds = result.seconds < 0 ? kLoadTimeoutMs / 1000.0 : result.seconds;
        incomplete += result.seconds < 0 ? 1 : 0;
        metadataWhole += result.metadataWhole ? 1 : 0;
        slowest = qMax(slowest, seconds);
        total += seconds;
    }
    const double mean = total / kRuns;
    std::printf("FTPBench: %s, %.0f %% FTP loss each way: mean %.0f params/s, slowest %.0f params/s "
                "(%d parameters: mean %.2f s, slowest of %d runs %.2f s, target < %.0f s; %d runs incomplete",
                name, lossPercent, kParameterCount / mean, kParameterCount / slowest, kParameterCount, mean, kRuns, slowest, target,
                incomplete);
    if (!metadata.isEmpty()) {
        std::printf("; metadata byte-identical in %d of %d", metadataWhole, kRuns);
    }
    std::printf(")\n");
    return incomplete == 0 && (metadata.isEmpty() || metadataWhole == kRuns);
}

} // namespace

int main(int argc, char **argv)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroBench"));
    QTemporaryDir local;
    QTemporaryDir root;

    const double fed = inProcess(local.path());
    if (fed < 0) {
        std::fprintf(stderr, "FTPBench: the in-process download failed or differs\n");
        return 1;
    }
    std::printf("FTPBench: in process, 64 MiB at %.1f MB/s of payload (target >= 50 MB/s)\n", fed / 1e6);

    ConnectedSimulatedVehicle::Connection connection;
    connection.sim.setFtpRoot(root.path());
    if (!connection.connect()) {
        std::fprintf(stderr, "FTPBench: the vehicle did not connect\n");
        return 1;
    }
    for (const double loss : {0.0, 1.0}) {
        const double rate = overLoopback(connection, root.path(), local.path(), loss);
        if (rate < 0) {
            std::fprintf(stderr, "FTPBench: the loopback download with %.0f %% loss failed or differs\n", loss);
            return 1;
        }
        std::printf("FTPBench: loopback UDP, 8 MiB with %.0f %% burst loss at %.0f bytes/s\n", loss, rate);
    }
    connection.disconnect();

    bool whole = reportLossyLoads("ArduPilot packed parameter file", true, QByteArray(), 3.0);
    // Runs of losses are ordinary here: they must not stretch the waits.
    whole = reportLossyLoads("ArduPilot packed parameter file", true, QByteArray(), 6.0, 30.0) && whole;
    whole = reportLossyLoads("PX4 after 155 KB of parameter metadata", false, parameterMetadata(155 * 1024), 8.0)
            && whole;
    return !whole ? 1 : fed >= 50e6 ? 0 : 2;
}
