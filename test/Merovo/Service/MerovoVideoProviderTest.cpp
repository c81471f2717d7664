#include "LogCapture.h"
#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoSocketClient.h"
#include "MerovoVideoProvider.h"
#include "TestWait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using VideoState = MerovoVideoProvider::State;

class MerovoVideoProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pollInterval_data();
    void pollInterval();
    void startAndStopAgainstTheTerminal();
    void zeroDeadlineFailsAtOnce();
    void enableAndDisableGuards();
    void streamChoice_data();
    void streamChoice();
    void staleStatusReplyIsIgnored();
    void foreignAcknowledgementsAreIgnored();
    void socketDownFailsTheCommand();
    void relayUrl_data();
    void relayUrl();
    void accessRows();
    void nestedStreamErrorKeepsState();

private:
    std::unique_ptr<MerovoVideoProvider> _provider(int stepMs = 2000, int readyMs = 4000);
    bool _connectSocket();
    QUrl _rtspBase() const { return QUrl(QStringLiteral("rtsp://127.0.0.1:8554")); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoApiClient> _api;
    std::unique_ptr<MerovoSocketClient> _socket;
};

namespace {
const QString kVideoTower = QStringLiteral("tower-a");

QJsonObject publisherConfig()
{
    return {{QStringLiteral("video_sources"), QJsonArray{QStringLiteral("/dev/video0")}},
            {QStringLiteral("bitrate"), 2000},
            {QStringLiteral("mode"), QStringLiteral("h264")},
            {QStringLiteral("port_num"), QStringLiteral("5600")}};
}
} // namespace

void MerovoVideoProviderTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    QJsonArray towers = LoopbackCloud::sampleTowers();
    QJsonObject first = towers.at(0).toObject();
    first.insert(QStringLiteral("settings"), QJsonObject{{QStringLiteral("video"), publisherConfig()}});
    towers.replace(0, first);
    _cloud->setTowers(towers);
    _api = std::make_unique<MerovoApiClient>(QUrl(_cloud->apiUrl().toString() + QLatin1Char('/')));
    _api->setSessionToken(_cloud->account().token);
    _socket = std::make_unique<MerovoSocketClient>(_cloud->websocketUrl(), QStringLiteral("org-1"));
}

void MerovoVideoProviderTest::cleanup()
{
    _socket.reset();
    _api.reset();
    _cloud.reset();
}

std::unique_ptr<MerovoVideoProvider> MerovoVideoProviderTest::_provider(int stepMs, int readyMs)
{
    return std::make_unique<MerovoVideoProvider>(
        _api.get(), _socket.get(), _rtspBase(), QUrl(QStringLiteral("wheps://127.0.0.1:8889/relay")),
        MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("mongo-a")), MerovoIdentifier<MerovoTowerIdTag>(kVideoTower),
        nullptr, stepMs, readyMs);
}

bool MerovoVideoProviderTest::_connectSocket()
{
    _socket->connectToServer();
    return TestWait::until([this] { return _socket->state() == MerovoSocketClient::State::Connected; });
}

void MerovoVideoProviderTest::pollInterval_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<int>("pollMs");
    QTest::newRow("creator's values") << 10000 << 1000;
    QTest::newRow("tenth") << 3000 << 300;
    QTest::newRow("short floor") << 400 << 50;
    QTest::newRow("capped") << 20000 << 1000;
}

void MerovoVideoProviderTest::pollInterval()
{
    QFETCH(int, stepMs);
    QFETCH(int, pollMs);
    QCOMPARE(_provider(stepMs)->pollIntervalMs(), pollMs);
}

void MerovoVideoProviderTest::startAndStopAgainstTheTerminal()
{
    QVERIFY(_connectSocket());
    _cloud->videoScript().startingPolls = 2;
    auto provider = _provider();
    provider->setAccess(true, true);
    QSignalSpy urls(provider.get(), &MerovoVideoProvider::streamUrlChanged);
    LogCapture log(QStringLiteral("Merovo.debug=true"));

    // Without an argument the configuration comes from the terminal's record.
    provider->enableVideo();
    QCOMPARE(provider->state(), VideoState::Starting);
    QTRY_COMPARE(provider->state(), VideoState::Ready);
    QCOMPARE(provider->streamError(), QString());
    QCOMPARE(provider->streamUrl(), QUrl(QStringLiteral("rtsp://127.0.0.1:8554/tower-a?vt=video-token-1")));
    QCOMPARE(urls.count(), 1);
    QCOMPARE(_cloud->videoCommands().size(), 1);
    const QJsonObject start = _cloud->videoCommands().first();
    QCOMPARE(start.value(QStringLiteral("cmd")).toString(), QStringLiteral("init_vtx"));
    QJsonObject expected = publisherConfig();
    expected.insert(QStringLiteral("p2p_enabled"), false);
    expected.insert(QStringLiteral("p2p_only"), false);
    expected.insert(QStringLiteral("smart_compression"), QJsonValue::Null);
    QCOMPARE(start.value(QStringLiteral("config")).toObject(), expected);
    QVERIFY(_cloud->requests(QStringLiteral("media/streams/tower-a")).size() >= 4);

    // The transport switch rewrites the published URL with the same token, asking nobody.
    const int tokenRequests = _cloud->requests(QStringLiteral("towers/mongo-a/get-video-token")).size();
    provider->setTransport(MerovoVideoProvider::Transport::Whep);
    QCOMPARE(provider->streamUrl(), QUrl(QStringLiteral("wheps://127.0.0.1:8889/relay/tower-a/whep?vt=video-token-1")));
    provider->setTransport(MerovoVideoProvider::Transport::Rtsp);
    QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a/get-video-token")).size(), tokenRequests);

    // The fetched configuration serves the stop too.
    provider->disableVideo();
    QCOMPARE(provider->state(), VideoState::Stopping);
    QTRY_COMPARE(provider->state(), VideoState::Idle);
    QVERIFY(provider->streamUrl().isEmpty());
    QCOMPARE(_cloud->videoCommands().size(), 2);
    QCOMPARE(_cloud->videoCommands().at(1).value(QStringLiteral("cmd")).toString(), QStringLiteral("stop_vtx"));
    QCOMPARE(_cloud->videoCommands().at(1).value(QStringLiteral("config")).toObject(), expected);
    QCOMPARE(log.count(QStringLiteral("video-token-1")), 0);
}

void MerovoVideoProviderTest::zeroDeadlineFailsAtOnce()
{
    auto provider = _provider(0);
    provider->setAccess(true, true);
    provider->enableVideo(publisherConfig());
    QCOMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("stream status timed out"));
    // Nothing asked afterwards either.
    QTest::qWait(100);
    QCOMPARE(_cloud->requestCount(QStringLiteral("media/streams/tower-a")), 0);
}

void MerovoVideoProviderTest::enableAndDisableGuards()
{
    QVERIFY(_connectSocket());
    _cloud->videoScript().ackStatus.clear();
    auto provider = _provider();
    QSignalSpy states(provider.get(), &MerovoVideoProvider::stateChanged);

    // Without the operate right neither does anything.
    provider->setAccess(true, false);
    provider->enableVideo(publisherConfig());
    provider->disableVideo();
    QCOMPARE(states.count(), 0);

    provider->setAccess(true, true);
    provider->enableVideo(publisherConfig());
    QCOMPARE(states.count(), 1);
    provider->enableVideo(publisherConfig());
    QCOMPARE(states.count(), 1);
    QTRY_COMPARE(_cloud->videoCommands().size(), 1);

    // A stop from Idle still tells the terminal; a second stop while stopping does not.
    auto idle = _provider();
    idle->setAccess(true, true);
    idle->disableVideo();
    QCOMPARE(idle->state(), VideoState::Stopping);
    idle->disableVideo();
    QTRY_COMPARE(_cloud->videoCommands().size(), 2);
    QCOMPARE(_cloud->videoCommands().at(1).value(QStringLiteral("cmd")).toString(), QStringLiteral("stop_vtx"));
    QVERIFY(_cloud->waitForClientMarker([this](const QString &name) { return _socket->emitEvent(name); }));
    QCOMPARE(_cloud->videoCommands().size(), 2);
}

void MerovoVideoProviderTest::streamChoice_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<VideoState>("state");

    const auto stream = [](const QString &id, const QString &status) {
        return QJsonObject{{QStringLiteral("stream_id"), id}, {QStringLiteral("stream_status"), status}};
    };
    QTest::newRow("only a camera stream") << QJsonValue(QJsonArray{stream(kVideoTower + "_-_-_cam2", "ready")}) << VideoState::Idle;
    QTest::newRow("empty suffix and own id")
        << QJsonValue(QJsonArray{stream(kVideoTower + "_-_-_", "stopped"), stream(kVideoTower, "ready")}) << VideoState::Ready;
    QTest::newRow("other tower first")
        << QJsonValue(QJsonArray{stream("tower-x", "stopped"), stream(kVideoTower, "ready")}) << VideoState::Ready;
    QTest::newRow("only another tower") << QJsonValue(QJsonArray{stream("tower-x", "ready")}) << VideoState::Ready;
    QTest::newRow("one object") << QJsonValue(stream(kVideoTower, "ready")) << VideoState::Ready;
    QTest::newRow("neither") << QJsonValue(QStringLiteral("ready")) << VideoState::Idle;
}

void MerovoVideoProviderTest::streamChoice()
{
    QFETCH(QJsonValue, data);
    QFETCH(VideoState, state);
    _cloud->setMediaStreams(kVideoTower, data);
    auto provider = _provider();
    provider->setAccess(true, false);
    QSignalSpy states(provider.get(), &MerovoVideoProvider::stateChanged);
    provider->refreshStatus();
    QTRY_COMPARE(states.count(), 1);
    QCOMPARE(provider->state(), state);
    QCOMPARE(provider->streamUrl().isEmpty(), state != VideoState::Ready);
}

void MerovoVideoProviderTest::staleStatusReplyIsIgnored()
{
    QVERIFY(_connectSocket());
    _cloud->videoScript().ackStatus.clear();
    _cloud->http().addPatternRoute(QRegularExpression(QStringLiteral("^/api/v1/media/streams/slow$")),
                                   [](const QRegularExpressionMatch &) {
        LoopbackHttpServer::Response response;
        response.body = R"({"status":"success","data":[{"stream_id":"slow","stream_status":"ready"}]})";
        response.delayMs = 300;
        return response;
    });
    auto provider = std::make_unique<MerovoVideoProvider>(
        _api.get(), _socket.get(), _rtspBase(), QUrl(), MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("mongo-s")),
        MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("slow")), nullptr, 2000, 4000);
    provider->setAccess(true, true);
    QSignalSpy statusReplies(_api.get(), &MerovoApiClient::mediaStreamsFetched);
    provider->enableVideo(publisherConfig());
    provider->disableVideo();
    QCOMPARE(provider->state(), VideoState::Stopping);
    QTRY_COMPARE(_cloud->videoCommands().size(), 1);
    // The spy is connected after the provider: once it sees the slow reply, the provider has read it.
    QTRY_VERIFY2(!statusReplies.isEmpty(), "the slow status reply never came");
    QCOMPARE(provider->state(), VideoState::Stopping);
    QCOMPARE(_cloud->requestCount(QStringLiteral("towers/mongo-s/get-video-token")), 0);
}

void MerovoVideoProviderTest::foreignAcknowledgementsAreIgnored()
{
    QVERIFY(_connectSocket());
    _cloud->videoScript().ackStatus.clear();
    _cloud->setStreamStatusRun(kVideoTower, {QStringLiteral("stopped")});
    auto provider = _provider(400);
    provider->setAccess(true, true);
    provider->enableVideo(publisherConfig());
    QTRY_COMPARE(_cloud->videoCommands().size(), 1);

    // Another sender's request on the same event times out first (a command the simulated
    // terminal leaves unanswered).
    QSignalSpy failures(_socket.get(), &MerovoSocketClient::acknowledgementFailed);
    _socket->emitWithAck(QStringLiteral("towers:hw_control"),
                         QJsonObject{{QStringLiteral("tower_id"), kVideoTower}, {QStringLiteral("cmd"), QStringLiteral("init_gimbal")}},
                         50);
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(provider->state(), VideoState::Starting);
    QTRY_COMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("init_vtx acknowledgement timed out"));
}

void MerovoVideoProviderTest::socketDownFailsTheCommand()
{
    _cloud->setStreamStatusRun(kVideoTower, {QStringLiteral("stopped")});
    auto provider = _provider();
    provider->setAccess(true, true);
    provider->enableVideo(publisherConfig());
    QTRY_COMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("Socket is not connected"));

    // A rejected command carries the terminal's own text, or a plain one.
    QVERIFY(_connectSocket());
    _cloud->videoScript().ackStatus = QStringLiteral("busy");
    provider->enableVideo(publisherConfig());
    QTRY_COMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("Video publisher command was rejected"));
    _cloud->videoScript().ackMessage = QStringLiteral("Camera in use");
    provider->enableVideo(publisherConfig());
    QTRY_COMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("Camera in use"));
}

void MerovoVideoProviderTest::relayUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "rtsp://127.0.0.1:8554" << "tower-a" << "" << "tok" << "rtsp://127.0.0.1:8554/tower-a?vt=tok";
    QTest::newRow("slash in the id is one segment")
        << "rtsp://127.0.0.1:8554/live/" << "a/b c" << "" << "t" << "rtsp://127.0.0.1:8554/live/a%2Fb%20c?vt=t";
    QTest::newRow("one vt, other items kept")
        << "rtsp://127.0.0.1:8554/x?vt=old&k=1&vt=older" << "t1" << "" << "n&w=" << "rtsp://127.0.0.1:8554/x/t1?k=1&vt=n%26w%3D";
    QTest::newRow("whep") << "wheps://127.0.0.1:8889" << "t1" << "/whep" << "tok" << "wheps://127.0.0.1:8889/t1/whep?vt=tok";
}

void MerovoVideoProviderTest::relayUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, token);
    QFETCH(QString, url);
    const QUrl built = MerovoVideoProvider::buildRelayUrl(QUrl(base), name, suffix, token);
    QCOMPARE(built.toString(QUrl::FullyEncoded), url);
    QCOMPARE(QUrlQuery(built).allQueryItemValues(QStringLiteral("vt"), QUrl::FullyDecoded), QStringList{token});
}

void MerovoVideoProviderTest::accessRows()
{
    _cloud->setStreamStatusRun(kVideoTower, {QStringLiteral("ready")});
    auto provider = _provider();
    provider->setAccess(true, false);
    provider->refreshStatus();
    QTRY_COMPARE(provider->state(), VideoState::Ready);

    // Losing the operate right while nothing runs changes nothing.
    QSignalSpy states(provider.get(), &MerovoVideoProvider::stateChanged);
    provider->setAccess(true, false);
    QCOMPARE(states.count(), 0);

    // Losing the view right fails even at rest and withdraws the URL.
    provider->setAccess(false, false);
    QCOMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("Video access was revoked"));
    QVERIFY(provider->streamUrl().isEmpty());

    // Losing the operate right during a start fails it.
    _cloud->setStreamStatusRun(kVideoTower, {QStringLiteral("stopped")});
    provider->setAccess(true, true);
    provider->enableVideo(publisherConfig());
    provider->setAccess(true, false);
    QCOMPARE(provider->state(), VideoState::Error);
    QCOMPARE(provider->streamError(), QStringLiteral("Video access was revoked"));
}

void MerovoVideoProviderTest::nestedStreamErrorKeepsState()
{
    QVERIFY(_connectSocket());
    auto provider = _provider();
    provider->setAccess(true, true);
    LogCapture log(QStringLiteral("Merovo.debug=true"));
    _cloud->sendEvent(QStringLiteral("towers:state"),
                      QJsonObject{{QStringLiteral("tower_id"), QStringLiteral("tower-x")},
                                  {QStringLiteral("stream_error"), QStringLiteral("not ours")}});
    _cloud->sendEvent(QStringLiteral("towers:state"),
                      QJsonObject{{QStringLiteral("tower_id"), kVideoTower},
                                  {QStringLiteral("details"),
                                   QJsonObject{{QStringLiteral("media"),
                                                QJsonObject{{QStringLiteral("stream_error"), QStringLiteral("encoder lost")}}}}}});
    QTRY_COMPARE(provider->streamError(), QStringLiteral("encoder lost"));
    QCOMPARE(provider->state(), VideoState::Idle);
    QCOMPARE(log.count(QStringLiteral("tower_mismatch_tower-x")), 1);
}

QTEST_MAIN(MerovoVideoProviderTest)
#include "MerovoVideoProviderTest.moc"
