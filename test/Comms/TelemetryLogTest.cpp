#include "AppSettings.h"
#include "FileSizeLimit.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "LogReplayLink.h"
#include "MAVLinkSigning.h"
#include "MavlinkSettings.h"
#include "ReceiverTestSupport.h"
#include "SettingsManager.h"
#include "SimulatedVehicle.h"
#include "TestCatalogue.h"
#include "TelemetryLogRecords.h"
#include "TestWait.h"
#include "ZvrTestMain.h"
#include "TestSourceTree.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#ifdef Q_OS_LINUX
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#endif

using namespace ReceiverTestSupport;

namespace {

constexpr QFileDevice::Permissions kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                   | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                   | QFileDevice::WriteOther | QFileDevice::ExeOther;

using TelemetryLogRecords::Record;

// False when any record does not parse.
bool readRecords(const QByteArray &bytes, QList<Record> &records)
{
    return TelemetryLogRecords::read(bytes, records);
}

QStringList savedLogs(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.tlog")}, QDir::Files, QDir::Name);
}

// What another process reading the file now would find.
QList<Record> recordsOnDisk(const QString &path)
{
    QFile file(path);
    QList<Record> records;
    if (!file.open(QIODevice::ReadOnly) || !readRecords(file.readAll(), records)) {
        return {};
    }
    return records;
}

} // namespace

// The telemetry log: started by a heartbeat, written with every frame, saved or dropped
// when the vehicles are gone, and recovered after a crash.
class TelemetryLogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void savedLogRecords();
    void keptOrDropped_data();
    void keptOrDropped();
    void noLogWhile_data();
    void noLogWhile();
    void failedSaveKeepsLog();
    void fullDiskSaveKeepsLog();
    void leftoverLogsAdopted();
    void writeFailureSuspendsLogging();
    void recordedLogReplays();
    void stopsOnlyWhenNoVehicleLeft();
    void flushedAtDisarmAndVehicleLoss();
    void killedProcessLeavesLastSecond();

private:
    void _vehiclesGone() { emit _vehicles.vehicleRemoved(nullptr); }
    QString _telemetryDir() const { return _saveDir.filePath(QStringLiteral("Telemetry")); }

    QTemporaryDir _saveDir;
    FakeVehicleManager _vehicles;
    std::unique_ptr<ReceiverLink> _link;
};

void TelemetryLogTest::initTestCase()
{
    QVERIFY(_saveDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings().setValue(QStringLiteral("savePath"), _saveDir.path());
    SettingsManager::instance()->init();
    QVERIFY(QDir().mkpath(_telemetryDir()));
    QCOMPARE(SettingsManager::instance()->appSettings()->telemetrySavePath(), _telemetryDir());
    MAVLinkProtocol::instance()->init(&_vehicles);

    _link = openLink(QStringLiteral("vehicle"));
    QVERIFY(_link);
}

void TelemetryLogTest::init()
{
    app()->messages.clear();
    app()->titles.clear();
    MavlinkSettings *mavlink = SettingsManager::instance()->mavlinkSettings();
    mavlink->telemetrySave()->setRawValue(true);
    mavlink->telemetrySaveNotArmed()->setRawValue(false);
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(false);
    MAVLinkProtocol::instance()->setLogReplaySuspended(false);
    QVERIFY(QDir().mkpath(_telemetryDir()));
    for (const QString &name : savedLogs(_telemetryDir())) {
        QVERIFY(QFile::remove(QDir(_telemetryDir()).filePath(name)));
    }
}

void TelemetryLogTest::cleanup()
{
    _vehiclesGone();
    QVERIFY(!MAVLinkProtocol::instance()->logging());
}

void TelemetryLogTest::savedLogRecords()
{
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;

    // The opening heartbeat is not itself in the log.
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 0)));
    QTRY_VERIFY(protocol->logging());
    const QString tempLog = protocol->tempLogFileName();
    QCOMPARE(QFileInfo(tempLog).permissions() & kGroupOrOther, QFileDevice::Permissions());
    QVERIFY(QFileInfo(tempLog).fileName().startsWith(QStringLiteral("FlightData")));
    QVERIFY(tempLog.endsWith(QStringLiteral(".mavlink")));

    QVERIFY(_link->send(frame(attitude(1), 1, 1, 1) + frame(setupSigning(), 1, 1, 2) + frame(attitude(2), 1, 1, 3)));
    QTRY_COMPARE(received.count(), 4);

    // What the ground station sends is recorded as sent, except a frame carrying a key.
    mavlink_message_t command{};
    (void)mavlink_msg_command_long_pack(255, 190, &command, 1, 1, MAV_CMD_REQUEST_MESSAGE, 0, 1, 0, 0, 0, 0, 0, 0);
    const QByteArray sent = frame(command, 255, 190, 0);
    protocol->logSentBytes(_link->link.get(), sent);
    protocol->logSentBytes(_link->link.get(), frame(setupSigning(), 255, 190, 1));
    protocol->logSentBytes(_link->link.get(), frame(setupSigning(), 255, 190, 2) + sent);

    // The opening heartbeat is not in the log, so its armed bit does not count either.
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 4)));
    QTRY_COMPARE(received.count(), 5);

    _vehiclesGone();
    QVERIFY(!protocol->logging());
    QVERIFY(!QFile::exists(tempLog));
    const quint64 after = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;

    const QStringList saved = savedLogs(_telemetryDir());
    QCOMPARE(saved.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.tlog$")).match(saved.first()).hasMatch());
    const QString path = QDir(_telemetryDir()).filePath(saved.first());
    const QFileInfo info(path);
    QVERIFY(info.permissions() & QFileDevice::ReadOwner);
    QVERIFY(info.permissions() & QFileDevice::WriteOwner);
    QCOMPARE(info.permissions() & kGroupOrOther, QFileDevice::Permissions());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<Record> records;
    QVERIFY(readRecords(file.readAll(), records));
    QList<uint32_t> ids;
    for (const Record &record : records) {
        QCOMPARE(record.usecs % 1000, 0u);
        QVERIFY(record.usecs >= before - 1000 && record.usecs <= after);
        ids.append(record.message.msgid);
    }
    QCOMPARE(ids, (QList<uint32_t>{MAVLINK_MSG_ID_ATTITUDE, MAVLINK_MSG_ID_ATTITUDE, MAVLINK_MSG_ID_COMMAND_LONG,
                                   MAVLINK_MSG_ID_COMMAND_LONG, MAVLINK_MSG_ID_HEARTBEAT}));
    QCOMPARE(attitudeTime(records.at(1).message), 2u);
}

void TelemetryLogTest::keptOrDropped_data()
{
    QTest::addColumn<QByteArray>("armingFrame");
    QTest::addColumn<bool>("saveNotArmed");
    QTest::addColumn<bool>("saved");

    const uint8_t armed = MAV_MODE_FLAG_SAFETY_ARMED;
    QTest::newRow("disarmed") << frame(heartbeat(), 1, 1, 10) << false << false;
    QTest::newRow("disarmed, saved anyway") << frame(heartbeat(), 1, 1, 10) << true << true;
    QTest::newRow("armed vehicle") << frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, armed), 1, 1, 10)
                                   << false << true;
    // Another station's or another component's armed bit is not the vehicle arming.
    QTest::newRow("armed ground station")
        << frame(heartbeat(MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID, armed), 250, 190, 10) << false << false;
    QTest::newRow("armed gimbal") << frame(heartbeat(MAV_TYPE_GIMBAL, MAV_AUTOPILOT_INVALID, armed), 1, 154, 10)
                                  << false << false;
    QTest::newRow("armed companion on autopilot id")
        << frame(heartbeat(MAV_TYPE_ONBOARD_CONTROLLER, MAV_AUTOPILOT_INVALID, armed), 1, 1, 10) << false << false;
}

void TelemetryLogTest::keptOrDropped()
{
    QFETCH(QByteArray, armingFrame);
    QFETCH(bool, saveNotArmed);
    QFETCH(bool, saved);

    SettingsManager::instance()->mavlinkSettings()->telemetrySaveNotArmed()->setRawValue(saveNotArmed);
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    QVERIFY(_link->send(frame(heartbeat(), 1, 1, 0)));
    QTRY_VERIFY(protocol->logging());
    QVERIFY(_link->send(armingFrame + frame(attitude(1), 1, 1, 11)));
    QTRY_COMPARE(received.count(), 3);

    _vehiclesGone();
    QCOMPARE(savedLogs(_telemetryDir()).size(), saved ? 1 : 0);
}

void TelemetryLogTest::noLogWhile_data()
{
    QTest::addColumn<bool>("persistenceDisabled");
    QTest::addColumn<bool>("replaying");

    QTest::newRow("persistence disabled") << true << false;
    QTest::newRow("replay playing") << false << true;
}

void TelemetryLogTest::noLogWhile()
{
    QFETCH(bool, persistenceDisabled);
    QFETCH(bool, replaying);

    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(persistenceDisabled);
    MAVLinkProtocol::instance()->setLogReplaySuspended(replaying);
    QSignalSpy heartbeats(MAVLinkProtocol::instance(), &MAVLinkProtocol::vehicleHeartbeatInfo);
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 0)));
    QTRY_COMPARE(heartbeats.count(), 1);
    QVERIFY(!MAVLinkProtocol::instance()->logging());
}

void TelemetryLogTest::failedSaveKeepsLog()
{
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    QVERIFY(QDir(_telemetryDir()).removeRecursively());
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 0)
                        + frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 1)));
    QTRY_COMPARE(received.count(), 2);
    QVERIFY(protocol->logging());
    const QString tempLog = protocol->tempLogFileName();

    app()->messages.clear();
    _vehiclesGone();
    QVERIFY(!protocol->logging());
    // Not saved, and not thrown away: the user is told where it stays.
    QVERIFY(QFile::exists(tempLog));
    QVERIFY(!app()->messages.isEmpty());
    QVERIFY(app()->messages.join(' ').contains(tempLog));

    // The next start saves it once the folder is back.
    QVERIFY(QDir().mkpath(_telemetryDir()));
    protocol->checkForLostLogFiles();
    QVERIFY(!QFile::exists(tempLog));
    QCOMPARE(savedLogs(_telemetryDir()).size(), 1);
}

void TelemetryLogTest::fullDiskSaveKeepsLog()
{
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 0)
                        + frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 1)));
    QTRY_COMPARE(received.count(), 2);
    const QString tempLog = protocol->tempLogFileName();
    QTRY_VERIFY(QFileInfo(tempLog).size() > 16);
    const QStringList before = savedLogs(_telemetryDir());

    // The saved copy is small: the disk refuses it only when its last bytes are flushed.
    app()->messages.clear();
    {
        const FileSizeLimit full(16);
        QVERIFY(full.active());
        _vehiclesGone();
    }
    QVERIFY(!protocol->logging());
    QVERIFY(QFile::exists(tempLog));
    QCOMPARE(savedLogs(_telemetryDir()), before);
    QVERIFY(app()->messages.join(' ').contains(tempLog));
    QVERIFY(QFile::remove(tempLog));
}

void TelemetryLogTest::leftoverLogsAdopted()
{
    const QDir temp(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QByteArray content = QByteArray(8, '\1') + frame(attitude(1), 1, 1, 0);
    const auto writeFile = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto write = [&](const QString &name, const QByteArray &bytes) { return writeFile(temp.filePath(name), bytes); };
    QVERIFY(write(QStringLiteral("FlightDataAb12Cd.mavlink"), content));
    QVERIFY(write(QStringLiteral("FlightDataEmpty0.mavlink"), QByteArray()));
    // Not this program's names, or not plain files: left alone.
    QVERIFY(write(QStringLiteral("OtherAppAb12Cd.mavlink"), content));
    QVERIFY(write(QStringLiteral("FlightDataAb12CdX.mavlink"), content));
    QVERIFY(write(QStringLiteral("FlightDataAb12Cd.mavlink.bak"), content));
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QFile target(outside.filePath(QStringLiteral("someone-elses-file")));
    QVERIFY(writeFile(target.fileName(), content));
    QVERIFY(QFile::link(target.fileName(), temp.filePath(QStringLiteral("FlightDataLinked.mavlink"))));

    // Saved under the time of the save; a name already taken gets ".1".
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 10; ++s) {
        const QString name = now.addSecs(s).toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + QStringLiteral(".tlog");
        QVERIFY(writeFile(QDir(_telemetryDir()).filePath(name), QByteArray("taken")));
    }

    MAVLinkProtocol::instance()->checkForLostLogFiles();

    QVERIFY(!temp.exists(QStringLiteral("FlightDataAb12Cd.mavlink")));
    QVERIFY(!temp.exists(QStringLiteral("FlightDataEmpty0.mavlink")));
    QVERIFY(temp.exists(QStringLiteral("OtherAppAb12Cd.mavlink")));
    QVERIFY(temp.exists(QStringLiteral("FlightDataAb12CdX.mavlink")));
    QVERIFY(temp.exists(QStringLiteral("FlightDataAb12Cd.mavlink.bak")));
    QVERIFY(QFileInfo(temp.filePath(QStringLiteral("FlightDataLinked.mavlink"))).isSymLink());
    QVERIFY(target.exists());

    const QStringList adopted = savedLogs(_telemetryDir()).filter(QRegularExpression(QStringLiteral("\\.1\\.tlog$")));
    QCOMPARE(adopted.size(), 1);
    QFile saved(QDir(_telemetryDir()).filePath(adopted.first()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), content);
    QCOMPARE(saved.permissions() & kGroupOrOther, QFileDevice::Permissions());

    for (const QString &name : {QStringLiteral("OtherAppAb12Cd.mavlink"), QStringLiteral("FlightDataAb12CdX.mavlink"),
                                QStringLiteral("FlightDataAb12Cd.mavlink.bak"), QStringLiteral("FlightDataLinked.mavlink")}) {
        QVERIFY(QFile::remove(temp.filePath(name)));
    }
}

void TelemetryLogTest::writeFailureSuspendsLogging()
{
#ifdef Q_OS_LINUX
    // The message reaches the user in the interface's language, its title too.
    const TestCatalogue ukrainian(QStringLiteral("zvr_source_uk_UA.qm"));
    QVERIFY(ukrainian.ok(QStringLiteral("zvr_source_uk_UA.qm")));
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    uint8_t seq = 0;
    QVERIFY(_link->send(frame(heartbeat(), 1, 1, seq++)));
    QTRY_VERIFY(protocol->logging());
    app()->messages.clear();

    // The disk is full, as far as this process can tell.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(QFileInfo(protocol->tempLogFileName()).size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);

    // Enough records to overrun the file's write buffer.
    bool failed = TestWait::until([&] {
        QByteArray bytes;
        for (int i = 0; i < 100; ++i) {
            bytes += frame(attitude(uint32_t(i)), 1, 1, seq++);
        }
        (void)_link->send(bytes);
        QTest::qWait(20);
        return !protocol->logging();
    });
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(failed);

    QCOMPARE(app()->messages.size(), 1);
    QVERIFY(app()->messages.first().startsWith(QStringLiteral("Помилка журналювання MAVLink.")));
    QCOMPARE(app()->titles.first(), QStringLiteral("Протокол MAVLink"));
    QVERIFY(protocol->logSuspendedByError());

    // Later heartbeats do not reopen it while the vehicle is still there.
    const int count = int(received.count());
    const QByteArray two = frame(heartbeat(), 1, 1, seq) + frame(heartbeat(), 1, 1, uint8_t(seq + 1));
    seq += 2;
    QVERIFY(_link->send(two));
    QTRY_COMPARE(received.count(), count + 2);
    QVERIFY(!protocol->logging());
    QCOMPARE(app()->messages.size(), 1);

    // Once the vehicles are gone, the next heartbeat starts afresh.
    _vehiclesGone();
    QVERIFY(!protocol->logSuspendedByError());
    QVERIFY(_link->send(frame(heartbeat(), 1, 1, seq++)));
    QTRY_VERIFY(protocol->logging());
#else
    QSKIP("Needs a per-process file size limit");
#endif
}

void TelemetryLogTest::recordedLogReplays()
{
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    LinkInterface *liveLink = _link->link.get();

    // Everything after the heartbeat that opens the log is in the log.
    QList<QByteArray> live;
    bool logOpened = false;
    QMetaObject::Connection recorder = connect(protocol, &MAVLinkProtocol::messageReceived, this,
                                               [&](LinkInterface *link, const mavlink_message_t &message) {
        if (link != liveLink) {
            return;
        }
        if (logOpened) {
            live.append(MAVLinkSigning::serializeUnsignedCopy(message));
        }
        logOpened = logOpened || protocol->logging();
    });

    SimulatedVehicle vehicle;
    vehicle.setArmed(true);
    vehicle.setHeartbeatInterval(50);
    QVERIFY(vehicle.start(_link->udp->boundPort()));
    QTRY_VERIFY(live.size() >= 40);
    vehicle.stop();
    // A frame behind the vehicle's last ones: once it is in, they are all logged and kept.
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    QVERIFY(_link->send(frame(attitude(0xC0FFEE), 1, 1, 0)));
    QTRY_VERIFY(std::any_of(received.cbegin(), received.cend(), [](const QList<QVariant> &args) {
        const auto message = args.at(1).value<mavlink_message_t>();
        return message.msgid == MAVLINK_MSG_ID_ATTITUDE && attitudeTime(message) == 0xC0FFEE;
    }));
    disconnect(recorder);
    _vehiclesGone();

    const QStringList saved = savedLogs(_telemetryDir());
    QCOMPARE(saved.size(), 1);

    QList<QByteArray> replayed;
    LogReplayLink *replay = LinkManager::instance()->startLogReplay(QDir(_telemetryDir()).filePath(saved.first()));
    QVERIFY(replay);
    QSignalSpy atEnd(replay, &LogReplayLink::playbackAtEnd);
    connect(protocol, &MAVLinkProtocol::messageReceived, replay,
            [&replayed, replay](LinkInterface *link, const mavlink_message_t &message) {
        if (link == replay) {
            replayed.append(MAVLinkSigning::serializeUnsignedCopy(message));
        }
    });
    replay->setPlaybackSpeed(10.0);
    QTRY_COMPARE(atEnd.count(), 1);
    QCOMPARE(replayed, live);

    replay->disconnect();
    QTRY_VERIFY(!LinkManager::instance()->containsLink(replay));
}

void TelemetryLogTest::stopsOnlyWhenNoVehicleLeft()
{
    // Wired by name the way start-up does it, without init.
    FakeVehicleManager manager;
    QVERIFY(connect(&manager, SIGNAL(vehicleRemoved(Vehicle*)), MAVLinkProtocol::instance(),
                    SLOT(_vehicleCountChanged())));
    QVERIFY(_link->send(frame(heartbeat(), 1, 1, 0)));
    QTRY_VERIFY(MAVLinkProtocol::instance()->logging());

    manager.model.setStringList({QStringLiteral("another vehicle")});
    emit manager.vehicleRemoved(nullptr);
    QVERIFY(MAVLinkProtocol::instance()->logging());

    manager.model.setStringList({});
    emit manager.vehicleRemoved(nullptr);
    QVERIFY(!MAVLinkProtocol::instance()->logging());
}

void TelemetryLogTest::flushedAtDisarmAndVehicleLoss()
{
    MAVLinkProtocol *protocol = MAVLinkProtocol::instance();
    QSignalSpy received(protocol, &MAVLinkProtocol::messageReceived);
    const QByteArray armed = frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 0);
    QVERIFY(_link->send(armed));
    QTRY_VERIFY(protocol->logging());
    const QString tempLog = protocol->tempLogFileName();

    // The disarm is on disk at once, not up to a second later.
    QVERIFY(_link->send(frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_MODE_FLAG_SAFETY_ARMED), 1, 1, 1)
                        + frame(attitude(1), 1, 1, 2)
                        + frame(heartbeat(MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_ARDUPILOTMEGA), 1, 1, 3)));
    QTRY_COMPARE(received.count(), 4);
    QList<Record> records = recordsOnDisk(tempLog);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.last().message.msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));

    // So is what came before a vehicle was lost while another stays.
    QVERIFY(_link->send(frame(attitude(2), 1, 1, 4)));
    QTRY_COMPARE(received.count(), 5);
    _vehicles.model.setStringList({QStringLiteral("another vehicle")});
    _vehiclesGone();
    _vehicles.model.setStringList({});
    QVERIFY(protocol->logging());
    records = recordsOnDisk(tempLog);
    QCOMPARE(records.size(), 4);
    QCOMPARE(attitudeTime(records.last().message), 2u);
}

void TelemetryLogTest::killedProcessLeavesLastSecond()
{
#ifdef Q_OS_UNIX
    // A receiver in a process of its own, logging what an armed vehicle streams at 10 Hz.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(zvrProgramPath(QStringLiteral(TELEMETRY_LOG_CHILD)), {_saveDir.path()});
    QVERIFY2(child.waitForStarted(kWaitMs), qPrintable(child.errorString()));
    QByteArray output;
    const auto announced = [&](const QByteArray &key) {
        output += child.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith(key + ' ')) {
                return QString::fromLocal8Bit(line.mid(key.size() + 1));
            }
        }
        return QString();
    };
    QTRY_VERIFY(!announced("port").isEmpty());

    SimulatedVehicle vehicle;
    vehicle.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    vehicle.setArmed(true);
    vehicle.setHeartbeatInterval(100);
    QVERIFY(vehicle.start(quint16(announced("port").toUInt())));
    QTRY_VERIFY(!announced("log").isEmpty());
    const QString tempLog = announced("log");

    // Records reach the disk while the vehicle streams. It streams on for longer than the
    // lag allowed below, so a log that is only written out when a buffer fills shows.
    QTRY_VERIFY(QFileInfo(tempLog).size() > 0);
    QTest::qWait(2500);
    const quint64 killedAt = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
    child.kill();
    QVERIFY(child.waitForFinished(kWaitMs));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    vehicle.stop();

    QFile file(tempLog);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    QCOMPARE(QFileInfo(tempLog).permissions() & kGroupOrOther, QFileDevice::Permissions());
    QList<Record> records;
    QVERIFY(readRecords(kept, records));
    QVERIFY(records.size() >= 20);
    // Everything up to about a second before the kill, with nothing missing on the way.
    const quint64 lastAt = records.last().usecs;
    QVERIFY2(lastAt + 2000000 >= killedAt, qPrintable(QStringLiteral("last record %1 ms before the kill")
                                                          .arg(qint64(killedAt - lastAt) / 1000)));
    uint8_t expected = records.first().message.seq;
    for (const Record &record : std::as_const(records)) {
        QCOMPARE(record.message.sysid, uint8_t(1));
        QCOMPARE(record.message.seq, expected);
        ++expected;
    }

    // The next start saves it as it was.
    MAVLinkProtocol::instance()->checkForLostLogFiles();
    QVERIFY(!QFile::exists(tempLog));
    const QStringList saved = savedLogs(_telemetryDir());
    QCOMPARE(saved.size(), 1);
    QFile adopted(QDir(_telemetryDir()).filePath(saved.first()));
    QVERIFY(adopted.open(QIODevice::ReadOnly));
    QCOMPARE(adopted.readAll(), kept);
#else
    QSKIP("Needs SIGKILL");
#endif
}

ZVR_TEST_MAIN_FUNCTION(TelemetryLogTest)
{
    RecordingApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TelemetryLogTest"));
    TelemetryLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TelemetryLogTest.moc"
