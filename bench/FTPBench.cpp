// MAVLink FTP download throughput.
// In process: a 64 MiB file's replies handed straight to the client, in bytes of payload per
// second (target >= 50 MB/s). Over loopback UDP: 8 MiB from the simulated vehicle to a real
// vehicle, with 0 % and 1 % of the burst packets lost. Every file must arrive byte-identical.

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <cstdio>
#include <cstring>
#include <optional>

#include "ConnectedSimulatedVehicle.h"
#include "FTPManager.h"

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
    std::optional<Request> pending;
    FTPManager client(FTPManager::Endpoint{1, 255,
                                           [&pending](uint8_t, const Request &request) {
                                               pending = request;
                                               return true;
                                           }},
                      nullptr);
    QString result = QStringLiteral("<none>");
    QObject::connect(&client, &FTPManager::downloadComplete,
                     [&result](const QString &, const QString &error) { result = error; });

    QElapsedTimer timer;
    timer.start();
    client.download(1, QStringLiteral("/big.bin"), dir, QString(), true);
    while (pending) {
        const Request request = *pending;
        pending.reset();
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
    return fed >= 50e6 ? 0 : 2;
}
