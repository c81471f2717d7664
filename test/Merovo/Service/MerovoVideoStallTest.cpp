#include "../../Settings/SettingsTestSupport.h"
#include "LoopbackCloud.h"
#include "LoopbackVideoSource.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "VideoSettings.h"
#include "VideoWindow.h"

#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The relayed video stops coming while the cloud still calls it ready: the real video
// manager plays the terminal's stream from a loopback RTSP server in a window, and the
// connection marks the provider stalled when the player gives up, and clears it when the
// pictures come back.
class MerovoVideoStallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stallFollowsThePlayer();

private:
    std::unique_ptr<FreshSettings> _settings;
};

void MerovoVideoStallTest::initTestCase()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
    SettingsManager::instance()->init();
}

void MerovoVideoStallTest::stallFollowsThePlayer()
{
    // The player's deadline for a silent source, in seconds.
    constexpr int kPlayerTimeoutS = 2;
    VideoSettings *videoSettings = SettingsManager::instance()->videoSettings();
    videoSettings->streamEnabled()->setRawValue(true);
    videoSettings->rtspTimeout()->setRawValue(kPlayerTimeoutS);
    videoSettings->rtspAutoReconnect()->setRawValue(true);
    MerovoSettings *merovo = SettingsManager::instance()->merovoSettings();
    merovo->autostartVideo()->setRawValue(true);
    merovo->autoConnectMavlink()->setRawValue(false);
    merovo->spectatorClaimOnConnect()->setRawValue(false);

    QQmlEngine engine;
    QString error;
    std::unique_ptr<QObject> root = makeVideoWindow(engine, &error);
    QVERIFY2(root, qPrintable(error));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    VideoManager *video = VideoManager::instance();
    video->init(window);
    QTRY_COMPARE(video->initState(), VideoManager::InitState::Complete);

    LoopbackRtspServer media;
    media.setMountPath(QStringLiteral("/tower-a"));
    QVERIFY(media.start());
    LoopbackCloud cloud;
    QVERIFY(cloud.start());
    cloud.account().requireTwoFactor = false;
    cloud.setStreamStatusRun(QStringLiteral("tower-a"), {QStringLiteral("ready")});
    qputenv("ZVR_MEROVO_API_URL", cloud.apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", cloud.websocketUrl().toEncoded());
    qputenv("ZVR_MEROVO_RTSP_URL", QByteArray("rtsp://127.0.0.1:") + QByteArray::number(media.port()));

    MerovoService service(MerovoCredentialStore::MemoryOnly);
    service.signIn(cloud.account().username, cloud.account().password);
    QTRY_COMPARE(service.state(), MerovoService::Ready);
    MerovoConnectionController *controller = service.connectionController();
    controller->connectToTerminal(QStringLiteral("tower-a"));
    MerovoVideoProvider *provider = controller->videoProvider();
    QTRY_COMPARE(provider->state(), MerovoVideoProvider::State::Ready);
    QTRY_VERIFY(video->streaming());
    QVERIFY(!provider->streamStalled());

    // The relay stops forwarding pictures; the cloud still reports the stream ready. The
    // player gives up after its deadline and the connection marks the stream stalled.
    QSignalSpy stalled(provider, &MerovoVideoProvider::streamStalledChanged);
    QElapsedTimer quiet;
    quiet.start();
    media.setSilent(true);
    QTRY_VERIFY_WITH_TIMEOUT(provider->streamStalled(), (kPlayerTimeoutS + 6) * 1000);
    qInfo() << "silence noticed after" << quiet.elapsed() << "ms";
    QVERIFY(quiet.elapsed() >= kPlayerTimeoutS * 1000 - 500);
    QCOMPARE(provider->state(), MerovoVideoProvider::State::Ready);
    QCOMPARE(stalled.count(), 1);

    // The pictures come back: the player reconnects and the notice goes.
    media.setSilent(false);
    QTRY_VERIFY(!provider->streamStalled());
    QVERIFY(video->streaming());

    // The media server goes away: the same notice, without waiting for the deadline.
    quiet.restart();
    media.stop();
    QTRY_VERIFY_WITH_TIMEOUT(provider->streamStalled(), (kPlayerTimeoutS + 6) * 1000);
    qInfo() << "closed server noticed after" << quiet.elapsed() << "ms";

    // A stall belongs to the running stream: switching the video off clears it at once.
    provider->disableVideo();
    QCOMPARE(provider->state(), MerovoVideoProvider::State::Stopping);
    QVERIFY(!provider->streamStalled());

    controller->disconnectFromTerminal();
    QTRY_VERIFY(!video->videoSourceOverridden());
}

QTEST_MAIN(MerovoVideoStallTest)
#include "MerovoVideoStallTest.moc"
