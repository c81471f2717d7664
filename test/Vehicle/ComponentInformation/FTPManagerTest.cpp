// The FTP client's request engine, driven reply by reply: URIs, sequence numbers, retries,
// cancels and the failure paths, with the client's requests recorded in process.
#include "FTPManager.h"
#include "FTPRequestChannel.h"
#include "RoundTripEstimator.h"
#include "FakeVehicleServiceHost.h"
#include "FileSizeLimit.h"
#include "FTPTestFiles.h"
#include "TestCatalogue.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

using namespace MavlinkFTP;
using namespace std::chrono_literals;

namespace FTPManagerTestSupport {

constexpr uint8_t kVehicle = 1;
constexpr uint8_t kGcs = 255;

// The vehicle end: what the client sent through its host, and replies handed straight to it.
class Wire
{
public:
    explicit Wire(bool linkUp = true)
        : client(&host)
    {
        host.vehicleId = kVehicle;
        host.ownSystemId = kGcs;
        host.linkUp = linkUp;
        QObject::connect(&host, &FakeVehicleServiceHost::messageSent, &client, [this](const mavlink_message_t &message) {
            if (vehicle) {
                const Request request = decode(message);
                QTimer::singleShot(0, &client, [this, request] { vehicle(request); });
            }
        });
        client.setTimings({15ms});
    }

    static Request decode(const mavlink_message_t &message)
    {
        mavlink_file_transfer_protocol_t payload;
        mavlink_msg_file_transfer_protocol_decode(&message, &payload);
        Request request;
        std::memcpy(&request, payload.payload, sizeof(request));
        return request;
    }
    // The requests sent, in order, and the component each went to.
    QList<Request> sent() const
    {
        QList<Request> requests;
        for (const mavlink_message_t &message : host.sent) {
            requests.append(decode(message));
        }
        return requests;
    }
    QList<uint8_t> components() const
    {
        QList<uint8_t> targets;
        for (const mavlink_message_t &message : host.sent) {
            mavlink_file_transfer_protocol_t payload;
            mavlink_msg_file_transfer_protocol_decode(&message, &payload);
            targets.append(payload.target_component);
        }
        return targets;
    }
    Request last() const { return decode(host.sent.last()); }

    void reply(const Request &reply, uint8_t component = 1)
    {
        mavlink_message_t message{};
        mavlink_msg_file_transfer_protocol_pack(kVehicle, component, &message, 0, kGcs, 190,
                                                reinterpret_cast<const uint8_t *>(&reply));
        host.deliver(message);
    }
    // An answer to the last request; seq defaults to the one it expects.
    void ack(const QByteArray &data = QByteArray(), int seq = -1, uint8_t session = 0, uint32_t offset = 0,
             bool burstComplete = false)
    {
        Request r = answer(kRspAck, seq);
        r.hdr.session = session ? session : last().hdr.session;
        r.hdr.offset = offset;
        r.hdr.burstComplete = burstComplete ? 1 : 0;
        std::memcpy(r.data, data.constData(), static_cast<size_t>(data.size()));
        r.hdr.size = static_cast<uint8_t>(data.size());
        reply(r);
    }
    void nak(uint8_t code, int seq = -1)
    {
        Request r = answer(kRspNak, seq);
        r.hdr.session = last().hdr.session;
        r.data[0] = code;
        r.hdr.size = 1;
        reply(r);
    }
    Request answer(uint8_t opcode, int seq) const
    {
        Request r{};
        r.hdr.opcode = opcode;
        r.hdr.req_opcode = last().hdr.opcode;
        r.hdr.seqNumber = static_cast<uint16_t>(seq >= 0 ? seq : last().hdr.seqNumber + 1);
        return r;
    }
    static QByteArray fileSize(uint32_t size)
    {
        QByteArray bytes(4, '\0');
        std::memcpy(bytes.data(), &size, 4);
        return bytes;
    }
    int count(uint8_t opcode) const
    {
        const QList<Request> requests = sent();
        return static_cast<int>(std::count_if(requests.cbegin(), requests.cend(),
                                              [opcode](const Request &r) { return r.hdr.opcode == opcode; }));
    }

    // A vehicle that answers by itself, just after each request.
    std::function<void(const Request &)> vehicle;
    FakeVehicleServiceHost host;
    FTPManager client;
};


} // namespace FTPManagerTestSupport

using namespace FTPManagerTestSupport;

class FTPManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void uri_data();
    void uri();
    void sequenceNumbers();
    void sequenceWrap();
    void cancels_data();
    void cancels();
    void sessionEndedOnLocalFailure_data();
    void sessionEndedOnLocalFailure();
    void otherRepliesDisregarded();
    void dataPastReportedLength_data();
    void dataPastReportedLength();
    void writtenUnderTemporaryName_data();
    void writtenUnderTemporaryName();
    void lossyLinkRepeatsLonger();
    void localNameRefused_data();
    void localNameRefused();
    void oneOperationAtATime();
    void noLinkTimesOut();
    void takeMissing_data();
    void takeMissing();
    void lostRequestsRepeated_data();
    void lostRequestsRepeated();
    void openGivenUpAtFirstTimeout_data();
    void openGivenUpAtFirstTimeout();
    void ackTimeoutFromRoundTrip();
    void lateAnswerLengthensWait();
    void replyWaits_data();
    void replyWaits();
    void repeatDoublings_data();
    void repeatDoublings();
    void silenceGivenUpLate();
    void gapsRefilledByBursts();
    void uploadLostWriteReply();
    void uploadSizeLimit();
    void uploadFailureEndsSession_data();
    void uploadFailureEndsSession();
    void listingFallback();
    void listingEntriesSplit();
    void listingTooLong();

private:
    QTemporaryDir _dir;
};

void FTPManagerTest::init()
{
    QVERIFY(_dir.isValid());
    QDir(_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(_dir.path()));
}

void FTPManagerTest::uri_data()
{
    QTest::addColumn<int>("fromCompId");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("compId");

    QTest::newRow("selector") << 1 << "mftp://[;comp=100]/etc/x.json" << true << "/etc/x.json" << 100;
    QTest::newRow("empty host") << 1 << "mftp:///comp/param.json" << true << "/comp/param.json" << 1;
    QTest::newRow("doubled inside") << 1 << "mftp://[;comp=1]//fs//microsd///x" << true << "/fs/microsd/x" << 1;
    QTest::newRow("capitals") << 1 << "MFTP://fs/x" << true << "/fs/x" << 1;
    QTest::newRow("foreign scheme") << 1 << "http://fs/x" << false << "" << 0;
    QTest::newRow("plain path") << 1 << "@PARAM/param.pck?withdefaults=1" << true << "@PARAM/param.pck?withdefaults=1" << 1;
    QTest::newRow("component 0") << 0 << "/x" << true << "/x" << 1;
    QTest::newRow("component given") << 5 << "/x" << true << "/x" << 5;
    QTest::newRow("component 300") << 1 << "[;comp=300]/x" << true << "/x" << 44;
    QTest::newRow("component past 32 bits") << 1 << "mftp://[;comp=4294967296]/x" << false << "" << 0;
}

void FTPManagerTest::uri()
{
    QFETCH(int, fromCompId);
    QFETCH(QString, uri);
    QFETCH(bool, ok);
    QFETCH(QString, path);
    QFETCH(int, compId);

    QString parsedPath;
    uint8_t parsedComp = 0;
    QCOMPARE(FTPManager::parseURI(static_cast<uint8_t>(fromCompId), uri, &parsedPath, &parsedComp), ok);
    if (ok) {
        QCOMPARE(parsedPath, path);
        QCOMPARE(int(parsedComp), compId);
        // The request goes to that component.
        Wire wire;
        QVERIFY(wire.client.deleteFile(static_cast<uint8_t>(fromCompId), uri));
        QCOMPARE(int(wire.components().last()), compId);
    }
}

// With 10 expected, the open goes out as 11, the burst as 13; packet 17 is lost and the
// repeated burst goes out as 16.
void FTPManagerTest::sequenceNumbers()
{
    Wire wire;
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
        wire.ack();
    }
    QCOMPARE(deleted.count(), 5);
    QCOMPARE(wire.last().hdr.seqNumber, 9);

    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    const QByteArray content = FTPTestFiles::pattern(239 * 5);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    QCOMPARE(wire.last().hdr.seqNumber, 11);
    wire.ack(Wire::fileSize(static_cast<uint32_t>(content.size())), 12, 3);
    QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
    QCOMPARE(wire.last().hdr.seqNumber, 13);
    for (int packet = 0; packet < 3; ++packet) {
        wire.ack(content.mid(packet * 239, 239), 14 + packet, 3, static_cast<uint32_t>(packet * 239));
    }
    // 17 never comes: the timer repeats the burst from offset 717 as 16.
    wire.client.setTimings({300ms, 300ms});
    QVERIFY(TestWait::until([&wire] { return wire.sent().count() >= 8; }));
    QCOMPARE(wire.sent().count(), 8);
    QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
    QCOMPARE(wire.last().hdr.seqNumber, 16);
    QCOMPARE(wire.last().hdr.offset, 717u);
    wire.ack(content.mid(717, 239), 17, 3, 717);
    wire.ack(content.mid(956, 239), 18, 3, 956);
    wire.nak(kErrEOF, 19);
    // Its own session ends; other clients' sessions on the vehicle are left alone.
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    QCOMPARE(wire.last().hdr.session, 3);
    QCOMPARE(wire.count(kCmdResetSessions), 0);
    wire.ack();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QString());
    QFile file(done.first().at(0).toString());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// Past 65535 the numbers start again at 0, and 0 is one ahead of 65535.
void FTPManagerTest::sequenceWrap()
{
    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    const QByteArray content = FTPTestFiles::pattern(239 * 4);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    wire.ack(Wire::fileSize(static_cast<uint32_t>(content.size())), -1, 1);
    wire.ack(content.mid(0, 239), 30000, 1, 0);
    wire.ack(content.mid(239, 239), 60000, 1, 239);
    wire.ack(content.mid(478, 239), 65534, 1, 478);
    // 65535 is lost; 0 arrives and is taken, the gap filled afterwards.
    wire.ack(content.mid(717, 239), 0, 1, 717, true);
    QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
    QCOMPARE(wire.last().hdr.seqNumber, 1);
    wire.nak(kErrEOF);
    QCOMPARE(wire.count(kCmdReadFile), 0);
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    wire.ack();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QString());
}

void FTPManagerTest::cancels_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("terminateAnswered");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("terminates");
    QTest::addColumn<QString>("catalogue");

    // The finished download still closes its session.
    QTest::newRow("before the open reply") << "open" << true << "" << 1 << "";
    QTest::newRow("during a burst") << "burst" << true << "Aborted" << 1 << "";
    QTest::newRow("during a burst, in Ukrainian") << "burst" << true << "Aborted" << 1 << "zvr_source_uk_UA.qm";
    QTest::newRow("terminate unanswered") << "burst" << false << "Download failed"
                                          << 1 + FTPManager::Timings().maxRetries << "";
}

void FTPManagerTest::cancels()
{
    QFETCH(QString, when);
    QFETCH(bool, terminateAnswered);
    QFETCH(QString, error);
    QFETCH(int, terminates);
    QFETCH(QString, catalogue);

    const TestCatalogue language(catalogue);
    QVERIFY(language.ok(catalogue));

    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    const QByteArray content = FTPTestFiles::pattern(600);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    if (when == QLatin1String("open")) {
        // Nothing to end yet: the download goes on.
        wire.client.cancelDownload();
        QCOMPARE(wire.last().hdr.opcode, kCmdOpenFileRO);
        wire.ack(Wire::fileSize(600), -1, 2);
        wire.ack(content.left(239), -1, 2, 0);
        wire.ack(content.mid(239, 239), wire.last().hdr.seqNumber + 2, 2, 239);
        wire.ack(content.mid(478), wire.last().hdr.seqNumber + 3, 2, 478);
        wire.nak(kErrEOF, wire.last().hdr.seqNumber + 4);
        // The file is whole: a cancel while its session closes changes nothing.
        wire.client.cancelDownload();
        QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
        QCOMPARE(wire.count(kCmdTerminateSession), 1);
        wire.ack();
    } else {
        wire.ack(Wire::fileSize(600), -1, 2);
        wire.ack(content.left(239), -1, 2, 0);
        wire.client.cancelDownload();
        QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
        QCOMPARE(wire.last().hdr.session, 2);
        if (terminateAnswered) {
            wire.ack();
        } else {
            QTRY_COMPARE(done.count(), 1);
        }
    }
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), error);
    QCOMPARE(wire.count(kCmdTerminateSession), terminates);
    QCOMPARE(QFileInfo::exists(QDir(_dir.path()).filePath(QStringLiteral("f.bin"))), error.isEmpty());
}

// Once the vehicle opened a session, a failure on this side ends the session before it
// reports, so the next transfer finds one free.
void FTPManagerTest::sessionEndedOnLocalFailure_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("session");
    QTest::newRow("missing local folder") << "folder" << 4;
    QTest::newRow("gap filling gives up") << "gap" << 4;
    // 0 is a session like any other.
    QTest::newRow("session 0") << "folder" << 0;
}

void FTPManagerTest::sessionEndedOnLocalFailure()
{
    QFETCH(QString, failure);
    QFETCH(int, session);

    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    const QString toDir = failure == QLatin1String("folder") ? _dir.filePath(QStringLiteral("missing")) : _dir.path();
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), toDir, QString(), true));
    Request opened = wire.answer(kRspAck, -1);
    opened.hdr.session = uint8_t(session);
    opened.hdr.size = 4;
    const uint32_t length = 600;
    std::memcpy(opened.data, &length, sizeof(length));
    wire.reply(opened);
    if (failure == QLatin1String("gap")) {
        // Only the last packet arrives; the bursts for the gap go unanswered.
        wire.ack(FTPTestFiles::pattern(600).mid(478), -1, uint8_t(session), 478, true);
        wire.nak(kErrEOF);
        QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
        QCOMPARE(wire.last().hdr.offset, 0u);
        QTRY_COMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
        QCOMPARE(wire.count(kCmdBurstReadFile), 2 + 1 + FTPManager::Timings().maxRetries);
        QCOMPARE(wire.count(kCmdReadFile), 0);
    }
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    QCOMPARE(wire.last().hdr.session, session);
    QCOMPARE(done.count(), 0);
    wire.ack();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
    QVERIFY(!QFileInfo::exists(toDir + QStringLiteral("/f.bin")));
    QVERIFY(!QFileInfo::exists(_dir.filePath(QStringLiteral("missing"))));
}

// A reply that fits the step but is neither Ack nor Nak leaves the step waiting on its timer.
void FTPManagerTest::otherRepliesDisregarded()
{
    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    wire.reply(wire.answer(kCmdReadFile, -1));
    QCOMPARE(done.count(), 0);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
}

// Data past the reported length never grows the file: with the size checked it fails the
// download, without it the file ends at that length and the rest of the burst is left.
void FTPManagerTest::dataPastReportedLength_data()
{
    QTest::addColumn<bool>("checkSize");
    QTest::addColumn<uint32_t>("offset");
    QTest::newRow("checked, far off") << true << 0xFFFFFF00u;
    QTest::newRow("not checked, across the end") << false << 239u;
    QTest::newRow("not checked, far off") << false << 0xFFFFFF00u;
}

void FTPManagerTest::dataPastReportedLength()
{
    QFETCH(bool, checkSize);
    QFETCH(uint32_t, offset);

    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), checkSize));
    const QByteArray content = FTPTestFiles::pattern(300);
    wire.ack(Wire::fileSize(300), -1, 1);
    wire.ack(content.left(239), -1, 1, 0);
    // A vehicle that goes on past the end: the packets keep coming.
    const uint16_t seq = wire.last().hdr.seqNumber + 2;
    wire.ack(offset == 239u ? content.mid(239) + FTPTestFiles::pattern(178, 9) : FTPTestFiles::pattern(200), seq, 1, offset);
    // Left at the end: what lies within the length and was skipped is read.
    const uint8_t next = checkSize || offset == 239u ? kCmdTerminateSession : kCmdReadFile;
    QCOMPARE(wire.last().hdr.opcode, next);
    for (uint16_t i = 1; i < 20; ++i) {
        wire.ack(FTPTestFiles::pattern(239, i), seq + i, 1, 478u + 239u * i);
    }
    QCOMPARE(wire.last().hdr.opcode, next);
    if (next == kCmdReadFile) {
        QCOMPARE(wire.last().hdr.offset, 239u);
        QCOMPARE(wire.last().hdr.size, 61);
        wire.ack(content.mid(239), -1, 1, 239);
        QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    }
    wire.ack();
    QCOMPARE(done.count(), 1);
    if (checkSize) {
        QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
        QVERIFY(QDir(_dir.path()).isEmpty());
    } else {
        QCOMPARE(done.first().at(1).toString(), QString());
        QCOMPARE(FTPTestFiles::read(QDir(_dir.path()).filePath(QStringLiteral("f.bin"))), content);
    }
}

// The file takes its name only once complete: until then a file of that name keeps what
// it held, and a failed download leaves it so.
void FTPManagerTest::writtenUnderTemporaryName_data()
{
    QTest::addColumn<bool>("completes");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("completes") << true << false;
    QTest::newRow("fails") << false << false;
    // The file is small: the disk refuses it only when its buffer is flushed at the end.
    QTest::newRow("disk full") << true << true;
}

void FTPManagerTest::writtenUnderTemporaryName()
{
    QFETCH(bool, completes);
    QFETCH(bool, diskFull);

    const QString local = QDir(_dir.path()).filePath(QStringLiteral("f.bin"));
    QVERIFY(FTPTestFiles::write(local, QByteArray("earlier copy")));
    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    const QByteArray content = FTPTestFiles::pattern(400);
    std::optional<FileSizeLimit> full;
    if (diskFull) {
        full.emplace(64);
        QVERIFY(full->active());
    }
    wire.ack(Wire::fileSize(400), -1, 2);
    wire.ack(content.left(239), -1, 2, 0);
    QCOMPARE(FTPTestFiles::read(local), QByteArray("earlier copy"));
    if (completes) {
        wire.ack(content.mid(239), wire.last().hdr.seqNumber + 2, 2, 239);
        wire.nak(kErrEOF, wire.last().hdr.seqNumber + 3);
        QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
        QCOMPARE(FTPTestFiles::read(local), QByteArray("earlier copy"));
    } else {
        wire.nak(kErrFail, wire.last().hdr.seqNumber + 2);
    }
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    wire.ack();
    full.reset();
    QCOMPARE(done.count(), 1);
    const bool saved = completes && !diskFull;
    QCOMPARE(done.first().at(1).toString(), saved      ? QString()
                                            : diskFull ? QStringLiteral("Download failed: Error saving file")
                                                       : QStringLiteral("Download failed"));
    QCOMPARE(FTPTestFiles::read(local), saved ? content : QByteArray("earlier copy"));
    // Nothing else is left behind.
    QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.bin")});
}

// On a link that loses half of the requests or their replies, one read lost more often in
// a row than the plain budget allows is still repeated: the transfer was moving.
void FTPManagerTest::lossyLinkRepeatsLonger()
{
    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    constexpr int kPackets = 24;
    const QByteArray content = FTPTestFiles::pattern(239 * kPackets);
    const uint32_t lastOffset = 239 * (kPackets - 1);
    const int lostInARow = FTPManager::Timings().maxRetries + 3;
    QHash<uint32_t, int> tries;
    // No bursts on this vehicle: block by block, each read lost once, the last one as often
    // as a clean link's budget allows and more.
    wire.vehicle = [&](const Request &request) {
        switch (request.hdr.opcode) {
        case kCmdOpenFileRO:
            wire.ack(Wire::fileSize(uint32_t(content.size())), -1, 2);
            break;
        case kCmdBurstReadFile:
            wire.nak(kErrUnknownCommand);
            break;
        case kCmdReadFile:
            if (++tries[request.hdr.offset] > (request.hdr.offset == lastOffset ? lostInARow : 1)) {
                wire.ack(content.mid(int(request.hdr.offset), 239), -1, 2, request.hdr.offset);
            }
            break;
        default:
            wire.ack();
            break;
        }
    };
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    QVERIFY(TestWait::forSignals(done));
    QCOMPARE(done.first().at(1).toString(), QString());
    QCOMPARE(tries.value(lastOffset), lostInARow + 1);
    QCOMPARE(FTPTestFiles::read(QDir(_dir.path()).filePath(QStringLiteral("f.bin"))), content);
}

void FTPManagerTest::localNameRefused_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("path ends in a slash") << "/logs/" << "";
    QTest::newRow("dot") << "/logs/." << "";
    QTest::newRow("dot dot") << "/logs/.." << "";
    QTest::newRow("given name with a folder") << "/x" << "../x";
}

void FTPManagerTest::localNameRefused()
{
    QFETCH(QString, uri);
    QFETCH(QString, fileName);
    Wire wire;
    QVERIFY(!wire.client.download(1, uri, _dir.path(), fileName, true));
    QVERIFY(wire.sent().isEmpty());
    // The refusal left the client idle.
    QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
}

void FTPManagerTest::oneOperationAtATime()
{
    Wire wire;
    QVERIFY(wire.client.listDirectory(1, QStringLiteral("/")));
    QVERIFY(!wire.client.download(1, QStringLiteral("/f"), _dir.path(), QString(), true));
    QVERIFY(!wire.client.upload(1, QStringLiteral("/f"), QCoreApplication::applicationFilePath()));
    QVERIFY(!wire.client.deleteFile(1, QStringLiteral("/f")));
    QVERIFY(!wire.client.removeDirectory(1, QStringLiteral("/d")));
    QVERIFY(!wire.client.listDirectory(1, QStringLiteral("/")));
    QCOMPARE(wire.sent().count(), 1);
    // Cancels of other operations leave the listing alone.
    QSignalSpy listed(&wire.client, &FTPManager::listDirectoryComplete);
    wire.client.cancelDownload();
    wire.client.cancelUpload();
    wire.client.cancelDelete();
    QCOMPARE(listed.count(), 0);
    wire.nak(kErrEOF);
    QCOMPARE(listed.count(), 1);
}

// Without a link nothing goes out and the timer ends the operation.
void FTPManagerTest::noLinkTimesOut()
{
    Wire wire(false);
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    QVERIFY(wire.client.download(1, QStringLiteral("/f"), _dir.path(), QString(), true));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
    QVERIFY(wire.sent().isEmpty());
}

void FTPManagerTest::takeMissing_data()
{
    using Ranges = QList<QPair<int, int>>; // offset, length
    QTest::addColumn<Ranges>("missing");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<Ranges>("pieces");
    QTest::addColumn<Ranges>("left");

    const Ranges two{{100, 50}, {300, 500}};
    QTest::newRow("before every gap") << two << 0 << 100 << Ranges() << two;
    QTest::newRow("a gap exactly") << two << 100 << 50 << Ranges{{100, 50}} << Ranges{{300, 500}};
    QTest::newRow("across a gap's start") << two << 280 << 40 << Ranges{{300, 20}} << Ranges{{100, 50}, {320, 480}};
    QTest::newRow("inside a gap") << two << 400 << 239 << Ranges{{400, 239}} << Ranges{{100, 50}, {300, 100}, {639, 161}};
    QTest::newRow("over two gaps") << two << 120 << 200 << Ranges{{120, 30}, {300, 20}} << Ranges{{100, 20}, {320, 480}};
    QTest::newRow("past the end") << two << 700 << 239 << Ranges{{700, 100}} << Ranges{{100, 50}, {300, 400}};
    QTest::newRow("between gaps") << two << 150 << 150 << Ranges() << two;
    QTest::newRow("empty packet") << two << 120 << 0 << Ranges() << two;
    QTest::newRow("at the top of the offsets") << Ranges{{int(0x7FFFFF00), 0xFF}} << int(0x7FFFFFF0) << 239
                                               << Ranges{{int(0x7FFFFFF0), 0xF}} << Ranges{{int(0x7FFFFF00), 0xF0}};
}

void FTPManagerTest::takeMissing()
{
    using Ranges = QList<QPair<int, int>>;
    QFETCH(Ranges, missing);
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(Ranges, pieces);
    QFETCH(Ranges, left);

    const auto toRanges = [](const QList<FTPManager::MissingData> &list) {
        Ranges ranges;
        for (const FTPManager::MissingData &range : list) {
            ranges.append({int(range.offset), int(range.cBytesMissing)});
        }
        return ranges;
    };
    QList<FTPManager::MissingData> list;
    for (const auto &range : missing) {
        list.append({uint32_t(range.first), uint32_t(range.second)});
    }
    QCOMPARE(toRanges(FTPManager::takeMissing(&list, uint32_t(offset), uint32_t(size))), pieces);
    QCOMPARE(toRanges(list), left);
}

// Every request that waits for one reply is sent again when the reply does not come, under
// its first number, so that a vehicle which carried it out answers the repeat alike.
void FTPManagerTest::lostRequestsRepeated_data()
{
    QTest::addColumn<int>("opcode");
    QTest::newRow("open") << int(kCmdOpenFileRO);
    QTest::newRow("create") << int(kCmdCreateFile);
    QTest::newRow("remove file") << int(kCmdRemoveFile);
    QTest::newRow("remove directory") << int(kCmdRemoveDirectory);
    QTest::newRow("list") << int(kCmdListDirectoryWithTime);
}

void FTPManagerTest::lostRequestsRepeated()
{
    QFETCH(int, opcode);

    Wire wire;
    // Long enough that the third try is answered before the last one goes out.
    wire.client.setTimings({300ms});
    const QString local = _dir.filePath(QStringLiteral("up.bin"));
    QVERIFY(FTPTestFiles::write(local, FTPTestFiles::pattern(10)));
    QSignalSpy downloaded(&wire.client, &FTPManager::downloadComplete);
    QSignalSpy uploaded(&wire.client, &FTPManager::uploadComplete);
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    QSignalSpy removed(&wire.client, &FTPManager::removeDirectoryComplete);
    QSignalSpy listed(&wire.client, &FTPManager::listDirectoryComplete);
    switch (opcode) {
    case kCmdOpenFileRO:
        QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
        break;
    case kCmdCreateFile:
        QVERIFY(wire.client.upload(1, QStringLiteral("/up.bin"), local));
        break;
    case kCmdRemoveFile:
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/f.bin")));
        break;
    case kCmdRemoveDirectory:
        QVERIFY(wire.client.removeDirectory(1, QStringLiteral("/d")));
        break;
    default:
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/d")));
        break;
    }
    const Request first = wire.last();
    QCOMPARE(int(first.hdr.opcode), opcode);
    QTRY_VERIFY(wire.sent().count() >= 3);
    for (const Request &request : wire.sent()) {
        QCOMPARE(int(request.hdr.opcode), opcode);
        QCOMPARE(uint16_t(request.hdr.seqNumber), uint16_t(first.hdr.seqNumber)); // copies: the header is packed
    }
    // A later try is answered: the operation goes on as if nothing was lost.
    switch (opcode) {
    case kCmdOpenFileRO:
        wire.ack(Wire::fileSize(0), -1, 3);
        QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
        wire.nak(kErrEOF);
        wire.ack();
        QCOMPARE(downloaded.count(), 1);
        QCOMPARE(downloaded.first().at(1).toString(), QString());
        break;
    case kCmdCreateFile:
        wire.ack(QByteArray(), -1, 3);
        QCOMPARE(wire.last().hdr.opcode, kCmdWriteFile);
        wire.ack();
        wire.ack();
        QCOMPARE(uploaded.count(), 1);
        QCOMPARE(uploaded.first().at(1).toString(), QString());
        break;
    case kCmdRemoveFile:
        wire.ack();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(1).toString(), QString());
        break;
    case kCmdRemoveDirectory:
        wire.ack();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toString(), QString());
        break;
    default:
        wire.nak(kErrEOF);
        QCOMPARE(listed.count(), 1);
        QCOMPARE(listed.first().at(1).toString(), QString());
        break;
    }
}

// A download told to give up at the open's first timeout reports at once; the open then
// goes on in the background while the client is idle, and a session its answer reveals is
// ended under a number of its own, so the next operation's numbers stay fresh.
void FTPManagerTest::openGivenUpAtFirstTimeout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("late ack") << "ack";
    QTest::newRow("ack to the repeat (first reply lost)") << "repeat";
    QTest::newRow("late nak") << "nak";
    QTest::newRow("late ack during another operation") << "busy";
}

void FTPManagerTest::openGivenUpAtFirstTimeout()
{
    QFETCH(QString, answer);

    Wire wire;
    // Long enough that the background repeat waits until the test has looked.
    wire.client.setTimings({200ms});
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true,
                                 FTPManager::OpenRetry::GiveUpAtFirstTimeout));
    const Request open = wire.last();
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(wire.count(kCmdOpenFileRO), 1);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
    QCOMPARE(done.first().at(2).value<ErrorCode_t>(), kErrNone);

    if (answer == QLatin1String("repeat")) {
        QTRY_COMPARE(wire.count(kCmdOpenFileRO), 2);
        QCOMPARE(wire.last().hdr.seqNumber, open.hdr.seqNumber);
        QCOMPARE(wire.last().data[0], open.data[0]);
    } else if (answer == QLatin1String("busy")) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
    }
    const qsizetype sentBefore = wire.sent().count();
    Request reply{};
    reply.hdr.opcode = answer == QLatin1String("nak") ? kRspNak : kRspAck;
    reply.hdr.req_opcode = kCmdOpenFileRO;
    reply.hdr.seqNumber = static_cast<uint16_t>(open.hdr.seqNumber + 1);
    reply.hdr.session = 7;
    reply.hdr.size = 4;
    wire.reply(reply);
    if (answer == QLatin1String("nak")) {
        QCOMPARE(wire.sent().count(), sentBefore);
        QCOMPARE(wire.count(kCmdTerminateSession), 0);
        return;
    }
    if (answer == QLatin1String("busy")) {
        // The delete holds the numbers: the end of the session waits for it.
        QCOMPARE(wire.sent().count(), sentBefore);
        wire.ack();
        QCOMPARE(deleted.count(), 1);
    }
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    QCOMPARE(wire.last().hdr.session, 7);
    const uint16_t terminateSeq = wire.last().hdr.seqNumber;
    QVERIFY(terminateSeq != static_cast<uint16_t>(wire.sent().at(wire.sent().count() - 2).hdr.seqNumber));
    Request ended{};
    ended.hdr.opcode = kRspAck;
    ended.hdr.req_opcode = kCmdTerminateSession;
    ended.hdr.seqNumber = static_cast<uint16_t>(terminateSeq + 1);
    wire.reply(ended);
    QVERIFY(wire.client.deleteFile(1, QStringLiteral("/y")));
    QCOMPARE(wire.last().hdr.seqNumber, static_cast<uint16_t>(terminateSeq + 2));
    wire.ack();
    QCOMPARE(wire.count(kCmdTerminateSession), 1);
}

// Until a reply is timed the client waits the configured time; an answer at once brings the
// wait down to the floor. Repeats of an unanswered request keep that wait through the run of
// losses the budget allows (a lost answer says nothing of the round trip), then back off.
void FTPManagerTest::ackTimeoutFromRoundTrip()
{
    Wire wire;
    wire.client.setTimings({2000ms, 40ms, 5000ms});
    QCOMPARE(wire.client.ackTimeout(), 2000ms);
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
        wire.ack();
    }
    QCOMPARE(deleted.count(), 3);
    const auto timed = wire.client.ackTimeout();
    QVERIFY2(timed >= 40ms && timed < 2000ms, qPrintable(QString::number(timed.count())));
    // The wait of each send, as it goes out.
    QList<std::chrono::milliseconds> waits;
    QObject::connect(&wire.host, &FakeVehicleServiceHost::messageSent, &wire.client,
                     [&] { waits.append(wire.client.ackTimeout()); });
    const int budget = FTPManager::Timings().maxRetries;
    QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
    QTRY_VERIFY(waits.count() >= 1 + budget + 2);
    wire.ack();
    QTRY_COMPARE(deleted.count(), 4);
    for (int send = 0; send <= budget; ++send) {
        QCOMPARE(waits.at(send), timed);
    }
    QCOMPARE(waits.at(budget + 1), 2 * timed);
    QCOMPARE(waits.at(budget + 2), 4 * timed);
    // A floor above the configured time gives way to it; the ceiling likewise.
    wire.client.setTimings({20ms, 40ms, 10ms});
    QCOMPARE(wire.client.ackTimeout(), 20ms);
}

// A vehicle whose answers come after the wait ran out answers the request and its repeat:
// the second answer tells, and the first one's round trip lengthens the waits that follow.
void FTPManagerTest::lateAnswerLengthensWait()
{
    Wire wire;
    wire.client.setTimings({2000ms, 20ms, 5000ms});
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
        wire.ack();
    }
    const auto timed = wire.client.ackTimeout();
    QVERIFY(timed < 100ms);
    constexpr int kLateMs = 300;
    bool late = true;
    QList<std::chrono::milliseconds> firstWaits;
    QObject::connect(&wire.host, &FakeVehicleServiceHost::messageSent, &wire.client, [&](const mavlink_message_t &message) {
        const Request request = Wire::decode(message);
        // A repeat goes out under the number of the send before it.
        const QList<Request> sent = wire.sent();
        if (sent.count() < 2 || sent.at(sent.count() - 2).hdr.seqNumber != request.hdr.seqNumber) {
            firstWaits.append(wire.client.ackTimeout());
        }
        if (!late) {
            return;
        }
        Request answer{};
        answer.hdr.opcode = kRspAck;
        answer.hdr.req_opcode = request.hdr.opcode;
        answer.hdr.seqNumber = static_cast<uint16_t>(request.hdr.seqNumber + 1);
        QTimer::singleShot(kLateMs, &wire.client, [&wire, answer] { wire.reply(answer); });
    });
    // Each send answered late; the second answers of one delete arrive during the next.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
        QVERIFY(TestWait::forSignals(deleted, 4 + i));
    }
    late = false;
    QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
    wire.ack();
    QCOMPARE(deleted.count(), 7);
    QVERIFY2(firstWaits.last() >= std::chrono::milliseconds(kLateMs / 2),
             qPrintable(QString::number(firstWaits.last().count())));
}

void FTPManagerTest::replyWaits_data()
{
    QTest::addColumn<double>("roundTripMs"); // < 0: none measured
    QTest::addColumn<QList<int>>("waitsMs");  // doubled 0, 1, 2 ... times

    // A large file over a fast link that loses many packets waits once for each: a wait far
    // above the round trip made 30 % loss cost seconds. Doubled, the wait gives a vehicle
    // that stopped answering over a second of silence before it is given up.
    QTest::newRow("fast link") << 1.0 << QList<int>{20, 40, 80, 160, 320, 640, 640};
    QTest::newRow("radio link") << 300.0 << QList<int>{310, 620, 1240, 2480, 3000, 3000};
    QTest::newRow("nothing measured yet") << -1.0 << QList<int>{1000, 1000, 1000};
}

// The product's waits: what a lost request or reply costs on each kind of link.
void FTPManagerTest::replyWaits()
{
    QFETCH(double, roundTripMs);
    QFETCH(QList<int>, waitsMs);
    RoundTripEstimator roundTrip;
    for (int sample = 0; roundTripMs >= 0 && sample < 50; ++sample) {
        roundTrip.addSample(roundTripMs);
    }
    for (int doublings = 0; doublings < waitsMs.count(); ++doublings) {
        QCOMPARE(FTPRequestChannel::replyWait(roundTrip, FTPManager::Timings{}, doublings).count(), waitsMs.at(doublings));
    }
}

void FTPManagerTest::repeatDoublings_data()
{
    QTest::addColumn<int>("retryLimit");
    QTest::addColumn<QList<int>>("doublings"); // for the 1st, 2nd ... repeat in a row

    // Within the budget a run of losses, ordinary on a lossy link, keeps the wait: backing off
    // through them made 30 % loss cost seconds a run. Past it the vehicle has gone quiet.
    QTest::newRow("clean link") << 5 << QList<int>{0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5};
    QTest::newRow("30 % lost each way") << 13 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
}

void FTPManagerTest::repeatDoublings()
{
    QFETCH(int, retryLimit);
    QFETCH(QList<int>, doublings);
    for (int repeat = 1; repeat <= doublings.count(); ++repeat) {
        QCOMPARE(FTPRequestChannel::repeatDoublings(repeat, retryLimit), doublings.at(repeat - 1));
    }
}

// Waits far shorter than the unmeasured one use the repeats up in a blink: a vehicle that
// falls silent is still given three unmeasured waits before the operation fails.
void FTPManagerTest::silenceGivenUpLate()
{
    Wire wire;
    constexpr auto kUnmeasured = 400ms;
    wire.client.setTimings({kUnmeasured, 5ms, 3000ms, 2});
    QSignalSpy deleted(&wire.client, &FTPManager::deleteComplete);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
        wire.ack();
    }
    QCOMPARE(deleted.count(), 3);
    QVERIFY(wire.client.ackTimeout() < kUnmeasured);
    const qsizetype before = wire.sent().count();
    QElapsedTimer silence;
    silence.start();
    QVERIFY(wire.client.deleteFile(1, QStringLiteral("/x")));
    QVERIFY(deleted.wait(20000));
    QCOMPARE(deleted.last().at(1).toString(), FTPManager::tr("Delete failed"));
    QVERIFY2(silence.elapsed() >= 3 * kUnmeasured.count(), qPrintable(QString::number(silence.elapsed())));
    QVERIFY(wire.sent().count() - before > 1 + 2);
}

// Gaps are fetched with bursts from the first gap; once that gap is filled the burst is
// left for the next one (a single read for a lone packet far off), and the burst's packets
// still on their way are dropped.
void FTPManagerTest::gapsRefilledByBursts()
{
    Wire wire;
    QSignalSpy done(&wire.client, &FTPManager::downloadComplete);
    constexpr int kPackets = 320;
    constexpr int kFar = 300; // further than any burst streams to reach it
    const QByteArray content = FTPTestFiles::pattern(239 * kPackets);
    QVERIFY(wire.client.download(1, QStringLiteral("/f.bin"), _dir.path(), QString(), true));
    wire.ack(Wire::fileSize(static_cast<uint32_t>(content.size())), -1, 5);
    const uint16_t burstSeq = wire.last().hdr.seqNumber;
    for (int packet = 0; packet < kPackets; ++packet) {
        if (packet != 1 && packet != 2 && packet != kFar) {
            wire.ack(content.mid(packet * 239, 239), burstSeq + 1 + packet, 5, uint32_t(packet * 239));
        }
    }
    wire.nak(kErrEOF, burstSeq + 1 + kPackets);
    QCOMPARE(wire.last().hdr.opcode, kCmdBurstReadFile);
    QCOMPARE(wire.last().hdr.offset, 239u);
    const uint16_t refillSeq = wire.last().hdr.seqNumber;
    wire.ack(content.mid(239, 239), refillSeq + 1, 5, 239);
    QCOMPARE(wire.sent().count(), 3);
    // The gap is filled and the next one is a lone packet far ahead: a read for it at once.
    wire.ack(content.mid(478, 239), refillSeq + 2, 5, 478);
    QCOMPARE(wire.count(kCmdBurstReadFile), 2);
    QCOMPARE(wire.last().hdr.opcode, kCmdReadFile);
    QCOMPARE(wire.last().hdr.offset, uint32_t(kFar * 239));
    QCOMPARE(wire.last().hdr.size, 239);
    const uint16_t readSeq = wire.last().hdr.seqNumber;
    // The burst's next packets arrive late, as old packets.
    wire.ack(content.mid(717, 239), refillSeq + 3, 5, 717);
    wire.ack(content.mid(956, 239), refillSeq + 4, 5, 956);
    QCOMPARE(wire.last().hdr.opcode, kCmdReadFile);
    wire.ack(content.mid(kFar * 239, 239), readSeq + 1, 5, uint32_t(kFar * 239));
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    wire.ack();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QString());
    QCOMPARE(FTPTestFiles::read(done.first().at(0).toString()), content);
}

// A lost write reply: the same chunk goes again under the same number.
void FTPManagerTest::uploadLostWriteReply()
{
    Wire wire;
    const QString local = _dir.filePath(QStringLiteral("up.bin"));
    QVERIFY(FTPTestFiles::write(local, FTPTestFiles::pattern(240)));
    QSignalSpy done(&wire.client, &FTPManager::uploadComplete);
    wire.client.setTimings({300ms, 300ms, 300ms});
    QVERIFY(wire.client.upload(1, QStringLiteral("/up.bin"), local));
    wire.ack(QByteArray(), -1, 6);
    const Request first = wire.last();
    QCOMPARE(first.hdr.opcode, kCmdWriteFile);
    QCOMPARE(first.hdr.size, 239);
    QVERIFY(TestWait::until([&wire] { return wire.sent().count() >= 3; }));
    QCOMPARE(wire.sent().count(), 3);
    QCOMPARE(wire.last().hdr.seqNumber, first.hdr.seqNumber);
    QCOMPARE(wire.last().hdr.offset, 0u);
    wire.ack(QByteArray(), -1, 6);
    QCOMPARE(wire.last().hdr.size, 1);
    QCOMPARE(wire.last().hdr.offset, 239u);
    wire.ack(QByteArray(), -1, 6);
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    QCOMPARE(wire.last().hdr.session, 6);
    // No answer to the close either: still a success, after its retries (more than a clean
    // link's, for a write was lost on the way).
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(wire.count(kCmdTerminateSession) > 1 + FTPManager::Timings().maxRetries);
    QCOMPARE(wire.count(kCmdResetSessions), 0);
    QCOMPARE(done.first().at(0).toString(), QStringLiteral("/up.bin"));
    QCOMPARE(done.first().at(1).toString(), QString());
}

// 2^32 - 1 bytes fit the protocol's offsets, 2^32 do not. Sparse files, nothing written.
void FTPManagerTest::uploadSizeLimit()
{
    Wire wire;
    const QString local = _dir.filePath(QStringLiteral("big.bin"));
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(1) << 32));
    file.close();
    QVERIFY(!wire.client.upload(1, QStringLiteral("/big.bin"), local));
    QVERIFY(wire.sent().isEmpty());

    QVERIFY(file.resize((qint64(1) << 32) - 1));
    QSignalSpy done(&wire.client, &FTPManager::uploadComplete);
    QVERIFY(wire.client.upload(1, QStringLiteral("/big.bin"), local));
    // Cancelled before the vehicle opened the file: over at once.
    wire.client.cancelUpload();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Aborted"));
    QVERIFY(file.remove());
}

// A write refused after the vehicle created the file ends its session first.
void FTPManagerTest::uploadFailureEndsSession_data()
{
    QTest::addColumn<int>("session");
    QTest::newRow("session 3") << 3;
    QTest::newRow("session 0") << 0;
}

void FTPManagerTest::uploadFailureEndsSession()
{
    QFETCH(int, session);
    Wire wire;
    const QString local = _dir.filePath(QStringLiteral("up.bin"));
    QVERIFY(FTPTestFiles::write(local, FTPTestFiles::pattern(10)));
    QSignalSpy done(&wire.client, &FTPManager::uploadComplete);
    QVERIFY(wire.client.upload(1, QStringLiteral("/up.bin"), local));
    Request created = wire.answer(kRspAck, -1);
    created.hdr.session = uint8_t(session);
    wire.reply(created);
    wire.nak(kErrFail);
    QCOMPARE(wire.last().hdr.opcode, kCmdTerminateSession);
    QCOMPARE(wire.last().hdr.session, session);
    wire.ack();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(1).toString(),
             QStringLiteral("Upload failed for: /up.bin - error: %1").arg(errorCodeToString(kErrFail, -1)));
}

// Listing with times falls back to the plain listing: for good on "not supported", for one
// listing on another error while untested, never once listings with times worked.
void FTPManagerTest::listingFallback()
{
    {
        Wire wire;
        QSignalSpy listed(&wire.client, &FTPManager::listDirectoryComplete);
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/")));
        QCOMPARE(wire.last().hdr.opcode, kCmdListDirectoryWithTime);
        wire.nak(kErrUnknownCommand);
        QCOMPARE(wire.last().hdr.opcode, kCmdListDirectory);
        QCOMPARE(wire.last().hdr.offset, 0u);
        wire.ack(QByteArray("Fa\t1\0Db\0", 8));
        QCOMPARE(wire.last().hdr.offset, 2u);
        wire.nak(kErrEOF);
        QCOMPARE(listed.count(), 1);
        QCOMPARE(listed.first().at(0).toStringList(), QStringList({QStringLiteral("Fa\t1"), QStringLiteral("Db")}));
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/")));
        QCOMPARE(wire.last().hdr.opcode, kCmdListDirectory);
    }
    {
        Wire wire;
        QSignalSpy listed(&wire.client, &FTPManager::listDirectoryComplete);
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/missing")));
        wire.nak(kErrFailFileNotFound);
        QCOMPARE(wire.last().hdr.opcode, kCmdListDirectory);
        wire.nak(kErrFailFileNotFound);
        QCOMPARE(listed.count(), 1);
        QCOMPARE(listed.first().at(1).toString(), QStringLiteral("List directory failed: ")
                                                      + errorCodeToString(kErrFailFileNotFound, -1));
        QVERIFY(listed.first().at(0).toStringList().isEmpty());
        // Not definitive: the next listing tries with times again, and it works.
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/")));
        QCOMPARE(wire.last().hdr.opcode, kCmdListDirectoryWithTime);
        wire.nak(kErrEOF);
        QCOMPARE(listed.count(), 2);
        QVERIFY(wire.client.listDirectory(1, QStringLiteral("/missing")));
        wire.nak(kErrFailFileNotFound);
        QCOMPARE(listed.count(), 3);
        QCOMPARE(wire.count(kCmdListDirectory), 1);
    }
}

void FTPManagerTest::listingEntriesSplit()
{
    Request reply{};
    const QByteArray data("Fa\t1\0\0Db\0Dc", 11);
    std::memcpy(reply.data, data.constData(), static_cast<size_t>(data.size()));
    reply.hdr.size = static_cast<uint8_t>(data.size());
    QCOMPARE(FTPManager::listingEntries(reply),
             QStringList({QStringLiteral("Fa\t1"), QString(), QStringLiteral("Db"), QStringLiteral("Dc")}));
}

// A vehicle that never ends its listing is cut off.
void FTPManagerTest::listingTooLong()
{
    Wire wire;
    QSignalSpy listed(&wire.client, &FTPManager::listDirectoryComplete);
    QVERIFY(wire.client.listDirectory(1, QStringLiteral("/")));
    QByteArray entries;
    for (int i = 0; i < 119; ++i) {
        entries.append("a\0", 2);
    }
    while (listed.isEmpty() && wire.sent().count() < 2000) {
        wire.ack(entries);
    }
    QCOMPARE(listed.count(), 1);
    QVERIFY(listed.first().at(1).toString().startsWith(QStringLiteral("List directory failed: ")));
    QVERIFY(listed.first().at(0).toStringList().isEmpty());
    QCOMPARE(wire.sent().count(), FTPManager::kMaxListEntries / 119 + 1);
}

QTEST_GUILESS_MAIN(FTPManagerTest)
#include "FTPManagerTest.moc"
