#include "GStreamerHelpers.h"
#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "LogManager.h"
#include "LoopbackVideoSource.h"
#include "ReceiverEvents.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

// A password-protected RTSP stream from start to finish: played into a QVideoSink,
// recorded for 10 s, reconnected after the server restarts, stopped; the password never
// reaches the application log or a pipeline graph.
class GstVideoReceiverScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordProtectedRtspFromStartToFinish();
};

namespace {

const QString kUser = QStringLiteral("pilot");
const QString kPassword = QStringLiteral("Zq8-pw-41x7");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void GstVideoReceiverScenarioTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void GstVideoReceiverScenarioTest::passwordProtectedRtspFromStartToFinish()
{
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(false);
    const QString logFolder = home.filePath(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logFolder));
    LogManager::installHandler(false);
    LogManager *logManager = LogManager::instance();
    logManager->_setLogDirectory(logFolder);
    logManager->setDiskLoggingEnabled(true);
    // Everything the video code says, so a leak would show.
    QLoggingCategory::setFilterRules(QStringLiteral("Video.*=true"));

    LoopbackRtspServer server(kUser, kPassword);
    QVERIFY(server.start());
    const quint16 port = server.port();

    VideoFrameCollector collector;
    GstElement *sink = GStreamerTestEnvironment::videoSinkBin(collector.sink());
    QQuickItem widget;
    auto *receiver = new GstVideoReceiver;
    ReceiverEvents events(receiver);
    receiver->setWidget(&widget);
    receiver->setUri(server.uri());

    receiver->start(2);
    receiver->startDecoding(sink);
    QVERIFY(events.waitFor(QStringLiteral("start:OK")));
    QVERIFY(events.waitFor(QStringLiteral("decoding:1")));
    QTRY_VERIFY(collector.count() >= 10);
    QCOMPARE(collector.frames().last().size(), QSize(320, 240));

    QTemporaryDir videos;
    const QString recording = videos.filePath(QStringLiteral("flight.mp4"));
    receiver->startRecording(recording, VideoReceiver::FILE_FORMAT_MP4);
    QVERIFY(events.waitFor(QStringLiteral("keyframe")));
    QTest::qWait(10300);
    receiver->stopRecording();
    QVERIFY(events.waitFor(QStringLiteral("stopRecording:OK")));
    const RecordingReadBack file = readRecording(recording);
    QVERIFY(file.readable);
    QVERIFY(file.firstFrameIsKey);
    QVERIFY2(file.durationMs >= 9500, qPrintable(QString::number(file.durationMs)));

    receiver->dumpPipelineGraph(QStringLiteral("scenario"));

    // The server goes away and comes back on the same port: the receiver stops on the
    // error or the watchdog and starts again by itself.
    server.stop();
    QVERIFY(events.waitFor(QStringLiteral("stop:OK")));
    LoopbackRtspServer restarted(kUser, kPassword, port);
    QVERIFY(restarted.start());
    QVERIFY(events.waitFor(QStringLiteral("streaming:1"), TestWait::kHangGuardMs, 2));
    QVERIFY(events.count(QStringLiteral("start:OK")) >= 2);
    const int framesBefore = collector.count();
    receiver->startDecoding(sink);
    QTRY_VERIFY(collector.count() > framesBefore + 5);

    const int stops = events.count(QStringLiteral("stop:OK"));
    receiver->stop();
    QVERIFY(events.waitFor(QStringLiteral("stop:OK"), TestWait::kHangGuardMs, stops + 1));
    QVERIFY(!receiver->streaming());
    delete receiver;
    gst_object_unref(sink);

    const QString logFile = logFolder + QLatin1Char('/') + QLatin1String(LogManager::kLogFileName);
    QTRY_VERIFY_WITH_TIMEOUT((logManager->flush(), readAll(logFile).contains("rtsp://127.0.0.1:")),
                             LogManager::kDiskFlushIntervalMs + 10000);
    const QByteArray log = readAll(logFile);
    QVERIFY(!log.contains(kPassword.toUtf8()));

    const QString graphs = GStreamer::pipelineDotFolder();
    QVERIFY(graphs.startsWith(home.path()));
    QCOMPARE(QFile::permissions(graphs) & 0x0077, QFileDevice::Permissions());
    const QStringList files = QDir(graphs).entryList({QStringLiteral("*.dot")}, QDir::Files);
    QVERIFY(!files.filter(QStringLiteral("scenario-")).isEmpty());
    for (const QString &name : files) {
        const QString path = QDir(graphs).filePath(name);
        QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());
        const QByteArray graph = readAll(path);
        QVERIFY2(!graph.contains(kPassword.toUtf8()), qPrintable(name));
        QVERIFY(graph.contains("GstRTSPSrc"));
    }

    QLoggingCategory::setFilterRules(QString());
    logManager->setDiskLoggingEnabled(false);
    delete logManager;
}

QTEST_MAIN(GstVideoReceiverScenarioTest)
#include "GstVideoReceiverScenarioTest.moc"
