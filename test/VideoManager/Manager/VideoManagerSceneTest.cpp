#include "../../Settings/SettingsTestSupport.h"
#include "AppSettings.h"
#include "CameraVideoBridge.h"
#include "GStreamerTestEnvironment.h"
#include "LoopbackVideoSource.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "VideoReceiver.h"
#include "VideoSettings.h"
#include "VideoWindow.h"

#include <QtMultimedia/QVideoSink>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The real manager with the GStreamer back end in a window on a virtual display: the
// settings' UDP H.264 source plays into the "videoContent" item, comes back after the
// sender restarts, and records an MP4 with its subtitle file into the save path.
class VideoManagerSceneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsRestartsAndRecords();
    void camerasRecordAndTakeStills();

private:
    std::unique_ptr<FreshSettings> _settings;
};

void VideoManagerSceneTest::initTestCase()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
    SettingsManager::instance()->init();
}

void VideoManagerSceneTest::playsRestartsAndRecords()
{
    QTemporaryDir saveDir;
    QVERIFY(saveDir.isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(saveDir.path());

    const quint16 port = LoopbackVideoSource::freePort(false);
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->udpUrl()->setRawValue(QStringLiteral("127.0.0.1:%1").arg(port));
    video->videoSource()->setRawValue(video->udp264VideoSource);
    video->streamEnabled()->setRawValue(true);
    video->recordingFormat()->setRawValue(VideoReceiver::FILE_FORMAT_MP4);

    QQmlEngine engine;
    QString error;
    std::unique_ptr<QObject> root = makeVideoWindow(engine, &error);
    QVERIFY2(root, qPrintable(error));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *output = window->findChild<QQuickItem *>(QStringLiteral("videoContent"));
    QVERIFY(output);
    auto *videoSink = output->property("videoSink").value<QVideoSink *>();
    QVERIFY(videoSink);

    LoopbackVideoSource source(LoopbackVideoSource::UdpH264, port);
    QVERIFY(source.start());

    VideoManager manager;
    QSignalSpy frames(videoSink, &QVideoSink::videoFrameChanged);
    manager.init(window);
    QTRY_COMPARE(manager.initState(), VideoManager::InitState::Complete);
    // No thermal item in this window: only the main stream gets a receiver.
    QCOMPARE(manager.videoReceivers().size(), 1);
    QVERIFY(manager.hasVideo());
    QTRY_VERIFY(manager.decoding());
    QTRY_VERIFY(frames.count() > 5);
    QTRY_COMPARE(manager.videoSize(), QSize(320, 240));

    // The sender goes away and comes back: the stalled stream is restarted by the manager.
    source.stop();
    QTRY_VERIFY(!manager.decoding());
    QVERIFY(source.start());
    frames.clear();
    QTRY_VERIFY(manager.decoding());
    QTRY_VERIFY(frames.count() > 5);

    QSignalSpy recording(&manager, &VideoManager::recordingChanged);
    manager.startRecording(QStringLiteral("flight1"));
    QTRY_VERIFY(manager.recording());
    // A second and a half of frames shown: the file has begun at a key frame (every half second).
    frames.clear();
    QTRY_VERIFY(frames.count() >= 45);
    manager.stopRecording();
    QTRY_VERIFY(!manager.recording());

    const QString videoFolder = QDir(saveDir.path()).filePath(QStringLiteral("Video"));
    const RecordingReadBack readBack = readRecording(QDir(videoFolder).filePath(QStringLiteral("flight1.mp4")));
    QVERIFY(readBack.readable);
    QVERIFY(readBack.frames > 10);
    QFile subtitles(QDir(videoFolder).filePath(QStringLiteral("flight1.ass")));
    QVERIFY(subtitles.open(QIODevice::ReadOnly));
    const QByteArray text = subtitles.readAll();
    QVERIFY(text.startsWith("[Script Info]\n"));
    QVERIFY(text.contains("PlayResX: 320\nPlayResY: 240\n"));

    manager.stopVideo();
    QTRY_VERIFY(!manager.decoding());
}

void VideoManagerSceneTest::camerasRecordAndTakeStills()
{
    QTemporaryDir saveDir;
    QVERIFY(saveDir.isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(saveDir.path());
    LoopbackVideoSource source(LoopbackVideoSource::UdpH264);
    QVERIFY(source.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->udpUrl()->setRawValue(QStringLiteral("127.0.0.1:%1").arg(source.port()));
    video->videoSource()->setRawValue(video->udp264VideoSource);
    video->streamEnabled()->setRawValue(true);
    video->recordingFormat()->setRawValue(VideoReceiver::FILE_FORMAT_MKV);

    QQmlEngine engine;
    QString error;
    std::unique_ptr<QObject> root = makeVideoWindow(engine, &error);
    QVERIFY2(root, qPrintable(error));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);

    // What a camera holds: the bridge. Asked before the stream plays, it learns nothing records.
    VideoManager manager;
    CameraVideoBridge bridge;
    manager.serveCameras(&bridge);
    QSignalSpy refused(&bridge, &CameraVideoBridge::recordingRefused);
    bridge.startRecording();
    QCOMPARE(refused.count(), 1);

    manager.init(window);
    QTRY_COMPARE(manager.initState(), VideoManager::InitState::Complete);
    QTRY_VERIFY(manager.decoding());
    QVERIFY(bridge.hasVideo());
    QVERIFY(bridge.streamConfigured());

    QSignalSpy recording(&bridge, &CameraVideoBridge::recordingChanged);
    bridge.startRecording();
    QTRY_VERIFY(bridge.recording());
    QElapsedTimer recorded;
    recorded.start();
    QTest::qWait(2500); // the length of the recording, not a wait for a condition
    bridge.stopRecording();
    const qint64 recordedMs = recorded.elapsed();
    QTRY_VERIFY(!bridge.recording());
    QCOMPARE(recording.count(), 2);

    const QDir videoFolder(QDir(saveDir.path()).filePath(QStringLiteral("Video")));
    const QStringList files = videoFolder.entryList({ QStringLiteral("*.mkv") }, QDir::Files);
    QCOMPARE(files.size(), 1);
    const RecordingReadBack readBack = readRecording(videoFolder.filePath(files.first()));
    QVERIFY(readBack.readable);
    QVERIFY(readBack.firstFrameIsKey);
    // The file begins at the first key frame after the request (one every half second).
    QVERIFY2(qAbs(readBack.durationMs - recordedMs) < 1000,
             qPrintable(QStringLiteral("%1 ms in the file, %2 ms recorded").arg(readBack.durationMs).arg(recordedMs)));

    // A still goes to the Photo folder under a name the manager gives.
    QSignalSpy image(&manager, &VideoManager::imageFileChanged);
    bridge.grabImage();
    QCOMPARE(image.count(), 1);
    const QString imageFile = image.first().first().toString();
    QCOMPARE(QFileInfo(imageFile).dir().dirName(), QStringLiteral("Photo"));
    QVERIFY(imageFile.endsWith(QLatin1String(".jpg")));

    manager.stopVideo();
    QTRY_VERIFY(!manager.decoding());
}

QTEST_MAIN(VideoManagerSceneTest)
#include "VideoManagerSceneTest.moc"
