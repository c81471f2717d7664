#include "Fact.h"
#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "VideoManager.h"
#include "WhepClientInstalled.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

// The claim's deadline is the event only where the cloud stays silent; elsewhere the answer
// is, and a deadline a busy machine could reach first would race it.
MerovoConnectionTimings shortTimings(std::chrono::milliseconds spectatorClaim = std::chrono::hours(1))
{
    MerovoConnectionTimings timings;
    timings.spectatorClaim = spectatorClaim;
    timings.videoStepMs = 300;
    timings.videoReadyMs = 600;
    timings.tunnelStepMs = 300;
    timings.controlStepMs = 300;
    return timings;
}

QJsonObject tower(const QString &id, const QString &name, bool online)
{
    return {{"_id", "mongo-" + id}, {"id", "tower-" + id}, {"name", name}, {"is_online", online}};
}

// The first terminal with two extra cameras, the second disabled on the terminal.
QJsonObject towerWithStreams(const QJsonArray &streams = {QJsonObject{{"id", "belly"}, {"name", "Belly"}, {"enabled", true}},
                                                          QJsonObject{{"id", "mast"}, {"name", "Mast"}, {"enabled", false}}})
{
    QJsonObject record = tower("a", "North Field", true);
    record.insert("settings", QJsonObject{{"additionalVideoStreams", streams}});
    return record;
}

} // namespace

// Connecting to a terminal and taking the connection down, on a real service signed in to
// the loopback cloud.
class MerovoConnectionControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectsAndDisconnects();
    void refusedConnections_data();
    void refusedConnections();
    void sameTerminalThenAnother();
    void spectatorClaim_data();
    void spectatorClaim();
    void followsTheTerminalOnline();
    void tearDownFromErrorKeepsTheError();
    void autoStartOrder_data();
    void autoStartOrder();
    void streamSelection();
    void videoTransport_data();
    void videoTransport();

private:
    bool signIn();
    MerovoConnectionController *controller() const { return _service->connectionController(); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoService> _service;
};

void MerovoConnectionControllerTest::initTestCase()
{
    SettingsManager::instance()->init();
}

void MerovoConnectionControllerTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _cloud->account().requireTwoFactor = false;
    _cloud->setTowers({tower("a", "North Field", true), tower("b", "South Hangar", false), tower("c", "East Ridge", true)});
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    settings->spectatorClaimOnConnect()->setRawValue(true);
    settings->autostartVideo()->setRawValue(false);
    settings->autoConnectMavlink()->setRawValue(false);
    _service = std::make_unique<MerovoService>(MerovoCredentialStore::MemoryOnly, nullptr, shortTimings());
}

void MerovoConnectionControllerTest::cleanup()
{
    _service.reset();
    _cloud.reset();
}

bool MerovoConnectionControllerTest::signIn()
{
    _service->signIn(_cloud->account().username, _cloud->account().password);
    return TestWait::until([this] { return _service->state() == MerovoService::Ready; });
}

void MerovoConnectionControllerTest::connectsAndDisconnects()
{
    QVERIFY(signIn());
    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    QSignalSpy claimAnswers(_service->apiClient(), &MerovoApiClient::userControlSet);
    QList<MerovoService::State> states;
    connect(_service.get(), &MerovoService::stateChanged, this, [this, &states] { states.append(_service->state()); });

    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(states, (QList<MerovoService::State>{MerovoService::AcquiringControl, MerovoService::Provisioning,
                                                  MerovoService::Connected}));
    QCOMPARE(active.count(), 1);
    QVERIFY(controller()->connected());
    QCOMPARE(controller()->activeTowerId(), QStringLiteral("tower-a"));
    // The spectator role is claimed on the terminal's record for the signed-in user.
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), 1);
    const QJsonObject claim = QJsonDocument::fromJson(_cloud->requests(QStringLiteral("towers/mongo-a")).at(0).body).object();
    QCOMPARE(claim, QJsonObject({{"userControl", QJsonObject{{"spec", QJsonObject{{"override", false},
                                                                                  {"user", QJsonObject{{"_id", "user-1"}}}}}}}}));
    QTRY_COMPARE(claimAnswers.count(), 1);
    // After the answer: no late warning.
    QTest::qWait(200);
    QVERIFY(controller()->warningMessage().isEmpty());

    states.clear();
    controller()->disconnectFromTerminal();
    QCOMPARE(states, (QList<MerovoService::State>{MerovoService::Releasing, MerovoService::Ready}));
    QCOMPARE(active.count(), 2);
    QVERIFY(!controller()->connected());

    // A second tear-down changes nothing.
    controller()->disconnectFromTerminal();
    QCOMPARE(active.count(), 2);
    QCOMPARE(_service->state(), MerovoService::Ready);
}

void MerovoConnectionControllerTest::refusedConnections_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("towerId");
    QTest::addColumn<QString>("warning");

    QTest::newRow("signed out") << "signed out" << "tower-a" << "";
    QTest::newRow("awaiting a code") << "code" << "tower-a" << "";
    QTest::newRow("in error") << "error" << "tower-a" << "";
    QTest::newRow("offline terminal") << "ready" << "tower-b" << "Terminal is offline";
    QTest::newRow("unknown terminal") << "ready" << "tower-z" << "Terminal is offline";
}

void MerovoConnectionControllerTest::refusedConnections()
{
    QFETCH(QString, situation);
    QFETCH(QString, towerId);
    QFETCH(QString, warning);

    if (situation == QLatin1String("code")) {
        _cloud->account().requireTwoFactor = true;
        _service->signIn(_cloud->account().username, _cloud->account().password);
        QTRY_COMPARE(_service->state(), MerovoService::Awaiting2FA);
    } else if (situation != QLatin1String("signed out")) {
        QVERIFY(signIn());
        if (situation == QLatin1String("error")) {
            QVERIFY(_service->setState(MerovoService::Error));
        }
    }
    const MerovoService::State before = _service->state();
    QSignalSpy states(_service.get(), &MerovoService::stateChanged);
    controller()->connectToTerminal(towerId);
    QCOMPARE(states.count(), 0);
    QCOMPARE(_service->state(), before);
    QVERIFY(!controller()->connected());
    QCOMPARE(controller()->warningMessage(), warning);
    QTest::qWait(50);
    QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), 0);
}

void MerovoConnectionControllerTest::sameTerminalThenAnother()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-b"));
    QCOMPARE(controller()->warningMessage(), QStringLiteral("Terminal is offline"));
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QVERIFY(controller()->warningMessage().isEmpty());

    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    QSignalSpy warnings(controller(), &MerovoConnectionController::warningMessageChanged);
    QSignalSpy states(_service.get(), &MerovoService::stateChanged);
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(active.count() + warnings.count() + states.count(), 0);

    // Another terminal: the first is torn down, then the second connected.
    controller()->connectToTerminal(QStringLiteral("tower-c"));
    QCOMPARE(active.count(), 2);
    QCOMPARE(controller()->activeTowerId(), QStringLiteral("tower-c"));
    QCOMPARE(_service->state(), MerovoService::Connected);
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-c")).size(), 1);
}

void MerovoConnectionControllerTest::spectatorClaim_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("claimSetting");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("claims");
    QTest::addColumn<QString>("warning");

    QTest::newRow("answered") << "pilot" << true << 200 << false << 1 << "";
    QTest::newRow("refused") << "pilot" << true << 403 << false << 1 << "Spectator claim failed";
    QTest::newRow("silent") << "pilot" << true << 200 << true << 1 << "Spectator claim timed out";
    QTest::newRow("claim switched off") << "pilot" << false << 200 << false << 0 << "";
    QTest::newRow("no operate permission") << "viewer" << true << 200 << false << 0 << "";
}

void MerovoConnectionControllerTest::spectatorClaim()
{
    QFETCH(QString, role);
    QFETCH(bool, claimSetting);
    QFETCH(int, status);
    QFETCH(bool, silent);
    QFETCH(int, claims);
    QFETCH(QString, warning);

    _cloud->account().user.insert(QStringLiteral("role"), role);
    if (status != 200) {
        _cloud->controlScript().userControlFailures = {QStringLiteral("forbidden")};
    }
    _cloud->controlScript().userControlSilent = silent;
    if (silent) {
        _service = std::make_unique<MerovoService>(MerovoCredentialStore::MemoryOnly, nullptr,
                                                   shortTimings(std::chrono::milliseconds(150)));
    }
    SettingsManager::instance()->merovoSettings()->spectatorClaimOnConnect()->setRawValue(claimSetting);
    QVERIFY(signIn());
    QSignalSpy claimAnswers(_service->apiClient(), &MerovoApiClient::userControlSet);
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(_service->state(), MerovoService::Connected);
    QTRY_COMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), claims);
    if (!warning.isEmpty()) {
        QTRY_COMPARE(controller()->warningMessage(), warning);
    } else if (claims > 0) {
        QTRY_COMPARE(claimAnswers.count(), 1);
    }
    // Past a silent claim's deadline, or after the answer: no second claim, no other warning,
    // and a failed or late claim leaves the connection up.
    QTest::qWait(200);
    QCOMPARE(_cloud->requests(QStringLiteral("towers/mongo-a")).size(), claims);
    QCOMPARE(controller()->warningMessage(), warning);
    QCOMPARE(_service->state(), MerovoService::Connected);
}

void MerovoConnectionControllerTest::followsTheTerminalOnline()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QSignalSpy blocked(controller(), &MerovoConnectionController::actionsBlockedChanged);

    _cloud->sendEvent(QStringLiteral("towers:disconnect"), QJsonObject{{"tower", QJsonObject{{"tower_id", "tower-a"}}}});
    QTRY_VERIFY(controller()->actionsBlocked());
    QCOMPARE(controller()->warningMessage(), QStringLiteral("Terminal went offline"));
    QVERIFY(controller()->connected());
    _cloud->sendEvent(QStringLiteral("towers:new"), QJsonObject{{"tower_id", "tower-a"}});
    QTRY_VERIFY(!controller()->actionsBlocked());
    QVERIFY(controller()->warningMessage().isEmpty());
    QCOMPARE(blocked.count(), 2);

    // Dropping out of the list blocks like going offline; a tear-down clears it.
    _service->terminalModel()->populateFromTowers({tower("c", "East Ridge", true)});
    QVERIFY(controller()->actionsBlocked());
    controller()->disconnectFromTerminal();
    QVERIFY(!controller()->actionsBlocked());
    QVERIFY(controller()->warningMessage().isEmpty());
}

void MerovoConnectionControllerTest::tearDownFromErrorKeepsTheError()
{
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QVERIFY(_service->setState(MerovoService::Error));
    QSignalSpy active(controller(), &MerovoConnectionController::activeTowerIdChanged);
    controller()->disconnectFromTerminal();
    // "Signed in" would hide the failure behind it.
    QCOMPARE(_service->state(), MerovoService::Error);
    QCOMPARE(active.count(), 1);
    QVERIFY(!controller()->connected());
}

void MerovoConnectionControllerTest::autoStartOrder_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("claim");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("tunnel");
    QTest::addColumn<QJsonValue>("mediaStreams"); // the media server's answer for the terminal
    QTest::addColumn<bool>("videoStarts");
    QTest::addColumn<QString>("tunnelStart"); // "never", "with the video" (its address is known), "without it"

    const QJsonValue ready = QJsonArray{QJsonObject{{"stream_id", "tower-a"}, {"stream_status", "ready"}}};
    const QJsonValue stopped = QJsonArray{QJsonObject{{"stream_id", "tower-a"}, {"stream_status", "stopped"}}};
    // A server listing one stream under another id still means this terminal's.
    const QJsonValue single = QJsonArray{QJsonObject{{"stream_id", "camera-1"}, {"stream_status", "ready"}}};

    QTest::newRow("video, then the tunnel") << "pilot" << true << true << true << ready << true << "with the video";
    QTest::newRow("one stream under another id") << "pilot" << false << true << true << single << true << "with the video";
    QTest::newRow("stopped stream: tunnel at once") << "pilot" << true << true << true << stopped << false << "without it";
    QTest::newRow("tunnel alone after the claim") << "pilot" << true << false << true << ready << false << "without it";
    QTest::newRow("tunnel alone, no claim") << "pilot" << false << false << true << ready << false << "without it";
    QTest::newRow("claim alone starts nothing") << "pilot" << true << false << false << ready << false << "never";
    QTest::newRow("viewer: the video only") << "viewer" << true << true << true << ready << true << "never";
}

void MerovoConnectionControllerTest::autoStartOrder()
{
    QFETCH(QString, role);
    QFETCH(bool, claim);
    QFETCH(bool, video);
    QFETCH(bool, tunnel);
    QFETCH(QJsonValue, mediaStreams);
    QFETCH(bool, videoStarts);
    QFETCH(QString, tunnelStart);

    _cloud->account().user.insert(QStringLiteral("role"), role);
    _cloud->setMediaStreams(QStringLiteral("tower-a"), mediaStreams);
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    settings->spectatorClaimOnConnect()->setRawValue(claim);
    settings->autostartVideo()->setRawValue(video);
    settings->autoConnectMavlink()->setRawValue(tunnel);
    QVERIFY(signIn());

    // When the tunnel leaves Idle: was the video's address known, had the claim been sent?
    QString started = QStringLiteral("never");
    int claimsAtTunnelStart = -1;
    connect(controller(), &MerovoConnectionController::activeTowerIdChanged, this, [&] {
        if (MerovoMavlinkLink *link = controller()->mavlinkLink()) {
            connect(link, &MerovoMavlinkLink::stateChanged, this, [&, link] {
                if (started == QLatin1String("never") && link->state() != MerovoMavlinkLink::State::Idle) {
                    started = controller()->videoProvider()->streamUrl().isEmpty() ? QStringLiteral("without it")
                                                                                  : QStringLiteral("with the video");
                    claimsAtTunnelStart = _cloud->requests(QStringLiteral("towers/mongo-a")).size();
                }
            });
        }
    });
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(_service->state(), MerovoService::Connected);
    if (videoStarts) {
        QTRY_COMPARE(controller()->videoProvider()->state(), MerovoVideoProvider::State::Ready);
    }
    if (tunnelStart != QLatin1String("never")) {
        QTRY_COMPARE(started, tunnelStart);
        // With a claim, the tunnel waits for its answer.
        const bool claimed = claim && role == QLatin1String("pilot");
        QVERIFY(!claimed || claimsAtTunnelStart == 1);
    }
    // Past every step's deadline: nothing else starts late.
    QTest::qWait(400);
    QCOMPARE(started, tunnelStart);
    QCOMPARE(controller()->videoProvider()->state() == MerovoVideoProvider::State::Ready, videoStarts);
    if (!video) {
        QCOMPARE(_cloud->requests(QStringLiteral("media/streams/tower-a")).size(), 0);
    }
    controller()->disconnectFromTerminal();
}

void MerovoConnectionControllerTest::streamSelection()
{
    _cloud->setTowers({towerWithStreams()});
    _cloud->setStreamStatusRun(QStringLiteral("tower-a"), {QStringLiteral("ready")});
    SettingsManager::instance()->merovoSettings()->autostartVideo()->setRawValue(true);
    QVERIFY(signIn());
    VideoManager *video = VideoManager::instance();
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QTRY_COMPARE(controller()->videoProvider()->state(), MerovoVideoProvider::State::Ready);
    QTRY_VERIFY(video->videoSourceOverridden());
    const QString mainUri = video->effectiveUri();
    QVERIFY2(mainUri.contains(QStringLiteral("/tower-a?")), qPrintable(mainUri));
    MerovoAdditionalVideoStreams *streams = controller()->additionalVideoStreams();
    const QModelIndex belly = streams->index(0);
    QSignalSpy selected(controller(), &MerovoConnectionController::selectedStreamIdChanged);

    // A stream the terminal does not list is refused without a word.
    controller()->setSelectedStreamId(QStringLiteral("nope"));
    QCOMPARE(selected.count(), 0);
    QVERIFY(controller()->selectedStreamId().isEmpty());
    QTest::qWait(50);
    QCOMPARE(video->effectiveUri(), mainUri);

    // A listed stream that does not run yet shows nothing rather than the main camera under its name.
    controller()->setSelectedStreamId(QStringLiteral("belly"));
    QCOMPARE(selected.count(), 1);
    QTRY_VERIFY(!video->videoSourceOverridden());

    // The cloud refuses to play it: the row says why, nothing is shown, the choice stays.
    _cloud->sendEvent(QStringLiteral("towers:additional_video_play_error"),
                      QJsonObject{{"tower_id", "tower-a"}, {"stream_id", "belly"}, {"error_message", "Camera busy"}});
    QTRY_COMPARE(streams->data(belly, MerovoAdditionalVideoStreams::ErrorMessageRole).toString(), QStringLiteral("Camera busy"));
    QVERIFY(!streams->data(belly, MerovoAdditionalVideoStreams::RunningRole).toBool());
    QTest::qWait(50);
    QVERIFY(!video->videoSourceOverridden());
    QCOMPARE(controller()->selectedStreamId(), QStringLiteral("belly"));

    // It plays: its address is shown, under the terminal's name.
    streams->startStream(QStringLiteral("belly"));
    QTRY_VERIFY(video->effectiveUri().contains(QStringLiteral("/tower-a_-_-_belly?")));
    QVERIFY(video->videoSourceOverridden());
    QCOMPARE(video->videoSourceOverrideDescription(), QStringLiteral("Merovo terminal: North Field"));
    QVERIFY(streams->data(belly, MerovoAdditionalVideoStreams::ErrorMessageRole).toString().isEmpty());

    // The terminal's record drops it: the override goes, the main camera does not take its place.
    _cloud->sendEvent(QStringLiteral("towers:updated"),
                      QJsonObject{{"tower_id", "tower-a"},
                                  {"tower", QJsonObject{{"software_version", "9.9"},
                                                        {"settings", QJsonObject{{"additionalVideoStreams", QJsonArray{}}}}}}});
    QTRY_COMPARE(streams->rowCount(), 0);
    QTRY_VERIFY(!video->videoSourceOverridden());
    QCOMPARE(controller()->selectedStreamId(), QStringLiteral("belly"));

    // Back to the main camera.
    controller()->setSelectedStreamId(QString());
    QCOMPARE(selected.count(), 2);
    QTRY_COMPARE(video->effectiveUri(), mainUri);

    // A tear-down drops the override; a second one still does.
    controller()->disconnectFromTerminal();
    QTRY_VERIFY(!video->videoSourceOverridden());
    video->activateMerovoVideoOverride(QUrl(QStringLiteral("rtsp://127.0.0.1:8554/stale")), QString());
    QTRY_VERIFY(video->videoSourceOverridden());
    controller()->disconnectFromTerminal();
    QTRY_VERIFY(!video->videoSourceOverridden());
}

QTEST_MAIN(MerovoConnectionControllerTest)
void MerovoConnectionControllerTest::videoTransport_data()
{
    QTest::addColumn<uint>("setting");
    QTest::addColumn<bool>("whep");
    QTest::newRow("RTSP") << 0u << false;
    // The video settings always offer WebRTC; it is used only where it can play.
    QTest::newRow("WebRTC") << 1u << whepClientInstalled();
}

void MerovoConnectionControllerTest::videoTransport()
{
    QFETCH(uint, setting);
    QFETCH(bool, whep);
    Fact *transport = SettingsManager::instance()->merovoSettings()->videoTransport();
    transport->setRawValue(setting);
    QVERIFY(signIn());
    controller()->connectToTerminal(QStringLiteral("tower-a"));
    QVERIFY(controller()->videoProvider());
    const auto expected = whep ? MerovoVideoProvider::Transport::Whep : MerovoVideoProvider::Transport::Rtsp;
    QCOMPARE(controller()->videoProvider()->transport(), expected);
    QCOMPARE(MerovoConnectionController::whepTransportAvailable(), whepClientInstalled());
    transport->setRawValue(0u);
}

#include "MerovoConnectionControllerTest.moc"
