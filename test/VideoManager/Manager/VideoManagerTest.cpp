#include "../../Settings/SettingsTestSupport.h"
#include "AppMessages.h"
#include "AppSettings.h"
#include "FakeVideoReceiver.h"
#include "GStreamerTestEnvironment.h"
#include "LinkConfiguration.h"
#include "LinkManager.h"
#include "LogCapture.h"
#include "ManualClockWait.h"
#include "SettingsManager.h"
#include "TestLink.h"
#include "VideoManager.h"
#include "VideoRecordingFiles.h"
#include "VideoSettings.h"
#include "VideoStreamAddress.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// Stands in for the application: reports a unit-test run and keeps the messages shown.
class VideoManagerTestApp : public AppMessages::Receiver
{
public:
    QStringList messages;
    bool runningUnitTests() const override { return true; }
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
};

// The manager's start-up, the start/stop protocol over scripted receivers, source
// selection and recording names, in a window whose video items are real VideoOutputs.
class VideoManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unitTestRunSkipsBackendAndCreatesReceiversOnce();
    void windowWithoutThermalItem();
    void fullScreenNeedsAVehicle();

    void stopVideoDuringStart();
    void twoSourceChangesWhileStarting();
    void restartDuringStopStartsOnce();
    void failedStartsRetryAfterASecondButBadAddressesDoNot();
    void failingStreamRetriesAlikeCountingEachFailureOnce();
    void triggersInOnePassCoalesce();
    void thermalReportsLeaveMainState();

    void uriTable_data();
    void uriTable();
    void sourceGettersWithoutStreams();
    void overrideRefusesBadAddressesAndMasksLogs();
    void linkSourceSetWhileConnectedPlays();

    void recordingNamesAndFormats();
    void storageLimitDeletesOldest_data();
    void storageLimitDeletesOldest();
    void cutShortRecordingsTakeTheirNames();
    void grabImage();

private:
    FakeVideoReceiver *_addReceiver(const QString &name);
    void _selectUdp(const QString &address);

    std::unique_ptr<FreshSettings> _settings;
    VideoSettings *_video = nullptr;
    std::unique_ptr<VideoManagerTestApp> _app;
    QQmlEngine _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<VideoManager> _manager;
    QTemporaryDir _saveDir;
};

void VideoManagerTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("VideoManagerTest"));
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
    SettingsManager::instance()->init();
    _video = SettingsManager::instance()->videoSettings();
    QVERIFY(_video);
    // The sinks the manager asks the core plugin for are real "zvrvideosinkbin" elements.
    QVERIFY(GStreamerTestEnvironment::init());
    QVERIFY(_saveDir.isValid());
}

void VideoManagerTest::init()
{
    _app = std::make_unique<VideoManagerTestApp>();
    QQmlComponent component(&_engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
import QtMultimedia
Window {
    width: 320; height: 240
    VideoOutput { objectName: "videoContent"; anchors.fill: parent }
    VideoOutput { objectName: "thermalVideo"; width: 100; height: 80 }
})", QUrl());
    _window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(_window, qPrintable(component.errorString()));
    _video->streamEnabled()->setRawValue(true);
    _video->lowLatencyMode()->setRawValue(false);
    _video->rtspAutoReconnect()->setRawValue(true);
    _video->recordingFormat()->setRawValue(VideoReceiver::FILE_FORMAT_MP4);
    _selectUdp(QStringLiteral("0.0.0.0:5600"));
    _manager = std::make_unique<VideoManager>();
}

void VideoManagerTest::cleanup()
{
    _manager.reset();
    _window.reset();
    _app.reset();
}

void VideoManagerTest::_selectUdp(const QString &address)
{
    _video->udpUrl()->setRawValue(address);
    _video->videoSource()->setRawValue(_video->udp264VideoSource);
}

FakeVideoReceiver *VideoManagerTest::_addReceiver(const QString &name)
{
    auto *receiver = new FakeVideoReceiver(name, _manager.get());
    _manager->_initVideoReceiver(receiver, _window.get());
    return receiver;
}

void VideoManagerTest::unitTestRunSkipsBackendAndCreatesReceiversOnce()
{
    // Real receivers come from the core plugin here: they must not open a port.
    _video->streamEnabled()->setRawValue(false);
    QCOMPARE(_manager->initState(), VideoManager::InitState::NotStarted);
    QVERIFY(_manager->waitForVideoBackendReady(std::chrono::milliseconds(10)));
    _manager->startVideoBackendInit();
    QCOMPARE(_manager->initState(), VideoManager::InitState::BackendReady);

    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    _manager->init(_window.get());
    QTRY_COMPARE(_manager->initState(), VideoManager::InitState::Complete);
    const QList<VideoReceiver *> receivers = _manager->videoReceivers();
    QCOMPARE(receivers.size(), 2);
    QCOMPARE(receivers.at(0)->name(), QStringLiteral("videoContent"));
    QCOMPARE(receivers.at(1)->name(), QStringLiteral("thermalVideo"));
    QCOMPARE(_manager->videoSinks().size(), 2);
    // The rtspAutoReconnect setting now reaches every receiver without a restart.
    _video->rtspAutoReconnect()->setRawValue(false);
    QVERIFY(!_manager->videoReceivers().at(0)->autoReconnect());
    _video->rtspAutoReconnect()->setRawValue(true);

    // A second init neither binds again nor makes more receivers.
    _manager->init(_window.get());
    _window->update();
    QTest::qWait(100);
    QCOMPARE(_manager->videoReceivers().size(), 2);
}

void VideoManagerTest::windowWithoutThermalItem()
{
    QQuickItem *thermal = _window->findChild<QQuickItem *>(QStringLiteral("thermalVideo"));
    QVERIFY(thermal);
    thermal->setObjectName(QStringLiteral("somethingElse"));
    _addReceiver(QStringLiteral("videoContent"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("stream widget not found.*thermalVideo")));
    _addReceiver(QStringLiteral("thermalVideo"));
    QCOMPARE(_manager->videoReceivers().size(), 1);
    QVERIFY(!_manager->hasThermal());
}

void VideoManagerTest::fullScreenNeedsAVehicle()
{
    QSignalSpy spy(_manager.get(), &VideoManager::fullScreenChanged);
    _manager->setFullScreen(true);
    QVERIFY(!_manager->fullScreen());
    QCOMPARE(spy.count(), 0);
}

void VideoManagerTest::stopVideoDuringStart()
{
    ZVRManualClock time;
    _manager->setClock(time.clock());
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    QCOMPARE(receiver->calls, QStringList{ QStringLiteral("start udp://0.0.0.0:5600") });

    _manager->stopVideo();
    QCOMPARE(receiver->count(QStringLiteral("stop")), 1);
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    // Unwanted and already stopping: neither decoding nor a second stop.
    QCOMPARE(receiver->count(QStringLiteral("startDecoding")), 0);
    QCOMPARE(receiver->count(QStringLiteral("stop")), 1);
    emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
    time.advanceMs(1200);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), 1);

    _manager->startVideo();
    QCOMPARE(receiver->count(QStringLiteral("start ")), 2);
}

void VideoManagerTest::twoSourceChangesWhileStarting()
{
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    _video->udpUrl()->setRawValue(QStringLiteral("0.0.0.0:5601"));
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5601"));
    _video->udpUrl()->setRawValue(QStringLiteral("0.0.0.0:5602"));
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5602"));
    // One start stays in flight; its success belongs to an older source.
    QCOMPARE(receiver->count(QStringLiteral("start ")), 1);
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    QCOMPARE(receiver->count(QStringLiteral("startDecoding")), 0);
    QCOMPARE(receiver->count(QStringLiteral("stop")), 1);
    emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
    QTRY_COMPARE(receiver->count(QStringLiteral("start ")), 2);
    QCOMPARE(receiver->calls.last(), QStringLiteral("start udp://0.0.0.0:5602"));
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    QCOMPARE(receiver->calls.last(), QStringLiteral("startDecoding"));
}

void VideoManagerTest::restartDuringStopStartsOnce()
{
    ZVRManualClock time;
    _manager->setClock(time.clock());
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    QVERIFY(receiver->started());
    receiver->calls.clear();

    _manager->startVideo();
    QCOMPARE(receiver->calls, QStringList{ QStringLiteral("stop") });
    // A second restart while the stop is in flight only keeps the wish.
    _manager->startVideo();
    QCOMPARE(receiver->calls, QStringList{ QStringLiteral("stop") });
    emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
    QVERIFY(!receiver->started());
    QTRY_COMPARE(receiver->count(QStringLiteral("start ")), 1);
    time.advanceMs(1200);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), 1);
}

void VideoManagerTest::failedStartsRetryAfterASecondButBadAddressesDoNot()
{
    ZVRManualClock time;
    _manager->setClock(time.clock());
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    emit receiver->onStartComplete(VideoReceiver::STATUS_FAIL);
    time.advanceMs(999);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), 1);
    time.advanceMs(1);
    QTRY_COMPARE(receiver->count(QStringLiteral("start ")), 2);

    emit receiver->onStartComplete(VideoReceiver::STATUS_INVALID_URL);
    time.advanceMs(1500);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), 2);

    // A stop nobody asked for (a stalled stream) is followed by a start after the back-off.
    _manager->startVideo();
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    const int starts = receiver->count(QStringLiteral("start "));
    emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
    QVERIFY(!receiver->started());
    time.advanceMs(999);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), starts);
    time.advanceMs(1);
    QTRY_COMPARE(receiver->count(QStringLiteral("start ")), starts + 1);

    // Without auto-reconnect (init() follows the setting into every receiver) a failure stays failed.
    receiver->setAutoReconnect(false);
    emit receiver->onStartComplete(VideoReceiver::STATUS_FAIL);
    time.advanceMs(1300);
    QVERIFY(TestWait::forClockTimers(time));
    QCOMPARE(receiver->count(QStringLiteral("start ")), starts + 1);
}

void VideoManagerTest::failingStreamRetriesAlikeCountingEachFailureOnce()
{
    _manager->setRetryTimings({ std::chrono::milliseconds(10) });
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    LogCapture log(QStringLiteral("Video.VideoManager.debug=true"));
    // How a real pipeline fails: a source that cannot connect fails the start and then stops
    // once for each error it posted; one that stalls started well and then stops, also twice.
    const auto failTimes = [receiver](int times, bool stalls) {
        for (int i = 0; i < times; ++i) {
            const int starts = receiver->count(QStringLiteral("start "));
            emit receiver->onStartComplete(stalls ? VideoReceiver::STATUS_OK : VideoReceiver::STATUS_FAIL);
            emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
            emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
            QTRY_COMPARE(receiver->count(QStringLiteral("start ")), starts + 1);
        }
    };
    failTimes(4, false);
    failTimes(4, true);
    const auto retries = [&log] {
        QStringList found;
        static const QRegularExpression retry(QStringLiteral("retry (\\d+) in (\\d+) ms"));
        for (const QString &line : log.lines()) {
            const QRegularExpressionMatch match = retry.match(line);
            if (match.hasMatch()) {
                found.append(match.captured(1) + QLatin1Char('/') + match.captured(2));
            }
        }
        return found;
    };
    QCOMPARE(retries(), QStringList({ "2/10", "3/10", "4/10", "5/10", "6/10", "7/10", "8/10" }));
    QCOMPARE(log.count(QStringLiteral("does not play")), 1);
    QCOMPARE(receiver->count(QStringLiteral("start ")), 9);

    // A picture ends the failure: the next one is said again.
    log.clear();
    const int starts = receiver->count(QStringLiteral("start "));
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    emit receiver->decodingChanged(true);
    emit receiver->decodingChanged(false);
    emit receiver->onStopComplete(VideoReceiver::STATUS_OK);
    QTRY_COMPARE(receiver->count(QStringLiteral("start ")), starts + 1);
    QCOMPARE(log.count(QStringLiteral("does not play")), 1);
    failTimes(1, false);
    QCOMPARE(retries(), QStringList({ "2/10" }));
}

void VideoManagerTest::triggersInOnePassCoalesce()
{
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    emit receiver->onStartComplete(VideoReceiver::STATUS_OK);
    receiver->calls.clear();
    _video->rtspUrl()->setRawValue(QStringLiteral("rtsp://127.0.0.1:8554/a"));
    _video->tcpUrl()->setRawValue(QStringLiteral("127.0.0.1:5700"));
    _video->udpUrl()->setRawValue(QStringLiteral("0.0.0.0:5603"));
    _video->rtpJitterLatencyMs()->setRawValue(120);
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5603"));
    QTest::qWait(50);
    QCOMPARE(receiver->calls, QStringList{ QStringLiteral("stop") });
    QCOMPARE(receiver->rtpJitterLatencyMs(), 120);
}

void VideoManagerTest::thermalReportsLeaveMainState()
{
    FakeVideoReceiver *main = _addReceiver(QStringLiteral("videoContent"));
    FakeVideoReceiver *thermal = _addReceiver(QStringLiteral("thermalVideo"));
    QSignalSpy decoding(_manager.get(), &VideoManager::decodingChanged);
    QSignalSpy size(_manager.get(), &VideoManager::videoSizeChanged);
    emit thermal->decodingChanged(true);
    emit thermal->streamingChanged(true);
    emit thermal->recordingChanged(true);
    emit thermal->videoSizeChanged(QSize(640, 512));
    QVERIFY(!_manager->decoding());
    QVERIFY(!_manager->streaming());
    QVERIFY(!_manager->recording());
    QCOMPARE(_manager->videoSize(), QSize(-1, -1));
    QCOMPARE(decoding.count(), 0);

    QSignalSpy ratio(_manager.get(), &VideoManager::aspectRatioChanged);
    emit main->videoSizeChanged(QSize(1280, 720));
    emit main->videoSizeChanged(QSize(1280, 720));
    QCOMPARE(size.count(), 2);
    QCOMPARE(ratio.count(), 2);
    QCOMPARE(_manager->aspectRatio(), 1280.0 / 720.0);
    emit main->decodingChanged(true);
    QVERIFY(_manager->decoding());
}

void VideoManagerTest::uriTable_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("udp spec") << "spec:udp-h264" << "0.0.0.0:5600" << "udp://0.0.0.0:5600";
    QTest::newRow("udp265 spec") << "spec:udp-h265" << "0.0.0.0:5600" << "udp265://0.0.0.0:5600";
    QTest::newRow("bad spec") << "spec:udp-h264" << "no port" << "";
    QTest::newRow("preset") << "spec:preset.3dr-solo" << "" << "udp://0.0.0.0:5600";
    QTest::newRow("bare port") << "udp:bare" << "5600" << "0.0.0.0:5600";
    QTest::newRow("bare port query") << "udp:bare" << "5600?ttl=3" << "0.0.0.0:5600?ttl=3";
    QTest::newRow("tcp bare port kept") << "tcp:nobare" << "5600" << "5600";
    QTest::newRow("port zero") << "udp:bare" << "0" << "0";
    QTest::newRow("url") << "udp:bare" << "udp://10.1.2.3:5600" << "10.1.2.3:5600";
    QTest::newRow("path refused") << "udp:bare" << "udp://10.1.2.3:5600/live" << "";
    QTest::newRow("user refused") << "udp:bare" << "udp://me@10.1.2.3:5600" << "";
    QTest::newRow("other scheme") << "udp:bare" << "tcp://10.1.2.3:5600" << "";
    QTest::newRow("https") << "whep" << "https://relay.example/s/1" << "wheps://relay.example/s/1";
    QTest::newRow("http") << "whep" << "http://relay.example/s/1" << "whep://relay.example/s/1";
    QTest::newRow("rtsp unchanged") << "whep" << "rtsp://cam.example/live" << "rtsp://cam.example/live";
}

void VideoManagerTest::uriTable()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString result;
    if (function.startsWith(QLatin1String("spec:"))) {
        result = VideoStreamAddress::fromSourceSpec({ function.mid(5), input, QString() });
    } else if (function == QLatin1String("whep")) {
        result = VideoStreamAddress::toWhepUrl(input);
    } else {
        const QString scheme = function.section(QLatin1Char(':'), 0, 0);
        result = VideoStreamAddress::normalize(input, scheme, function.endsWith(QLatin1String(":bare")));
    }
    QCOMPARE(result, expected);
    QVERIFY(VideoStreamAddress::isWhepScheme(QStringLiteral("HTTPS")));
    QVERIFY(!VideoStreamAddress::isWhepScheme(QStringLiteral("rtsp")));
}

void VideoManagerTest::sourceGettersWithoutStreams()
{
    _addReceiver(QStringLiteral("videoContent"));
    _addReceiver(QStringLiteral("thermalVideo"));
    QVERIFY(_manager->hasVideo());
    QVERIFY(_manager->isStreamSource());
    QVERIFY(!_manager->isUvc());
    QVERIFY(!_manager->hasThermal());
    QCOMPARE(_manager->hfov(), 1.0);
    QCOMPARE(_manager->thermalAspectRatio(), 1.0);
    QVERIFY(qAbs(_manager->thermalHfov() - 1.777777) < 1e-6);
    QVERIFY(qAbs(_manager->aspectRatio() - 1.777777) < 1e-6);
    _video->aspectRatio()->setRawValue(-2.0);
    QCOMPARE(_manager->aspectRatio(), 0.0);
    _video->aspectRatio()->setRawValue(1.777777);

    // A source the settings cannot describe gives no video and stops the receivers.
    QSignalSpy hasVideo(_manager.get(), &VideoManager::hasVideoChanged);
    _video->videoSource()->setRawValue(_video->disabledVideoSource);
    QTRY_COMPARE(hasVideo.count(), 1);
    QVERIFY(!_manager->hasVideo());
    QVERIFY(!_manager->isStreamSource());
}

void VideoManagerTest::overrideRefusesBadAddressesAndMasksLogs()
{
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ignoring invalid or unsupported source")));
    _manager->activateMerovoVideoOverride(QUrl(QStringLiteral("file:///etc/passwd")), QStringLiteral("x"));
    QTest::qWait(20);
    QVERIFY(!_manager->videoSourceOverridden());

    LogCapture log(QStringLiteral("Video.VideoManager.debug=true"));
    _manager->activateMerovoVideoOverride(QUrl(QStringLiteral("rtsp://pilot:hunter2@127.0.0.1:8554/live")),
                                          QStringLiteral("  Terminal 7  "));
    QTRY_VERIFY(_manager->videoSourceOverridden());
    QCOMPARE(_manager->videoSourceOverrideDescription(), QStringLiteral("Merovo terminal: Terminal 7"));
    QCOMPARE(receiver->uri(), QStringLiteral("rtsp://pilot:hunter2@127.0.0.1:8554/live"));
    QVERIFY(log.count(QStringLiteral("127.0.0.1:8554")) > 0);
    QCOMPARE(log.count(QStringLiteral("hunter2")), 0);

    // A relayed stream's token plays but is masked in the log and never reaches the settings.
    log.clear();
    const QString relayed = QStringLiteral("rtsp://127.0.0.1:8554/tower-a?vt=tok-3141");
    _manager->activateMerovoVideoOverride(QUrl(relayed), QStringLiteral("North Field"));
    QTRY_COMPARE(receiver->uri(), relayed);
    QCOMPARE(_manager->videoSourceOverrideDescription(), QStringLiteral("Merovo terminal: North Field"));
    QVERIFY(log.count(QStringLiteral("tower-a")) > 0);
    QCOMPARE(log.count(QStringLiteral("tok-3141")), 0);
    QVERIFY(!FreshSettings::fileText().contains("tok-3141"));
    QVERIFY(!QString::fromUtf8(QJsonDocument::fromVariant(_video->videoSourceHistory()).toJson()).contains(QStringLiteral("tower-a")));

    _manager->deactivateMerovoVideoOverride();
    QTRY_VERIFY(!_manager->videoSourceOverridden());
    QCOMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5600"));
    QCOMPARE(_manager->videoSourceOverrideDescription(), QString());
}

void VideoManagerTest::linkSourceSetWhileConnectedPlays()
{
    FakeVideoReceiver *receiver = _addReceiver(QStringLiteral("videoContent"));
    const std::shared_ptr<TestLink> link = TestLink::create(QStringLiteral("Camera radio"));
    QVERIFY(LinkManager::instance()->addConnectedLink(link));
    const auto disconnect = qScopeGuard([&link] { link->disconnect(); });
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5600"));
    QVERIFY(!_manager->videoSourceOverridden());

    // Set after the link came up, as the link editor does: no reconnection is needed.
    link->linkConfiguration()->setVideoSource({ { "type", "udp-h264" }, { "address", "127.0.0.1:5700" } });
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://127.0.0.1:5700"));
    QVERIFY(_manager->videoSourceOverridden());
    QCOMPARE(_manager->videoSourceOverrideDescription(), QStringLiteral("Link: Camera radio"));

    // Taken off again: the manual source plays.
    link->linkConfiguration()->setVideoSource({});
    QTRY_COMPARE(receiver->uri(), QStringLiteral("udp://0.0.0.0:5600"));
    QVERIFY(!_manager->videoSourceOverridden());
}

void VideoManagerTest::recordingNamesAndFormats()
{
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir.path());
    FakeVideoReceiver *main = _addReceiver(QStringLiteral("videoContent"));
    FakeVideoReceiver *thermal = _addReceiver(QStringLiteral("thermalVideo"));
    const QString folder = QDir(_saveDir.path()).filePath(QStringLiteral("Video"));

    // Nothing started: nothing records, and the camera that asked learns it.
    QSignalSpy refused(_manager.get(), &VideoManager::recordingRefused);
    _manager->startRecording(QStringLiteral("flight1"));
    QCOMPARE(main->count(QStringLiteral("startRecording")), 0);
    QCOMPARE(refused.count(), 1);

    emit main->onStartComplete(VideoReceiver::STATUS_OK);
    thermal->setStarted(true);
    _video->recordingFormat()->setRawValue(VideoReceiver::FILE_FORMAT_MOV);
    _manager->startRecording(QStringLiteral("flight1"));
    QCOMPARE(main->calls.last(), QStringLiteral("startRecording %1/flight1.mov 1").arg(folder));
    QCOMPARE(thermal->calls.last(), QStringLiteral("startRecording %1/flight1.thermalVideo.mov 1").arg(folder));
    QCOMPARE(refused.count(), 1);
    // A receiver that could not open the file refuses too.
    emit main->onStartRecordingComplete(VideoReceiver::STATUS_FAIL);
    QCOMPARE(refused.count(), 2);

    for (int format : { 3, -1 }) {
        _video->recordingFormat()->setRawValue(format);
        if (_video->recordingFormat()->rawValue().toInt() != format) {
            // The setting itself refused the value and kept the one before.
            QVERIFY(_video->recordingFormat()->rawValue().toUInt() <= VideoReceiver::FILE_FORMAT_MAX
                    || _video->recordingFormat()->rawValue().toInt() == 3);
            continue;
        }
        _app->messages.clear();
        _manager->startRecording(QStringLiteral("flight2"));
        QCOMPARE(_app->messages, QStringList{ QStringLiteral("Invalid video format defined.") });
        QCOMPARE(refused.takeLast(), QList<QVariant>());
    }
    QCOMPARE(main->count(QStringLiteral("startRecording")), 1);

    _video->recordingFormat()->setRawValue(VideoReceiver::FILE_FORMAT_MP4);
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
    _app->messages.clear();
    _manager->startRecording();
    QCOMPARE(_app->messages,
             QStringList{ QStringLiteral("Unable to record video. Video save path must be specified in Settings.") });
    QCOMPARE(refused.count(), 3);
    QCOMPARE(main->count(QStringLiteral("startRecording")), 1);

    _manager->stopRecording();
    QCOMPARE(main->count(QStringLiteral("stopRecording")), 1);
    QCOMPARE(thermal->count(QStringLiteral("stopRecording")), 1);
}

void VideoManagerTest::storageLimitDeletesOldest_data()
{
    QTest::addColumn<QList<int>>("sizesMb"); // oldest first
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("150 of 100") << QList<int>{ 60, 50, 40 } << QStringList{ "b.mov", "c.mkv" };
    QTest::newRow("equal to the limit") << QList<int>{ 50, 50 } << QStringList{ "b.mov" };
    QTest::newRow("below") << QList<int>{ 50, 49 } << QStringList{ "a.mp4", "b.mov" };
}

void VideoManagerTest::storageLimitDeletesOldest()
{
    QFETCH(QList<int>, sizesMb);
    QFETCH(QStringList, remaining);
    QTemporaryDir dir;
    const QStringList names{ "a.mp4", "b.mov", "c.mkv" };
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < sizesMb.size(); ++i) {
        QFile file(dir.filePath(names.at(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(sizesMb.at(i)) * 1048576));
        QVERIFY(file.setFileTime(now.addSecs(-100 + i * 10), QFileDevice::FileModificationTime));
    }
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    VideoRecordingFiles::removeOldest(dir.path(), 100LL * 1048576);
    QStringList left = QDir(dir.path()).entryList({ "*.mp4", "*.mov", "*.mkv" }, QDir::Files, QDir::Name);
    QCOMPARE(left, remaining);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
    // No folder: nothing anywhere is touched.
    VideoRecordingFiles::removeOldest(QString(), 0);
}

// A crash leaves the recordings under their partial names; they play, so the next start
// gives them their own (beside a recording of that name made since) and says so. Empty ones
// go; the subtitles and other files stay as they are.
void VideoManagerTest::cutShortRecordingsTakeTheirNames()
{
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("2024-05-01_10.00.00.partial.mp4"), "moof"));
    QVERIFY(write(QStringLiteral("2024-05-01_10.00.00.ass"), "[Script Info]"));
    QVERIFY(write(QStringLiteral("2024-05-01_10.00.00.thermal.partial.mkv"), "ebml"));
    QVERIFY(write(QStringLiteral("flight.partial.mov"), "moov"));
    QVERIFY(write(QStringLiteral("flight.mov"), "newer"));
    QVERIFY(write(QStringLiteral("nothing.partial.mp4"), QByteArray()));
    QVERIFY(write(QStringLiteral("notes.partial.txt"), "mine"));

    const QStringList recovered = VideoRecordingFiles::recoverCutShort(dir.path());
    QCOMPARE(recovered, QStringList({dir.filePath(QStringLiteral("2024-05-01_10.00.00.partial.mp4")).replace(
                                         QStringLiteral(".partial"), QString()),
                                     dir.filePath(QStringLiteral("2024-05-01_10.00.00.thermal.mkv")),
                                     dir.filePath(QStringLiteral("flight_1.mov"))}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("2024-05-01_10.00.00.ass"), QStringLiteral("2024-05-01_10.00.00.mp4"),
                          QStringLiteral("2024-05-01_10.00.00.thermal.mkv"), QStringLiteral("flight.mov"),
                          QStringLiteral("flight_1.mov"), QStringLiteral("notes.partial.txt")}));
    QFile recording(dir.filePath(QStringLiteral("flight_1.mov")));
    QVERIFY(recording.open(QIODevice::ReadOnly));
    QCOMPARE(recording.readAll(), QByteArray("moov"));
    QCOMPARE(_app->messages.count(), 1);
    QVERIFY2(_app->messages.first().contains(QStringLiteral("2024-05-01_10.00.00.mp4, 2024-05-01_10.00.00.thermal.mkv, "
                                                            "flight_1.mov")),
             qPrintable(_app->messages.first()));

    // Nothing left to recover: nothing is said.
    _app->messages.clear();
    QVERIFY(VideoRecordingFiles::recoverCutShort(dir.path()).isEmpty());
    QVERIFY(VideoRecordingFiles::recoverCutShort(QString()).isEmpty());
    QVERIFY(_app->messages.isEmpty());
}

void VideoManagerTest::grabImage()
{
    FakeVideoReceiver *main = _addReceiver(QStringLiteral("videoContent"));
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
    QSignalSpy spy(_manager.get(), &VideoManager::imageFileChanged);
    _manager->grabImage();
    // No Photo folder: a message, and no image requested at the file system's root.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(main->count(QStringLiteral("screenshot")), 0);
    QCOMPARE(_app->messages.size(), 1);

    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir.path());
    _manager->grabImage();
    _manager->grabImage();
    QCOMPARE(spy.count(), 2);
    QVERIFY(_manager->imageFile().startsWith(QDir(_saveDir.path()).filePath(QStringLiteral("Photo/"))));
    QVERIFY(_manager->imageFile().endsWith(QLatin1String(".jpg")));
    QCOMPARE(main->count(QStringLiteral("screenshot")), 2);
    _manager->grabImage(QStringLiteral("/tmp/given.png"));
    QCOMPARE(main->calls.last(), QStringLiteral("screenshot /tmp/given.png"));

    // The receivers leave the still to the video item: that is no failure to warn about.
    LogCapture log;
    emit main->onTakeScreenshotComplete(VideoReceiver::STATUS_NOT_IMPLEMENTED);
    QCOMPARE(log.count(QStringLiteral("screenshot failed")), 0);
    emit main->onTakeScreenshotComplete(VideoReceiver::STATUS_FAIL);
    QCOMPARE(log.count(QStringLiteral("screenshot failed")), 1);
}

QTEST_MAIN(VideoManagerTest)
#include "VideoManagerTest.moc"
