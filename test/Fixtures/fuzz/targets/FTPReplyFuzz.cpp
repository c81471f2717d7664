// Replies of a vehicle's FTP server as the client takes them: whatever the bytes, each
// operation ends at most once, nothing is written outside the download folder, and the
// client is idle again once it reported.
#include "FTPManager.h"
#include "FakeVehicleServiceHost.h"
#include "FuzzEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kReplySize = sizeof(MavlinkFTP::Request);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FTPReply");
    return 0;
}

// Byte 0 picks the operation; every further 252 bytes are one reply: a flag byte (bit 0:
// number it as the reply the client expects) and the 251 payload bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    static const QString dir = FuzzEnvironment::homeDir() + QStringLiteral("/ftp");
    static const QString upload = FuzzEnvironment::homeDir() + QStringLiteral("/upload.bin");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    if (!QFile::exists(upload)) {
        QFile file(upload);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(600, 'u'));
    }

    FakeVehicleServiceHost host;
    FTPManager client(&host);
    // The sequence number of the client's last request.
    const auto lastSeq = [&host] {
        mavlink_file_transfer_protocol_t sent;
        mavlink_msg_file_transfer_protocol_decode(&host.sent.last(), &sent);
        MavlinkFTP::Request request;
        std::memcpy(&request, sent.payload, sizeof(request));
        return request.hdr.seqNumber;
    };
    int completions = 0;
    const auto count = [&completions] { ++completions; };
    QObject::connect(&client, &FTPManager::downloadComplete, count);
    QObject::connect(&client, &FTPManager::uploadComplete, count);
    QObject::connect(&client, &FTPManager::listDirectoryComplete, count);
    QObject::connect(&client, &FTPManager::deleteComplete, count);
    QObject::connect(&client, &FTPManager::removeDirectoryComplete, count);

    bool started = false;
    switch (data[0] % 5) {
    case 0:
        started = client.download(1, QStringLiteral("/f.bin"), dir, QString(), data[0] & 0x80);
        break;
    case 1:
        started = client.upload(1, QStringLiteral("/u.bin"), upload);
        break;
    case 2:
        started = client.listDirectory(1, QStringLiteral("/"));
        break;
    case 3:
        started = client.deleteFile(1, QStringLiteral("/f.bin"));
        break;
    default:
        started = client.removeDirectory(1, QStringLiteral("/d"));
        break;
    }
    if (!started) {
        std::abort();
    }

    for (size_t at = 1; at + 1 + kReplySize <= size; at += 1 + kReplySize) {
        MavlinkFTP::Request reply;
        std::memcpy(&reply, data + at + 1, kReplySize);
        if (data[at] & 1) {
            reply.hdr.seqNumber = static_cast<uint16_t>(lastSeq() + 1);
        }
        mavlink_message_t message{};
        mavlink_msg_file_transfer_protocol_pack(1, 1, &message, 0, 255, 190, reinterpret_cast<const uint8_t *>(&reply));
        host.deliver(message);
        if (data[at] & 2) {
            client.cancelDownload();
            client.cancelUpload();
            client.cancelListDirectory();
            client.cancelDelete();
        }
    }
    if (completions > 1) {
        std::abort();
    }
    // Only the one file the download names may appear.
    const QStringList written = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (written.count() > 1 || (written.count() == 1 && written.first() != QLatin1String("f.bin"))) {
        std::abort();
    }
    if (completions == 1 && !client.deleteFile(1, QStringLiteral("/next"))) {
        std::abort();
    }
    return 0;
}
