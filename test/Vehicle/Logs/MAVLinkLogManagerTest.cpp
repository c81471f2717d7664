// The streamed ULog: reassembly of LOGGING_DATA into the file (a table of sequences), a
// PX4 vehicle streaming with lost packets and a sequence wrap over loopback UDP, the file
// read back by @foxglove/ulog and uploaded to a loopback server; the upload walk; the
// answers to a start and the missing save folder against a fake service host.
#include "ConnectedSimulatedVehicle.h"
#include "FakeVehicleServiceHost.h"
#include "TestWait.h"

#include "LoopbackHttpServer.h"
#include "MAVLinkLogFiles.h"
#include "MAVLinkLogManager.h"
#include "MAVLinkLogProcessor.h"
#include "QmlObjectListModel.h"
#include "TestEnvironment.h"
#include "TestSourceTree.h"
#include "ULogWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

struct Packet
{
    uint16_t sequence = 0;
    uint8_t offset = 0;
    QByteArray data;
};

const QByteArray kHeader = QByteArray("ULog\x01\x12\x35\x01", 8) + QByteArray(8, '\0');

// A ULog message of `length` payload bytes.
QByteArray message(int length, char fill)
{
    return ULogWriter::le<quint16>(quint16(length)) + 'D' + QByteArray(length, fill);
}

QByteArray dropout(int ms)
{
    return ULogWriter().dropout(quint16(ms)).bytes();
}

AppSettings *appSettings()
{
    return SettingsManager::instance()->appSettings();
}

MAVLinkLogFiles *logAt(MAVLinkLogManager *manager, int row)
{
    return manager->logFiles()->value<MAVLinkLogFiles>(row);
}

} // namespace

Q_DECLARE_METATYPE(QList<Packet>)

class MAVLinkLogManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void streamReassembly_data();
    void streamReassembly();
    void streamedLogWithDropsIsSavedReadAndUploaded();
    void deniedAndFailedStarts();
    void uploadWalk();
    void noSavePathNoStreaming();
    void logNamesNeverRepeat();

private:
    // A PX4 vehicle whose log folder is `saveDir`/Logs; uploads go to the loopback server.
    bool _connect();
    // An empty save folder with its Logs folder, and persistence on.
    bool _prepareSaveDir();
    MAVLinkLogManager *_manager() const { return _connection->vehicle->mavlinkLogManager(); }
    QString _logPath(const QString &name) const { return _saveDir->path() + QStringLiteral("/Logs/") + name + ".ulg"; }
    static QJsonObject _readWithFoxglove(const QString &path);

    std::unique_ptr<QTemporaryDir> _saveDir;
    std::unique_ptr<Connection> _connection;
    LoopbackHttpServer _server;
};

void MAVLinkLogManagerTest::initTestCase()
{
    QVERIFY(initServices());
    QVERIFY(_server.start());
}

void MAVLinkLogManagerTest::cleanup()
{
    _connection.reset();
    _saveDir.reset();
    appSettings()->savePath()->setRawValue(QString());
    appSettings()->disableAllPersistence()->setRawValue(true);
}

bool MAVLinkLogManagerTest::_prepareSaveDir()
{
    _saveDir = std::make_unique<QTemporaryDir>();
    appSettings()->savePath()->setRawValue(_saveDir->path());
    appSettings()->disableAllPersistence()->setRawValue(false);
    return QDir().mkpath(_saveDir->path() + QStringLiteral("/Logs"));
}

bool MAVLinkLogManagerTest::_connect()
{
    if (!_prepareSaveDir()) {
        return false;
    }
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    return _connection->connect();
}

QJsonObject MAVLinkLogManagerTest::_readWithFoxglove(const QString &path)
{
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), TestEnvironment::nodeModulesDir());
    node.setProcessEnvironment(environment);
    node.start(QStringLiteral(ZVR_NODE_EXECUTABLE), {zvrSourcePath(QStringLiteral("test/AnalyzeView/LogReaders/PX4ULog/ulog-crosscheck.js")), path});
    if (!node.waitForFinished(60000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        qWarning() << node.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

void MAVLinkLogManagerTest::streamReassembly_data()
{
    QTest::addColumn<QList<Packet>>("packets");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray m1 = message(20, 'a');
    const QByteArray m2 = message(30, 'b');
    const QByteArray m3 = message(10, 'c');

    QTest::newRow("whole messages") << QList<Packet>{{0, 0, kHeader + m1 + m2}} << kHeader + m1 + m2;
    // The first packet's offset counts from the end of the header.
    QTest::newRow("header, then offset") << QList<Packet>{{0, 5, kHeader + QByteArray(5, 'x') + m1}} << kHeader + m1;
    QTest::newRow("message over two packets")
        << QList<Packet>{{7, 0, kHeader + m1 + m2.left(4)}, {8, quint8(m2.size() - 4), m2.mid(4) + m3}} << kHeader + m1 + m2 + m3;
    QTest::newRow("message over three packets, 255 in the middle")
        << QList<Packet>{{0, 0, kHeader + m2.left(2)}, {1, 255, m2.mid(2, 10)}, {2, quint8(m2.size() - 12), m2.mid(12) + m3}}
        << kHeader + m2 + m3;
    QTest::newRow("message ends with the packet")
        << QList<Packet>{{0, 0, kHeader + m1}, {1, 0, m2}} << kHeader + m1 + m2;
    QTest::newRow("255 with nothing held back is discarded")
        << QList<Packet>{{0, 0, kHeader + m1}, {1, 255, QByteArray(40, 'z')}, {2, 0, m3}} << kHeader + m1 + m3;
    QTest::newRow("duplicate") << QList<Packet>{{0, 0, kHeader + m1}, {1, 0, m2}, {1, 0, m2}, {2, 0, m3}}
                               << kHeader + m1 + m2 + m3;
    QTest::newRow("stale: older, and newer by more than 32768")
        << QList<Packet>{{100, 0, kHeader + m1}, {99, 0, m2}, {100 + 32769, 0, m2}, {101, 0, m3}} << kHeader + m1 + m3;
    QTest::newRow("wrap without gap") << QList<Packet>{{65535, 0, kHeader + m1}, {0, 0, m2}} << kHeader + m1 + m2;
    QTest::newRow("wrap with a gap of 2: 20 ms")
        << QList<Packet>{{65534, 0, kHeader + m1}, {1, 0, m2}} << kHeader + m1 + dropout(20) + m2;
    QTest::newRow("gap of 3: 30 ms") << QList<Packet>{{0, 0, kHeader + m1}, {4, 0, m2}} << kHeader + m1 + dropout(30) + m2;
    QTest::newRow("gap of 40: 250 ms") << QList<Packet>{{0, 0, kHeader + m1}, {41, 0, m2}} << kHeader + m1 + dropout(250) + m2;
    // After a gap the tail of a lost message is skipped, a part held back is dropped, and a
    // packet without a message start brings nothing.
    QTest::newRow("gap: tail skipped, held-back part dropped")
        << QList<Packet>{{0, 0, kHeader + m1 + m2.left(6)}, {2, 5, QByteArray(5, 'y') + m3}} << kHeader + m1 + dropout(10) + m3;
    QTest::newRow("gap then 255") << QList<Packet>{{0, 0, kHeader + m1 + m2.left(1)}, {2, 255, QByteArray(9, 'q')}, {3, 0, m3}}
                                  << kHeader + m1 + dropout(10) + m3;
    QTest::newRow("one or two bytes stay held back")
        << QList<Packet>{{0, 0, kHeader + m1 + m3.left(2)}, {1, quint8(m3.size() - 2), m3.mid(2)}} << kHeader + m1 + m3;
}

void MAVLinkLogManagerTest::streamReassembly()
{
    QFETCH(QList<Packet>, packets);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.ulg"));
    {
        MAVLinkLogProcessor processor;
        QVERIFY(processor.open(path));
        for (const Packet &packet : packets) {
            QVERIFY(processor.processStreamData(packet.sequence, packet.offset, packet.data));
        }
        QCOMPARE(processor.written(), qint64(expected.size()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toHex(' '), expected.toHex(' '));
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // A first packet too short for the header ends the log.
    MAVLinkLogProcessor corrupt;
    QVERIFY(corrupt.open(dir.filePath(QStringLiteral("corrupt.ulg"))));
    QVERIFY(!corrupt.processStreamData(0, 0, kHeader.left(15)));
}

void MAVLinkLogManagerTest::streamedLogWithDropsIsSavedReadAndUploaded()
{
    QVERIFY(_connect());
    MAVLinkLogManager *manager = _manager();
    QVERIFY(manager->canStartLog());
    manager->setEmailAddress(QStringLiteral("pilot@example.com"));
    manager->setUploadURL(_server.url(QStringLiteral("/upload")).toString());
    manager->setEnableAutoUpload(true);
    manager->setDeleteAfterUpload(false);
    _server.setBody(QStringLiteral("/upload"), "{\"url\":\"/plot_app?log=1\"}");

    // A log with a long message spanning packets, then data and text of varying lengths.
    ULogWriter writer;
    writer.start(1000);
    writer.format("tick:uint64_t timestamp;uint32_t n;");
    writer.info("char[400] notes", QByteArray(400, 'n'));
    writer.subscribe(0, 0, "tick");
    for (quint32 i = 0; i < 300; ++i) {
        writer.data(0, ULogWriter::le<quint64>(2000 + i * 1000) + ULogWriter::le<quint32>(i));
        if (i % 7 == 0) {
            writer.logging('6', 2000 + i * 1000, QByteArray(int(i % 50), 't'));
        }
    }
    const QByteArray ulog = writer.bytes();
    // Numbers wrap after the first packets; one packet and then three are lost.
    _connection->sim.setLoggingStream(ulog, 65530);
    _connection->sim.dropLoggingPacket(8);
    _connection->sim.dropLoggingPacket(15);
    _connection->sim.dropLoggingPacket(16);
    _connection->sim.dropLoggingPacket(17);
    _connection->sim.repeatLoggingPacket(20);
    QVERIFY(_connection->sim.loggingPacketCount() > 25);

    QSignalSpy succeeded(manager, &MAVLinkLogManager::succeed);
    manager->startLogging();
    QVERIFY(manager->logRunning());
    QCOMPARE(manager->logFiles()->count(), 1);
    MAVLinkLogFiles *log = logAt(manager, 0);
    QVERIFY(log->writing());
    QVERIFY(log->name().startsWith(QStringLiteral("001-")));
    const QString path = _logPath(log->name());
    QVERIFY(TestWait::until([&] { return _connection->sim.commandCount(MAV_CMD_LOGGING_START) == 1; }));
    QVERIFY(TestWait::until([&] {
        return !_connection->sim.loggingStreamRunning()
               && _connection->sim.loggingPacketsSent() == _connection->sim.loggingPacketCount();
    }));
    QVERIFY(sendMarker(_connection->vehicle, _connection->sim));
    QVERIFY(log->size() > 0);

    manager->stopLogging();
    QVERIFY(!manager->logRunning());
    QVERIFY(!log->writing());
    QCOMPARE(qint64(log->size()), QFileInfo(path).size());
    QVERIFY(TestWait::until([&] { return _connection->sim.commandCount(MAV_CMD_LOGGING_STOP) == 1; }));

    // The independent reader sees the whole log with the two gaps as dropouts.
    const QJsonObject theirs = _readWithFoxglove(path);
    QVERIFY(!theirs.isEmpty());
    QCOMPARE(theirs.value("dropouts").toArray(), (QJsonArray{10, 30}));
    const QJsonArray ticks = theirs.value("series").toObject().value("tick.n").toArray();
    QVERIFY2(ticks.size() > 200 && ticks.size() < 300, qPrintable(QString::number(ticks.size())));
    for (qsizetype i = 1; i < ticks.size(); ++i) {
        QVERIFY(ticks.at(i).toArray().at(1).toInt() > ticks.at(i - 1).toArray().at(1).toInt());
    }

    // Stopping with automatic upload on sends it, with the file and the form.
    QVERIFY(TestWait::until([&] { return succeeded.count() == 1 && !manager->uploading(); }));
    QCOMPARE(_server.requestCount(QStringLiteral("/upload")), 1);
    const LoopbackHttpServer::Request request = _server.requests().constLast();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(request.body.contains(file.readAll()));
    QVERIFY(request.body.contains("name=\"email\"\r\n\r\npilot@example.com\r\n"));
    QVERIFY(request.body.contains("filename=\"" + log->name().toUtf8() + ".ulg\""));
    QVERIFY(log->uploaded());
    QVERIFY(QFile::exists(MAVLinkLogFiles::uploadMarkerPath(path)));
}

void MAVLinkLogManagerTest::deniedAndFailedStarts()
{
    QVERIFY(_prepareSaveDir());
    // The manager on its own: the vehicle's answers are handed to it as the vehicle would.
    FakeVehicleServiceHost host;
    MAVLinkLogManager manager(&host);
    const auto answerStart = [&](MAV_RESULT result, int failureCode) {
        manager.mavCommandResult(host.id(), host.defaultComponentId(), MAV_CMD_LOGGING_START, result, failureCode);
    };

    // Persistence off: nothing starts.
    appSettings()->disableAllPersistence()->setRawValue(true);
    manager.startLogging();
    QVERIFY(!manager.logRunning());
    QCOMPARE(manager.logFiles()->count(), 0);
    appSettings()->disableAllPersistence()->setRawValue(false);

    // A failed start (no answer) after data came keeps what was written.
    manager.setEnableAutoUpload(false);
    manager.startLogging();
    QCOMPARE(manager.logFiles()->count(), 1);
    QCOMPARE(host.commandCount(MAV_CMD_LOGGING_START), 1);
    const QString kept = _logPath(logAt(&manager, 0)->name());
    manager.mavlinkLogData(0, 0, 0, 0, kHeader + message(4, 'k'), false);
    answerStart(MAV_RESULT_FAILED, 1);
    QVERIFY(!manager.logRunning());
    QCOMPARE(manager.logFiles()->count(), 1);
    QVERIFY(!logAt(&manager, 0)->writing());
    QCOMPARE(QFileInfo(kept).size(), qint64(kHeader.size() + 7));
    // The first start's own acceptance comes late and changes nothing.
    answerStart(MAV_RESULT_ACCEPTED, 0);

    // A denied start removes the empty file and disables starting for this vehicle; a start
    // within the same millisecond as the kept log's gets a name of its own.
    QSignalSpy running(&manager, &MAVLinkLogManager::logRunningChanged);
    manager.startLogging();
    QCOMPARE(manager.logFiles()->count(), 2);
    QCOMPARE(host.commandCount(MAV_CMD_LOGGING_START), 2);
    answerStart(MAV_RESULT_DENIED, 0);
    QVERIFY(TestWait::until([&] { return running.count() == 2; }));
    QVERIFY(!manager.canStartLog());
    QCOMPARE(manager.logFiles()->count(), 1);
    QCOMPARE(QDir(_saveDir->path() + QStringLiteral("/Logs")).entryList(QDir::Files), QStringList{QFileInfo(kept).fileName()});
    manager.startLogging();
    QVERIFY(!manager.logRunning());
    QCOMPARE(manager.logFiles()->count(), 1);
}

void MAVLinkLogManagerTest::uploadWalk()
{
    _saveDir = std::make_unique<QTemporaryDir>();
    const QString logs = _saveDir->path() + QStringLiteral("/Logs/");
    QVERIFY(QDir().mkpath(logs));
    // Files of vehicle 2 list after those of vehicle 1; one was uploaded before.
    const QStringList names{QStringLiteral("001-a"), QStringLiteral("001-b"), QStringLiteral("001-c"),
                            QStringLiteral("001-d"), QStringLiteral("002-a")};
    for (const QString &name : {names.at(4), names.at(0), names.at(2), names.at(1), names.at(3)}) {
        QFile file(logs + name + ".ulg");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHeader + name.toUtf8());
    }
    QFile marker(logs + "001-d.uploaded");
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    appSettings()->savePath()->setRawValue(_saveDir->path());
    appSettings()->disableAllPersistence()->setRawValue(false);
    _connection = std::make_unique<Connection>();
    _connection->sim.setTelemetryEnabled(false);
    QVERIFY(_connection->connect());
    MAVLinkLogManager *manager = _manager();
    QCOMPARE(manager->logFiles()->count(), 5);
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(logAt(manager, row)->name(), names.at(row));
    }
    QVERIFY(logAt(manager, 3)->uploaded());

    // Defaults in the form; a 500 fails the first file and the next one follows; an
    // uploaded file is skipped.
    manager->setEmailAddress(QStringLiteral("pilot@example.com"));
    manager->setDescription(QString());
    manager->setFeedback(QString());
    manager->setVideoURL(QString());
    manager->setWindSpeed(-1);
    manager->setPublicLog(true);
    manager->setDeleteAfterUpload(false);
    manager->setUploadURL(QString());
    QCOMPARE(manager->uploadURL(), MAVLinkLogManager::kDefaultUploadURL);
    manager->setUploadURL(_server.url(QStringLiteral("/walk")).toString());
    QList<int> statuses{500, 200};
    _server.addPatternRoute(QRegularExpression(QStringLiteral("^/walk$")), [&statuses](const QRegularExpressionMatch &) {
        LoopbackHttpServer::Response response;
        response.status = statuses.isEmpty() ? 200 : statuses.takeFirst();
        return response;
    });
    QSignalSpy failed(manager, &MAVLinkLogManager::failed);
    QSignalSpy succeeded(manager, &MAVLinkLogManager::succeed);
    for (int row : {0, 1, 3}) {
        logAt(manager, row)->setSelected(true);
    }
    const int before = _server.requestCount(QStringLiteral("/walk"));
    manager->uploadLog();
    QVERIFY(manager->uploading());
    QVERIFY(logAt(manager, 0)->uploading());
    QVERIFY(TestWait::until([&] { return !manager->uploading(); }));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(_server.requestCount(QStringLiteral("/walk")), before + 2);
    QVERIFY(!logAt(manager, 0)->uploaded());
    QVERIFY(!QFile::exists(logs + "001-a.uploaded"));
    QVERIFY(logAt(manager, 1)->uploaded());
    QVERIFY(QFile::exists(logs + "001-b.uploaded"));
    const QByteArray body = _server.requests().constLast().body;
    for (const char *field : {"name=\"description\"\r\n\r\nZelvaro Session\r\n", "name=\"source\"\r\n\r\nZelvaro\r\n",
                              "name=\"type\"\r\n\r\nflightreport\r\n", "name=\"windSpeed\"\r\n\r\n-1\r\n",
                              "name=\"rating\"\r\n\r\nnotset\r\n", "name=\"public\"\r\n\r\ntrue\r\n",
                              "name=\"feedback\"\r\n\r\nNone Given\r\n", "name=\"videoUrl\"\r\n\r\nNone\r\n"}) {
        QVERIFY2(body.contains(field), field);
    }
    QVERIFY(body.contains(kHeader + "001-b"));

    // A file that vanished posts nothing: it fails at once and the next one is sent, then
    // deleted after its upload.
    manager->setDeleteAfterUpload(true);
    QVERIFY(QFile::remove(logs + "001-a.ulg"));
    logAt(manager, 0)->setSelected(true);
    logAt(manager, 2)->setSelected(true);
    manager->uploadLog();
    QCOMPARE(failed.count(), 2);
    QVERIFY(!logAt(manager, 0)->uploading());
    QVERIFY(TestWait::until([&] { return succeeded.count() == 2 && !manager->uploading(); }));
    QCOMPARE(manager->logFiles()->count(), 4);
    QVERIFY(!QFile::exists(logs + "001-c.ulg"));

    // Plain http to another host is refused; the file stays unmarked.
    manager->setDeleteAfterUpload(false);
    manager->setUploadURL(QStringLiteral("http://192.0.2.1/upload"));
    logAt(manager, 3)->setSelected(true); // 002-a
    manager->uploadLog();
    QCOMPARE(failed.count(), 3);
    QVERIFY(!manager->uploading());
    QVERIFY(!logAt(manager, 3)->uploaded());

    // Cancelling during the first of two: it fails, the second is forgotten.
    LoopbackHttpServer::Response slow;
    slow.delayMs = 3000;
    _server.setResponse(QStringLiteral("/slow"), slow);
    manager->setUploadURL(_server.url(QStringLiteral("/slow")).toString());
    logAt(manager, 0)->setSelected(true);
    QVERIFY(QFile::copy(logs + "001-b.ulg", logs + "001-a.ulg"));
    logAt(manager, 3)->setSelected(true);
    manager->uploadLog();
    QVERIFY(manager->uploading());
    QVERIFY(TestWait::until([&] { return _server.requestCount(QStringLiteral("/slow")) == 1; }));
    manager->cancelUpload();
    QVERIFY(!logAt(manager, 3)->selected());
    QVERIFY(TestWait::until([&] { return !manager->uploading(); }));
    QCOMPARE(failed.count(), 4);
    QCOMPARE(_server.requestCount(QStringLiteral("/slow")), 1);
}

void MAVLinkLogManagerTest::noSavePathNoStreaming()
{
    appSettings()->savePath()->setRawValue(QString());
    appSettings()->disableAllPersistence()->setRawValue(false);
    FakeVehicleServiceHost host;
    MAVLinkLogManager manager(&host);
    QVERIFY(manager.logDirectory().isEmpty());
    manager.startLogging();
    QVERIFY(!manager.logRunning());
    QCOMPARE(manager.logFiles()->count(), 0);
    QCOMPARE(host.commandCount(MAV_CMD_LOGGING_START), 0);
}

// Two starts within one millisecond: the second log gets a name of its own, and an existing
// log is never opened again (which would truncate it).
void MAVLinkLogManagerTest::logNamesNeverRepeat()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDateTime when(QDate(2024, 5, 17), QTime(14, 3, 22, 123));
    const QString first = MAVLinkLogProcessor::logFilePath(dir.path(), 1, when);
    QCOMPARE(first, dir.path() + QStringLiteral("/001-2024-05-17-14-03-22-123.ulg"));

    MAVLinkLogProcessor writer;
    QVERIFY(writer.open(first));
    writer.close();
    QFile existing(first);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("first log");
    existing.close();

    const QString second = MAVLinkLogProcessor::logFilePath(dir.path(), 1, when);
    QCOMPARE(second, dir.path() + QStringLiteral("/001-2024-05-17-14-03-22-123_1.ulg"));
    MAVLinkLogProcessor again;
    QVERIFY(!again.open(first));
    QCOMPARE(QFileInfo(first).size(), qint64(9));
    QVERIFY(again.open(second));
    again.close();
    QCOMPARE(MAVLinkLogProcessor::logFilePath(dir.path(), 1, when),
             dir.path() + QStringLiteral("/001-2024-05-17-14-03-22-123_2.ulg"));
}

ZVR_VEHICLE_TEST_MAIN(MAVLinkLogManagerTest)
#include "MAVLinkLogManagerTest.moc"
