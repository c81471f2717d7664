#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "LogReplayLink.h"
#include "MAVLinkProtocol.h"
#include "ReplayLogFile.h"
#include "TestEnvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int kLongWaitMs = 20000;

// One replay started through the link manager, with everything it reports.
struct Replay
{
    SharedLinkConfigurationPtr config;
    SharedLinkInterfacePtr link;
    LogReplayLink *replay = nullptr;
    QList<QByteArray> blocks;
    std::unique_ptr<QSignalSpy> connected;
    std::unique_ptr<QSignalSpy> disconnected;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> stats;
    std::unique_ptr<QSignalSpy> paused;
    std::unique_ptr<QSignalSpy> atEnd;
    std::unique_ptr<QSignalSpy> percent;
    std::unique_ptr<QSignalSpy> seconds;
};

std::unique_ptr<Replay> startReplay(const QString &path)
{
    auto replay = std::make_unique<Replay>();
    auto *config = new LogReplayConfiguration(QFileInfo(path).fileName());
    config->setFilename(path);
    replay->config = LinkManager::instance()->addConfiguration(config);
    if (!LinkManager::instance()->createConnectedLink(replay->config)) {
        return replay;
    }
    // Nothing the worker reports reaches the main thread before the event loop runs.
    replay->link = replay->config->link();
    replay->replay = qobject_cast<LogReplayLink *>(replay->link.get());
    if (!replay->replay) {
        return replay;
    }
    Replay *raw = replay.get();
    QObject::connect(replay->replay, &LinkInterface::bytesReceived, replay->replay,
                     [raw](LinkInterface *, const QByteArray &data) { raw->blocks.append(data); });
    replay->connected = std::make_unique<QSignalSpy>(replay->replay, &LinkInterface::connected);
    replay->disconnected = std::make_unique<QSignalSpy>(replay->replay, &LinkInterface::disconnected);
    replay->errors = std::make_unique<QSignalSpy>(replay->replay, &LinkInterface::communicationError);
    replay->stats = std::make_unique<QSignalSpy>(replay->replay, &LogReplayLink::logFileStats);
    replay->paused = std::make_unique<QSignalSpy>(replay->replay, &LogReplayLink::playbackPaused);
    replay->atEnd = std::make_unique<QSignalSpy>(replay->replay, &LogReplayLink::playbackAtEnd);
    replay->percent = std::make_unique<QSignalSpy>(replay->replay, &LogReplayLink::playbackPercentCompleteChanged);
    replay->seconds = std::make_unique<QSignalSpy>(replay->replay, &LogReplayLink::currentLogTimeSecs);
    return replay;
}

QList<QByteArray> framesOf(int first, int last)
{
    QList<QByteArray> frames;
    for (int i = first; i <= last; ++i) {
        frames.append(ReplayLogFile::frame(static_cast<uint32_t>(i)));
    }
    return frames;
}

bool replaySuspended()
{
    return LinkManager::instance()->connectionsSuspended() && MAVLinkProtocol::instance()->logReplaySuspended();
}

bool replayReleased()
{
    return !LinkManager::instance()->connectionsSuspended() && !MAVLinkProtocol::instance()->logReplaySuspended();
}

// A link made without the link manager, to see what its destruction does.
class StandaloneReplayLink : public LogReplayLink
{
public:
    using LogReplayLink::LogReplayLink;
    using LogReplayLink::_connect;
};

} // namespace

class LogReplayLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void configuration();
    void playsEveryRecordInOrder_data();
    void playsEveryRecordInOrder();
    void playsRecording();
    void pauseSeekAndSpeed();
    void movingWhilePlayingPauses();
    void clampsBadTimeGaps();
    void skipsDamagedTimes_data();
    void skipsDamagedTimes();
    void timesAheadOfThisClock_data();
    void timesAheadOfThisClock();
    void suspendsConnectionsUntilDisconnected();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusedWhileVehicleActive();
    void destroyingPlayingLink();

private:
    QString _writeLog(const QByteArray &bytes);

    QTemporaryDir _dir;
    int _fileCount = 0;
};

QString LogReplayLinkTest::_writeLog(const QByteArray &bytes)
{
    const QString path = _dir.filePath(QStringLiteral("flight %1.tlog").arg(++_fileCount));
    if (!ReplayLogFile::write(path, bytes)) {
        return QString();
    }
    return path;
}

void LogReplayLinkTest::cleanup()
{
    LogReplayLink::setActiveVehicleQuery({});
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    QTRY_VERIFY(manager->links().isEmpty());
    for (const SharedLinkConfigurationPtr &config : manager->linkConfigurations()) {
        manager->removeConfiguration(config.get());
    }
    QTRY_VERIFY(replayReleased());
}

void LogReplayLinkTest::configuration()
{
    LogReplayConfiguration config(QStringLiteral("flight.tlog"));
    QCOMPARE(config.type(), LinkConfiguration::TypeLogReplay);
    QCOMPARE(config.settingsURL(), QStringLiteral("LogReplaySettings.qml"));
    QSignalSpy filenameSpy(&config, &LogReplayConfiguration::filenameChanged);
    config.setFilename(QStringLiteral("/logs/flight.tlog"));
    config.setFilename(QStringLiteral("/logs/flight.tlog"));
    QCOMPARE(filenameSpy.count(), 1);

    QSettings settings(_dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
    config.saveSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(settings.value(QStringLiteral("Link0/logFilename")).toString(), QStringLiteral("/logs/flight.tlog"));
    LogReplayConfiguration loaded(QStringLiteral("loaded"));
    loaded.loadSettings(settings, QStringLiteral("Link0"));
    QCOMPARE(loaded.filename(), QStringLiteral("/logs/flight.tlog"));
    // A group without the key clears the file name rather than keeping it.
    loaded.loadSettings(settings, QStringLiteral("Link1"));
    QCOMPARE(loaded.filename(), QString());

    std::unique_ptr<LinkConfiguration> copy(LinkConfiguration::duplicateSettings(&config));
    auto *replayCopy = qobject_cast<LogReplayConfiguration *>(copy.get());
    QVERIFY(replayCopy);
    QCOMPARE(replayCopy->filename(), QStringLiteral("/logs/flight.tlog"));
}

void LogReplayLinkTest::playsEveryRecordInOrder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames");

    const QByteArray log = ReplayLogFile::log(40, 30);
    QTest::newRow("big-endian times") << log << 40;
    QTest::newRow("little-endian times") << ReplayLogFile::log(40, 30, true) << 40;

    // Start markers and a cut frame header in the garbage must not start a frame.
    const QByteArray garbage = QByteArray::fromHex("fd09000007") + QByteArray("garbage") + QByteArray::fromHex("fe0301");
    QByteArray withGarbage;
    for (uint32_t i = 0; i < 40; ++i) {
        withGarbage += (i == 20 ? garbage : QByteArray()) + ReplayLogFile::record(i, ReplayLogFile::kStartUSecs + i * 30000ULL);
    }
    QCOMPARE(withGarbage.size(), log.size() + garbage.size());
    QTest::newRow("garbage between records") << withGarbage << 40;
    QTest::newRow("garbage before the first record") << garbage + log << 40;
    QTest::newRow("cut record at the end") << log + ReplayLogFile::record(40, ReplayLogFile::kStartUSecs + 2000000).left(15)
                                           << 40;
}

void LogReplayLinkTest::playsEveryRecordInOrder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);

    const QString path = _writeLog(bytes);
    QVERIFY(!path.isEmpty());
    auto replay = startReplay(path);
    QVERIFY(replay->replay);
    replay->replay->setPlaybackSpeed(10.0);

    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->connected->count(), 1);
    QCOMPARE(replay->errors->count(), 0);
    QCOMPARE(replay->blocks, framesOf(0, frames - 1));
    QCOMPARE(replay->stats->count(), 1);
    QCOMPARE(replay->stats->at(0).at(0).value<uint32_t>(), 1U); // 39 * 30 ms
    QVERIFY(replay->paused->count() >= 1);
    QCOMPARE(replay->percent->last().at(0).toDouble(), 100.0);
    QTRY_VERIFY(replayReleased());
    QVERIFY(replay->replay->isConnected());
}

void LogReplayLinkTest::playsRecording()
{
    const QString path =
        QDir(TestEnvironment::nodeModulesDir()).filePath(QStringLiteral("node-mavlink/examples/vtol.tlog"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QSKIP("node-mavlink's vtol.tlog is not installed");
    }
    const QByteArray bytes = file.readAll();

    // The recording is clean: every record is a time and one whole, good frame.
    QList<QByteArray> expected;
    quint64 firstTime = 0;
    quint64 lastTime = 0;
    const auto now = quint64(QDateTime::currentMSecsSinceEpoch()) * 1000;
    for (qsizetype pos = 0; pos + 8 < bytes.size();) {
        quint64 time = qFromBigEndian<quint64>(bytes.constData() + pos);
        if (time > now) {
            time = qFromLittleEndian<quint64>(bytes.constData() + pos);
        }
        const QByteArray rest = bytes.mid(pos + 8, MAVLINK_MAX_PACKET_LEN);
        QVERIFY(rest.size() >= 3);
        const auto payloadLength = static_cast<uint8_t>(rest.at(1));
        const bool signedFrame = static_cast<uint8_t>(rest.at(0)) == MAVLINK_STX && (rest.at(2) & MAVLINK_IFLAG_SIGNED);
        const int length = (static_cast<uint8_t>(rest.at(0)) == MAVLINK_STX ? 12 + (signedFrame ? 13 : 0) : 8)
                           + payloadLength;
        mavlink_message_t message;
        QVERIFY2(ReplayLogFile::isOneFrame(rest.left(length), &message), qPrintable(QString::number(pos)));
        expected.append(rest.left(length));
        firstTime = expected.size() == 1 ? time : firstTime;
        lastTime = time;
        pos += 8 + length;
    }
    QVERIFY(expected.size() > 1000);

    auto replay = startReplay(path);
    QVERIFY(replay->replay);
    replay->replay->setPlaybackSpeed(100000.0);

    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->errors->count(), 0);
    QCOMPARE(replay->blocks.size(), expected.size());
    QVERIFY(replay->blocks == expected);
    QCOMPARE(replay->stats->at(0).at(0).value<uint32_t>(), uint32_t((lastTime - firstTime) / 1000000));
}

void LogReplayLinkTest::pauseSeekAndSpeed()
{
    // 200 records 50 ms apart: record n lies at n * 50 ms.
    const QString path = _writeLog(ReplayLogFile::log(200, 50));
    auto replay = startReplay(path);
    QVERIFY(replay->replay);
    replay->replay->pause();
    QTRY_COMPARE(replay->paused->count(), 1);
    QTRY_VERIFY(replayReleased());

    // Half of 9.95 s is 4.975 s: the first record at or after it is record 100.
    replay->seconds->clear();
    replay->percent->clear();
    replay->replay->movePlayhead(50.0);
    QTRY_COMPARE(replay->seconds->count(), 1);
    QCOMPARE(replay->seconds->at(0).at(0).value<uint32_t>(), 5U);
    QCOMPARE(qRound(replay->percent->last().at(0).toDouble() * 100), qRound(5.0 / 9.95 * 10000));

    replay->blocks.clear();
    replay->replay->setPlaybackSpeed(1000.0);
    replay->replay->play();
    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->blocks, framesOf(100, 199));

    // After the end, play starts over from the first record.
    replay->blocks.clear();
    replay->replay->play();
    QTRY_COMPARE(replay->atEnd->count(), 2);
    QCOMPARE(replay->blocks, framesOf(0, 199));

    // Out-of-range positions are clamped.
    replay->percent->clear();
    replay->replay->movePlayhead(150.0);
    QTRY_COMPARE(replay->percent->count(), 1);
    QCOMPARE(replay->percent->last().at(0).toDouble(), 100.0);
    replay->replay->movePlayhead(-5.0);
    QTRY_COMPARE(replay->percent->count(), 2);
    QCOMPARE(replay->percent->last().at(0).toDouble(), 0.0);
    replay->blocks.clear();
    replay->replay->play();
    QTRY_COMPARE(replay->atEnd->count(), 3);
    QCOMPARE(replay->blocks, framesOf(0, 199));
}

void LogReplayLinkTest::movingWhilePlayingPauses()
{
    const QString path = _writeLog(ReplayLogFile::log(400, 50));
    auto replay = startReplay(path);
    QVERIFY(replay->replay);
    QTRY_VERIFY(replay->blocks.size() >= 2);
    QTRY_VERIFY(replaySuspended());

    replay->replay->movePlayhead(30.0);
    QTRY_COMPARE(replay->paused->count(), 1);
    QTRY_VERIFY(replay->seconds->count() > 0 && replay->seconds->last().at(0).value<uint32_t>() == 6U);
    QTRY_VERIFY(replayReleased());

    // It stays paused: the next frame sent is the one the playhead moved to, and only on play.
    replay->blocks.clear();
    replay->replay->setPlaybackSpeed(1000.0); // a speed change does not resume a paused replay
    replay->replay->play();
    QTRY_COMPARE(replay->atEnd->count(), 1);
    QVERIFY(!replay->blocks.isEmpty());
    // 30 % of 19.95 s is 5.985 s: record 120 at 6.0 s.
    QCOMPARE(replay->blocks.first(), ReplayLogFile::frame(120));
    QCOMPARE(replay->blocks.size(), 400 - 120);
}

void LogReplayLinkTest::clampsBadTimeGaps()
{
    // A record a year ahead, then times back where they were: at speed 100 a year's
    // pause would never end.
    QByteArray bytes;
    for (uint32_t i = 0; i < 10; ++i) {
        quint64 time = ReplayLogFile::kStartUSecs + quint64(i) * 10000;
        if (i == 5) {
            time += 365ULL * 24 * 3600 * 1000 * 1000;
        }
        bytes += ReplayLogFile::record(i, time);
    }
    auto replay = startReplay(_writeLog(bytes));
    QVERIFY(replay->replay);
    replay->replay->setPlaybackSpeed(100.0);
    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->blocks, framesOf(0, 9));
}

void LogReplayLinkTest::skipsDamagedTimes_data()
{
    QTest::addColumn<int>("damaged");
    QTest::addColumn<QByteArray>("time");

    // 40 records 30 ms apart; one record's time replaced by damaged bytes.
    const quint64 start = ReplayLogFile::kStartUSecs;
    // A flipped bit of byte 2 moves the time 12.7 days; of byte 1, years into the future,
    // where the little-endian reading of the same bytes is taken.
    QTest::newRow("first time days ahead") << 0 << ReplayLogFile::timeBytes(start ^ (1ULL << 40));
    QTest::newRow("first time years ahead") << 0 << ReplayLogFile::timeBytes(start ^ (1ULL << 52));
    QTest::newRow("first time weeks back") << 0 << ReplayLogFile::timeBytes(start - (1ULL << 41));
    QTest::newRow("first time zero") << 0 << QByteArray(8, '\0');
    QTest::newRow("second time days ahead") << 1 << ReplayLogFile::timeBytes(start + 30000 + (1ULL << 40));
    QTest::newRow("last time days ahead") << 39 << ReplayLogFile::timeBytes(start + 39 * 30000 + (1ULL << 40));
}

void LogReplayLinkTest::skipsDamagedTimes()
{
    QFETCH(int, damaged);
    QFETCH(QByteArray, time);

    QByteArray bytes;
    for (uint32_t i = 0; i < 40; ++i) {
        const QByteArray timeBytes = int(i) == damaged ? time : ReplayLogFile::timeBytes(ReplayLogFile::kStartUSecs + i * 30000ULL);
        bytes += timeBytes + ReplayLogFile::frame(i);
    }
    auto replay = startReplay(_writeLog(bytes));
    QVERIFY(replay->replay);
    replay->replay->setPlaybackSpeed(10.0);

    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->errors->count(), 0);
    QCOMPARE(replay->blocks, framesOf(0, 39));
    QCOMPARE(replay->stats->count(), 1);
    QCOMPARE(replay->stats->at(0).at(0).value<uint32_t>(), 1U); // 39 * 30 ms, not the damaged span
    for (const QList<QVariant> &seconds : std::as_const(*replay->seconds)) {
        QVERIFY2(seconds.at(0).value<uint32_t>() <= 1U, qPrintable(seconds.at(0).toString()));
    }
    QCOMPARE(replay->percent->last().at(0).toDouble(), 100.0);
}

void LogReplayLinkTest::timesAheadOfThisClock_data()
{
    QTest::addColumn<qint64>("startAheadSecs");
    QTest::addColumn<bool>("littleEndian");

    // 30 s logs whose clock ran ahead of this computer's, or that end after its clock.
    QTest::newRow("made moments ago") << qint64(-10) << false;
    QTest::newRow("clock seconds ahead") << qint64(5) << false;
    QTest::newRow("clock hours ahead") << qint64(5 * 3600) << false;
    QTest::newRow("little-endian, made moments ago") << qint64(-10) << true;
}

void LogReplayLinkTest::timesAheadOfThisClock()
{
    QFETCH(qint64, startAheadSecs);
    QFETCH(bool, littleEndian);

    const quint64 start = quint64(QDateTime::currentMSecsSinceEpoch() + startAheadSecs * 1000) * 1000;
    auto replay = startReplay(_writeLog(ReplayLogFile::log(301, 100, littleEndian, start)));
    QVERIFY(replay->replay);
    replay->replay->setPlaybackSpeed(100.0);

    QTRY_COMPARE(replay->atEnd->count(), 1);
    QCOMPARE(replay->errors->count(), 0);
    QCOMPARE(replay->blocks, framesOf(0, 300));
    QCOMPARE(replay->stats->count(), 1);
    QCOMPARE(replay->stats->at(0).at(0).value<uint32_t>(), 30U);
    for (const QList<QVariant> &seconds : std::as_const(*replay->seconds)) {
        QVERIFY2(seconds.at(0).value<uint32_t>() <= 30U, qPrintable(seconds.at(0).toString()));
    }
}

void LogReplayLinkTest::suspendsConnectionsUntilDisconnected()
{
    auto replay = startReplay(_writeLog(ReplayLogFile::log(400, 50)));
    QVERIFY(replay->replay);
    QTRY_VERIFY(replaySuspended());
    QCOMPARE(LinkManager::instance()->connectionsSuspendedReason(),
             QStringLiteral("Connect not allowed during Flight Data replay."));

    LinkManager::instance()->disconnectLink(replay->replay);
    QTRY_COMPARE(replay->disconnected->count(), 1);
    QTRY_VERIFY(replayReleased());
    QVERIFY(!replay->replay->isConnected());
    QVERIFY(!replay->replay->mavlinkChannelIsSet());
}

void LogReplayLinkTest::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("error");

    const QString corrupt = QStringLiteral("is corrupt or empty.");
    QTest::newRow("missing file") << QByteArray() << true << QStringLiteral("Unable to open log file: '");
    QTest::newRow("empty file") << QByteArray() << false << corrupt;
    QTest::newRow("single record") << ReplayLogFile::log(1, 10) << false << corrupt;
    QTest::newRow("garbage only") << QByteArray(5000, '\xFD') << false << corrupt;
    QTest::newRow("cut first frame") << ReplayLogFile::record(0, ReplayLogFile::kStartUSecs).left(14) << false
                                     << corrupt;
    QByteArray backwards = ReplayLogFile::record(0, ReplayLogFile::kStartUSecs + 1000000)
                           + ReplayLogFile::record(1, ReplayLogFile::kStartUSecs);
    QTest::newRow("last time before first") << backwards << false << corrupt;
}

void LogReplayLinkTest::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QFETCH(QString, error);

    const QString path = missing ? _dir.filePath(QStringLiteral("absent.tlog")) : _writeLog(bytes);
    auto replay = startReplay(path);
    QVERIFY(replay->replay);

    QTRY_COMPARE(replay->disconnected->count(), 1);
    QCOMPARE(replay->errors->count(), 1);
    QCOMPARE(replay->errors->at(0).at(0).toString(), QStringLiteral("Log Replay Link Error"));
    const QString text = replay->errors->at(0).at(1).toString();
    QVERIFY2(text.startsWith(QStringLiteral("Link: %1, ").arg(QFileInfo(path).fileName())) && text.contains(error),
             qPrintable(text));
    QCOMPARE(replay->connected->count(), 0);
    QVERIFY(replay->blocks.isEmpty());

    // The link manager let the link go and took its channel back.
    QTRY_VERIFY(!replay->config->link());
    QVERIFY(!replay->replay->mavlinkChannelIsSet());
    QVERIFY(!LinkManager::instance()->containsLink(replay->replay));
    QCOMPARE(replay->disconnected->count(), 1);
}

void LogReplayLinkTest::refusedWhileVehicleActive()
{
    LogReplayLink::setActiveVehicleQuery([]() { return true; });
    auto replay = startReplay(_writeLog(ReplayLogFile::log(20, 10)));
    QVERIFY(replay->replay);

    QTRY_COMPARE(replay->disconnected->count(), 1);
    QCOMPARE(replay->errors->count(), 1);
    QVERIFY(replay->errors->at(0).at(1).toString().contains(
        QStringLiteral("You must close all connections prior to replaying a log.")));
    QCOMPARE(replay->connected->count(), 0);
    QCOMPARE(replay->stats->count(), 0);
    QTRY_VERIFY(!replay->config->link());
    QVERIFY(!replay->replay->mavlinkChannelIsSet());
}

void LogReplayLinkTest::destroyingPlayingLink()
{
    auto *config = new LogReplayConfiguration(QStringLiteral("standalone.tlog"));
    config->setFilename(_writeLog(ReplayLogFile::log(400, 50)));
    const SharedLinkConfigurationPtr shared(config);

    auto link = std::make_unique<StandaloneReplayLink>(shared);
    QSignalSpy connectedSpy(link.get(), &LinkInterface::connected);
    QSignalSpy disconnectedSpy(link.get(), &LinkInterface::disconnected);
    QVERIFY(link->_connect());
    QTRY_COMPARE(connectedSpy.count(), 1);
    QTRY_VERIFY(replaySuspended());

    link.reset();
    QCOMPARE(disconnectedSpy.count(), 1);
    QTRY_VERIFY(replayReleased());
}

QTEST_GUILESS_MAIN(LogReplayLinkTest)
#include "LogReplayLinkTest.moc"
