// Files to and from the simulated vehicle's FTP server through a real vehicle on loopback
// UDP: byte-identical transfers despite lost packets, listings, deletion.
#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "FTPManager.h"
#include "FTPTestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace MavlinkFTP;
using namespace std::chrono_literals;

class FTPTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void download_data();
    void download();
    void lossyDownload();
    void lostOpenRetried_data();
    void lostOpenRetried();
    void roundTripFollowed();
    void sessionFreeAfterLocalFailure_data();
    void sessionFreeAfterLocalFailure();
    void upload_data();
    void upload();
    void listDeleteRemove();
    void otherClientsSessionsKept();

private:
    // A client of its own on the connected vehicle, with short answers.
    std::unique_ptr<FTPManager> _client();
    QString _download(FTPManager *client, const QString &uri, QString *localPath);

    Connection _connection;
    QTemporaryDir _root;
    QTemporaryDir _local;
};

void FTPTransferTest::initTestCase()
{
    QVERIFY(_root.isValid() && _local.isValid());
    _connection.sim.setFtpRoot(_root.path());
    QVERIFY(_connection.connect());
}

void FTPTransferTest::init()
{
    _connection.sim.clearFtpScripts();
    _connection.sim.setFtpBurstLength(0);
    QDir(_local.path()).removeRecursively();
    QVERIFY(QDir().mkpath(_local.path()));
}

void FTPTransferTest::cleanupTestCase()
{
    _connection.disconnect();
}

std::unique_ptr<FTPManager> FTPTransferTest::_client()
{
    auto client = std::make_unique<FTPManager>(_connection.vehicle);
    client->setTimings({200ms});
    return client;
}

QString FTPTransferTest::_download(FTPManager *client, const QString &uri, QString *localPath)
{
    QSignalSpy done(client, &FTPManager::downloadComplete);
    if (!client->download(1, uri, _local.path(), QString(), true)) {
        return QStringLiteral("<not started>");
    }
    if (!done.wait(kWaitMs) && done.isEmpty()) {
        return QStringLiteral("<no completion>");
    }
    *localPath = done.first().at(0).toString();
    return done.first().at(1).toString();
}

void FTPTransferTest::download_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("lost");
    QTest::addColumn<int>("burstLength");
    QTest::addColumn<bool>("burstRefused");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("minBursts");

    QTest::newRow("empty") << 0 << QList<int>() << 0 << false << 0 << 1;
    QTest::newRow("239 bytes") << 239 << QList<int>() << 0 << false << 0 << 1;
    QTest::newRow("240 bytes") << 240 << QList<int>() << 0 << false << 0 << 1;
    // A burst from the first gap for the three packets in a row, left once they are here;
    // a single read for the lone packet far behind them.
    QTest::newRow("1 MiB with gaps") << 1024 * 1024 << QList<int>({10, 11, 12, 3000}) << 0 << false << 1 << 2;
    QTest::newRow("1 MiB in short bursts") << 1024 * 1024 << QList<int>({5, 6, 700}) << 64 << false << 1 << 3;
    // The last data packet lost: the end-of-file Nak arrives ahead of its number.
    QTest::newRow("end-of-file ahead") << 1000 << QList<int>({4}) << 0 << false << 0 << 2;
    // A vehicle without burst reads: the file comes block by block.
    QTest::newRow("burst refused") << 1000 << QList<int>() << 0 << true << 5 << 1;
}

void FTPTransferTest::download()
{
    QFETCH(int, size);
    QFETCH(QList<int>, lost);
    QFETCH(int, burstLength);
    QFETCH(bool, burstRefused);
    QFETCH(int, reads);
    QFETCH(int, minBursts);

    const QByteArray content = FTPTestFiles::pattern(size);
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("f.bin")), content));
    SimulatedVehicle &sim = _connection.sim;
    sim.setFtpBurstLength(burstLength);
    for (int packet : lost) {
        sim.dropFtpBurstPacket(packet);
    }
    if (burstRefused) {
        sim.setFtpNak(MavlinkFTP::kCmdBurstReadFile, 7 /* command not supported */);
    }
    auto client = _client();
    QSignalSpy progress(client.get(), &FTPManager::commandProgress);
    QString local;
    QCOMPARE(_download(client.get(), QStringLiteral("mftp:///f.bin"), &local), QString());
    QCOMPARE(local, QDir(_local.path()).absoluteFilePath(QStringLiteral("f.bin")));
    QCOMPARE(FTPTestFiles::read(local), content);
    QCOMPARE(sim.ftpRequestCount(MavlinkFTP::kCmdReadFile), reads);
    QVERIFY2(sim.ftpRequestCount(MavlinkFTP::kCmdBurstReadFile) >= minBursts,
             qPrintable(QString::number(sim.ftpRequestCount(MavlinkFTP::kCmdBurstReadFile))));
    QCOMPARE(progress.isEmpty(), size == 0);
    QCOMPARE(sim.ftpOpenSessions(), 0);
}

void FTPTransferTest::lossyDownload()
{
    const QByteArray content = FTPTestFiles::pattern(1024 * 1024, 5);
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("lossy.bin")), content));
    _connection.sim.setFtpLossPercent(2.0);
    auto client = _client();
    QString local;
    QCOMPARE(_download(client.get(), QStringLiteral("/lossy.bin"), &local), QString());
    QCOMPARE(FTPTestFiles::read(local), content);
    QVERIFY(_connection.sim.ftpRequestCount(MavlinkFTP::kCmdBurstReadFile) > 1);

    // Requests and replies of every kind lost, each way, on a run of transfers.
    SimulatedVehicle &sim = _connection.sim;
    sim.clearFtpScripts();
    sim.setFtpLinkLoss(10.0);
    const QByteArray metadata = FTPTestFiles::pattern(155 * 1024, 7);
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("metadata.json")), metadata));
    for (int run = 0; run < 5; ++run) {
        QCOMPARE(_download(client.get(), QStringLiteral("mftp:///metadata.json"), &local), QString());
        QCOMPARE(FTPTestFiles::read(local), metadata);
    }
    const QString up = _local.filePath(QStringLiteral("lossy-up.bin"));
    QVERIFY(FTPTestFiles::write(up, metadata.left(20000)));
    QSignalSpy uploaded(client.get(), &FTPManager::uploadComplete);
    QVERIFY(client->upload(1, QStringLiteral("/lossy-up.bin"), up));
    QVERIFY(TestWait::forSignals(uploaded));
    QCOMPARE(uploaded.first().at(1).toString(), QString());
    QCOMPARE(FTPTestFiles::read(QDir(_root.path()).filePath(QStringLiteral("lossy-up.bin"))), metadata.left(20000));
    QVERIFY(sim.ftpRequestsLost() > 0 && sim.ftpRepliesLost() > 0);
    // A repeated open or create was answered again, not opened twice.
    QCOMPARE(sim.ftpOpenSessions(), 0);
}

// A lost open, on the way there or back, is sent again under its number; the vehicle
// answers the repeat of one it carried out with the same reply, so one session is opened.
void FTPTransferTest::lostOpenRetried_data()
{
    QTest::addColumn<bool>("requestLost");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("opensSeen");

    QTest::newRow("request lost once") << true << 1 << 2;
    QTest::newRow("request lost thrice") << true << 3 << 4;
    QTest::newRow("reply lost twice") << false << 2 << 3;
}

void FTPTransferTest::lostOpenRetried()
{
    QFETCH(bool, requestLost);
    QFETCH(int, lost);
    QFETCH(int, opensSeen);

    const QByteArray content = FTPTestFiles::pattern(5000, 2);
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("o.bin")), content));
    SimulatedVehicle &sim = _connection.sim;
    sim.setFtpMaxSessions(1);
    if (requestLost) {
        sim.setFtpSilent(MavlinkFTP::kCmdOpenFileRO, lost);
    } else {
        sim.dropFtpReply(MavlinkFTP::kCmdOpenFileRO, lost);
    }
    auto client = _client();
    QString local;
    QCOMPARE(_download(client.get(), QStringLiteral("/o.bin"), &local), QString());
    QCOMPARE(FTPTestFiles::read(local), content);
    QList<SimulatedVehicle::FtpRequest> opens = sim.ftpRequests();
    opens.removeIf([](const SimulatedVehicle::FtpRequest &r) { return r.opcode != MavlinkFTP::kCmdOpenFileRO; });
    QCOMPARE(opens.count(), opensSeen);
    for (const SimulatedVehicle::FtpRequest &open : opens) {
        QCOMPARE(open.seq, opens.first().seq);
        QCOMPARE(open.path, QStringLiteral("/o.bin"));
    }
    QCOMPARE(sim.ftpOpenSessions(), 0);
    sim.setFtpMaxSessions(4);
}

// The wait for a reply follows the round trip: longer than a slow vehicle's answers, and
// never below the floor.
void FTPTransferTest::roundTripFollowed()
{
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("r.bin")), FTPTestFiles::pattern(3000)));
    SimulatedVehicle &sim = _connection.sim;
    auto client = _client();
    client->setTimings({1000ms, 50ms, 3000ms});
    QCOMPARE(client->ackTimeout(), 1000ms);
    sim.setFtpAnswerDelay(300);
    QString local;
    QCOMPARE(_download(client.get(), QStringLiteral("/r.bin"), &local), QString());
    QVERIFY2(client->ackTimeout() > 300ms, qPrintable(QString::number(client->ackTimeout().count())));
    QVERIFY(client->ackTimeout() <= 3000ms);
    sim.setFtpAnswerDelay(0);
}

// A download that fails on this side after the vehicle opened the file leaves no session
// behind: the next one finds one free.
void FTPTransferTest::sessionFreeAfterLocalFailure_data()
{
    QTest::addColumn<int>("firstSession");
    QTest::newRow("sessions from 1") << 1;
    QTest::newRow("sessions from 0") << 0;
}

void FTPTransferTest::sessionFreeAfterLocalFailure()
{
    QFETCH(int, firstSession);
    QVERIFY(FTPTestFiles::write(QDir(_root.path()).filePath(QStringLiteral("s.bin")), FTPTestFiles::pattern(100)));
    SimulatedVehicle &sim = _connection.sim;
    sim.setFtpMaxSessions(1);
    sim.setFtpFirstSession(uint8_t(firstSession));
    const auto restore = qScopeGuard([&sim] { sim.setFtpFirstSession(1); });
    auto client = _client();
    QSignalSpy done(client.get(), &FTPManager::downloadComplete);
    QVERIFY(client->download(1, QStringLiteral("/s.bin"), _local.filePath(QStringLiteral("missing")), QString(), true));
    QVERIFY(TestWait::forSignals(done));
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("Download failed"));
    QCOMPARE(sim.ftpRequestCount(MavlinkFTP::kCmdTerminateSession), 1);
    QCOMPARE(sim.ftpOpenSessions(), 0);
    QString local;
    QCOMPARE(_download(client.get(), QStringLiteral("/s.bin"), &local), QString());
    QCOMPARE(sim.ftpOpenSessions(), 0);
    sim.setFtpMaxSessions(4);
}

void FTPTransferTest::upload_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("writes");
    QTest::addColumn<bool>("lostReply");

    QTest::newRow("empty") << 0 << 0 << false;
    QTest::newRow("239 bytes") << 239 << 1 << false;
    QTest::newRow("240 bytes") << 240 << 2 << false;
    QTest::newRow("lost write reply") << 5000 << 21 << true;
}

void FTPTransferTest::upload()
{
    QFETCH(int, size);
    QFETCH(int, writes);
    QFETCH(bool, lostReply);

    const QByteArray content = FTPTestFiles::pattern(size, 9);
    const QString local = _local.filePath(QStringLiteral("up.bin"));
    QVERIFY(FTPTestFiles::write(local, content));
    SimulatedVehicle &sim = _connection.sim;
    if (lostReply) {
        sim.setFtpSilent(MavlinkFTP::kCmdWriteFile, 1);
    }
    auto client = _client();
    QSignalSpy done(client.get(), &FTPManager::uploadComplete);
    QVERIFY(client->upload(1, QStringLiteral("/up.bin"), local));
    QVERIFY(TestWait::forSignals(done));
    QCOMPARE(done.first().at(0).toString(), QStringLiteral("/up.bin"));
    QCOMPARE(done.first().at(1).toString(), QString());
    QCOMPARE(FTPTestFiles::read(QDir(_root.path()).filePath(QStringLiteral("up.bin"))), content);
    // A stall over the ack wait repeats a write: each offset is written, the lost reply's at least twice.
    const QList<SimulatedVehicle::FtpRequest> requests = sim.ftpRequests();
    QSet<uint32_t> offsets;
    for (const SimulatedVehicle::FtpRequest &r : requests) {
        if (r.opcode == MavlinkFTP::kCmdWriteFile) {
            offsets.insert(r.offset);
        }
    }
    QCOMPARE(offsets.count(), writes);
    QVERIFY(sim.ftpRequestCount(MavlinkFTP::kCmdWriteFile) >= writes + (lostReply ? 1 : 0));
    if (lostReply) {
        const auto firstWrite = std::find_if(requests.cbegin(), requests.cend(), [](const SimulatedVehicle::FtpRequest &r) {
            return r.opcode == MavlinkFTP::kCmdWriteFile;
        });
        QVERIFY(firstWrite != requests.cend());
        QCOMPARE((firstWrite + 1)->opcode, MavlinkFTP::kCmdWriteFile);
        QCOMPARE((firstWrite + 1)->seq, firstWrite->seq);
        QCOMPARE((firstWrite + 1)->offset, firstWrite->offset);
    }
}

void FTPTransferTest::listDeleteRemove()
{
    const QDir root(_root.path());
    QVERIFY(root.mkpath(QStringLiteral("d/sub")));
    QVERIFY(FTPTestFiles::write(root.filePath(QStringLiteral("d/a.txt")), "abc"));
    auto client = _client();

    QSignalSpy listed(client.get(), &FTPManager::listDirectoryComplete);
    QVERIFY(client->listDirectory(1, QStringLiteral("/d")));
    QVERIFY(TestWait::forSignals(listed));
    QCOMPARE(listed.first().at(1).toString(), QString());
    const QStringList entries = listed.first().at(0).toStringList();
    QCOMPARE(entries.count(), 2);
    QVERIFY(entries.at(0).startsWith(QStringLiteral("Fa.txt\t3\t")));
    QCOMPARE(entries.at(1), QStringLiteral("Dsub"));

    // A folder that is not empty: the vehicle's errno in the text.
    QSignalSpy removed(client.get(), &FTPManager::removeDirectoryComplete);
    QVERIFY(client->removeDirectory(1, QStringLiteral("/d")));
    QVERIFY(TestWait::forSignals(removed));
    QCOMPARE(removed.last().at(1).toString(), QStringLiteral("Remove directory failed: errno 39"));

    QSignalSpy deleted(client.get(), &FTPManager::deleteComplete);
    QVERIFY(client->deleteFile(1, QStringLiteral("/d/a.txt")));
    QVERIFY(TestWait::forSignals(deleted));
    QCOMPARE(deleted.last().at(0).toString(), QStringLiteral("/d/a.txt"));
    QCOMPARE(deleted.last().at(1).toString(), QString());
    QVERIFY(!root.exists(QStringLiteral("d/a.txt")));

    QVERIFY(client->deleteFile(1, QStringLiteral("/d/a.txt")));
    QVERIFY(TestWait::forSignals(deleted, 2));
    QCOMPARE(deleted.last().at(1).toString(),
             QStringLiteral("Delete failed: ") + errorCodeToString(kErrFailFileNotFound, -1));

    for (const QString &dir : {QStringLiteral("/d/sub"), QStringLiteral("/d")}) {
        const qsizetype before = removed.count();
        QVERIFY(client->removeDirectory(1, dir));
        QVERIFY(TestWait::forSignals(removed, before + 1));
        QCOMPARE(removed.last().at(1).toString(), QString());
    }
    QVERIFY(!root.exists(QStringLiteral("d")));
}

// A transfer ends only its own session: a companion computer's stays open. The paths of
// "mftp:" addresses reach the vehicle without a doubled slash, which it would not find.
void FTPTransferTest::otherClientsSessionsKept()
{
    const QDir root(_root.path());
    QVERIFY(root.mkpath(QStringLiteral("comp")));
    const QByteArray content = FTPTestFiles::pattern(1000, 3);
    QVERIFY(FTPTestFiles::write(root.filePath(QStringLiteral("comp/param.json")), content));
    const QString local = _local.filePath(QStringLiteral("up.bin"));
    QVERIFY(FTPTestFiles::write(local, content));
    SimulatedVehicle &sim = _connection.sim;
    const uint8_t companion = sim.openOtherClientFtpSession();
    auto client = _client();

    QString downloaded;
    QCOMPARE(_download(client.get(), QStringLiteral("mftp:///comp/param.json"), &downloaded), QString());
    QCOMPARE(FTPTestFiles::read(downloaded), content);
    QCOMPARE(_download(client.get(), QStringLiteral("mftp://[;comp=1]/comp/param.json"), &downloaded), QString());

    QSignalSpy uploaded(client.get(), &FTPManager::uploadComplete);
    QVERIFY(client->upload(1, QStringLiteral("mftp:///comp//up.bin"), local));
    QVERIFY(TestWait::forSignals(uploaded));
    QCOMPARE(uploaded.first().at(1).toString(), QString());
    QCOMPARE(FTPTestFiles::read(root.filePath(QStringLiteral("comp/up.bin"))), content);

    QVERIFY(sim.ftpSessionOpen(companion));
    QCOMPARE(sim.ftpOpenSessions(), 1);
    QCOMPARE(sim.ftpRequestCount(MavlinkFTP::kCmdResetSessions), 0);
    QCOMPARE(sim.ftpRequestCount(MavlinkFTP::kCmdTerminateSession), 3);
    for (const SimulatedVehicle::FtpRequest &request : sim.ftpRequests()) {
        QVERIFY2(!request.path.contains(QLatin1String("//")), qPrintable(request.path));
        if (request.opcode == MavlinkFTP::kCmdTerminateSession) {
            QVERIFY(request.session != companion);
        }
    }
    QVERIFY(sim.ftpRequestCount(MavlinkFTP::kCmdOpenFileRO) == 2 && sim.ftpRequestCount(MavlinkFTP::kCmdCreateFile) == 1);
    sim.closeFtpSession(companion);
}

ZVR_VEHICLE_TEST_MAIN(FTPTransferTest)
#include "FTPTransferTest.moc"
