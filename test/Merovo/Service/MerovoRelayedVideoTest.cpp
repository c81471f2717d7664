#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "LogCapture.h"
#include "LoopbackCloud.h"
#include "LoopbackVideoSource.h"
#include "MerovoApiClient.h"
#include "MerovoSocketClient.h"
#include "MerovoVideoProvider.h"
#include "ReceiverEvents.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

// The terminal's relayed video from the switch-on to decoded pictures: the loopback cloud
// plays the terminal, a loopback RTSP server the media server.
class MerovoRelayedVideoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void publishedAddressPlays();
};

void MerovoRelayedVideoTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void MerovoRelayedVideoTest::publishedAddressPlays()
{
    LoopbackRtspServer media;
    media.setMountPath(QStringLiteral("/tower-a"));
    QVERIFY(media.start());
    LoopbackCloud cloud;
    QVERIFY(cloud.start());
    cloud.videoScript().videoToken = QStringLiteral("relay-token-77");
    MerovoApiClient api(QUrl(cloud.apiUrl().toString() + QLatin1Char('/')));
    api.setSessionToken(cloud.account().token);
    MerovoSocketClient socket(cloud.websocketUrl(), QStringLiteral("org-1"));
    socket.connectToServer();
    QTRY_COMPARE(socket.state(), MerovoSocketClient::State::Connected);

    LogCapture log(QStringLiteral("Merovo.debug=true\nVideo.*=true"));
    MerovoVideoProvider provider(&api, &socket, QUrl(QStringLiteral("rtsp://127.0.0.1:%1").arg(media.port())),
                                 QUrl(), MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("mongo-a")),
                                 MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("tower-a")), nullptr, 2000, 4000);
    provider.setAccess(true, true);
    provider.enableVideo(QJsonObject{{QStringLiteral("video_sources"), QJsonArray{0}},
                                     {QStringLiteral("bitrate"), 1500},
                                     {QStringLiteral("mode"), QStringLiteral("h264")},
                                     {QStringLiteral("port_num"), QStringLiteral("5600")}});
    QTRY_COMPARE(provider.state(), MerovoVideoProvider::State::Ready);

    VideoFrameCollector collector;
    GstElement *sink = GStreamerTestEnvironment::videoSinkBin(collector.sink());
    QQuickItem widget;
    auto *receiver = new GstVideoReceiver;
    ReceiverEvents events(receiver);
    receiver->setWidget(&widget);
    receiver->setUri(provider.streamUrl().toString());
    receiver->start(2);
    receiver->startDecoding(sink);
    QVERIFY(events.waitFor(QStringLiteral("start:OK")));
    QTRY_VERIFY(collector.count() >= 5);
    QCOMPARE(collector.frames().last().size(), QSize(320, 240));

    receiver->stop();
    QVERIFY(events.waitFor(QStringLiteral("stop:OK")));
    delete receiver;
    gst_object_unref(sink);
    QVERIFY(log.count(QStringLiteral("tower-a")) > 0);
    QCOMPARE(log.count(QStringLiteral("relay-token-77")), 0);
}

QTEST_MAIN(MerovoRelayedVideoTest)
#include "MerovoRelayedVideoTest.moc"
