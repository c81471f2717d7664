#include "FakeJoystick.h"
#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoChannelMap.h"
#include "MerovoControlSession.h"
#include "MerovoCrsfTx.h"
#include "MerovoSocketClient.h"
#include "TestWait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using State = MerovoControlSession::State;
using HardwareAck = LoopbackCloud::HardwareAck;

namespace {

const QString kSessionUser = QStringLiteral("user-1");
const MerovoIdentifier<MerovoMongoIdTag> kSessionMongo(QStringLiteral("mongo-a"));
const MerovoIdentifier<MerovoTowerIdTag> kSessionTower(QStringLiteral("tower-a"));

const QJsonObject kTowerRadio{{"device", "/dev/ttyUSB1"}, {"baudrate", 921600}, {"failsafeMode", false},
                         {"failsafeDelay", 500},     {"directFCMode", false}, {"hwProtocol", "crsf"}};
const QJsonObject kSentRadioConfig{{"device", "/dev/ttyUSB1"}, {"baudrate", 921600}, {"failsafe_mode", false},
                               {"failsafe_delay", 500},     {"direct_fc_mode", false}, {"hw_protocol", "crsf"}};

QJsonArray towersWithRadio(const QJsonObject &radio)
{
    QJsonArray towers = LoopbackCloud::sampleTowers();
    QJsonObject first = towers.at(0).toObject();
    first.insert("settings", QJsonObject{{"radio", radio}});
    towers.replace(0, first);
    return towers;
}

QJsonObject pilotSlot(const QString &userId)
{
    return QJsonObject{{"pilot", QJsonObject{{"user", QJsonObject{{"_id", userId}}}}}};
}

} // namespace

// The control session against the loopback cloud: REST user control, acknowledged radio
// commands and channel frames on a real socket, a fake stick behind the channel map.
class MerovoControlSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blockReasons_data();
    void blockReasons();
    void takeFlyAndRelease();
    void takeoverIsConfirmedOnce();
    void initRadioFailures_data();
    void initRadioFailures();
    void acknowledgementFiltering();
    void stopRadioTimeoutStillReleases();
    void radioConfig_data();
    void radioConfig();
    void resumeAfterSocketLoss_data();
    void resumeAfterSocketLoss();
    void socketLossWhileStartingRadio();
    void foreignPilotEndsPiloting();
    void releaseVerificationRetry();
    void permissionAndInputLoss();

private:
    std::unique_ptr<MerovoControlSession> _session(int timeoutMs = 2000);
    bool _fly(MerovoControlSession &session);
    QList<QJsonObject> _hardwareCommands() const { return _cloud->receivedEvents(QStringLiteral("towers:hw_control")); }
    bool _socketFlushed() const
    {
        return _cloud->waitForClientMarker([this](const QString &name) { return _socket->emitEvent(name); });
    }
    int _userControlRequests() const { return _cloud->requests(QStringLiteral("towers/mongo-a")).size(); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoApiClient> _api;
    std::unique_ptr<MerovoSocketClient> _socket;
    std::unique_ptr<FakeJoystick> _stick;
    std::unique_ptr<MerovoChannelMap> _map;
};

void MerovoControlSessionTest::initTestCase()
{
    QVERIFY(JoystickTestSupport::initSettings());
}

void MerovoControlSessionTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _cloud->setTowers(towersWithRadio(kTowerRadio));
    _api = std::make_unique<MerovoApiClient>(QUrl(_cloud->apiUrl().toString() + QLatin1Char('/')));
    _api->setSessionToken(_cloud->account().token);
    _socket = std::make_unique<MerovoSocketClient>(_cloud->websocketUrl(), QStringLiteral("org-1"));
    MerovoSocketClient::Timings timings;
    timings.reconnectBaseMs = 50;
    _socket->setTimings(timings);
    _socket->connectToServer();
    QTRY_COMPARE(_socket->state(), MerovoSocketClient::State::Connected);
    _stick = std::make_unique<FakeJoystick>(QStringLiteral("Session Stick"), 4, 6);
    _map = std::make_unique<MerovoChannelMap>();
    _map->setActiveJoystick(_stick.get());
    QVERIFY(_map->hasActiveJoystick());
}

void MerovoControlSessionTest::cleanup()
{
    _map.reset();
    _stick.reset();
    _socket.reset();
    _api.reset();
    _cloud.reset();
}

std::unique_ptr<MerovoControlSession> MerovoControlSessionTest::_session(int timeoutMs)
{
    auto session = std::make_unique<MerovoControlSession>(_api.get(), _socket.get(), _map.get(), kSessionMongo, kSessionTower, kSessionUser,
                                                          true, 50.0, nullptr, timeoutMs);
    session->setPermissions(true, true);
    return session;
}

bool MerovoControlSessionTest::_fly(MerovoControlSession &session)
{
    session.takeControl();
    return TestWait::until([&session] { return session.state() == State::Piloting; });
}

void MerovoControlSessionTest::blockReasons_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("no clients") << "noClients" << int(MerovoControlSession::SessionUnavailable)
                                << "Merovo session is unavailable";
    QTest::newRow("no user") << "noUser" << int(MerovoControlSession::SessionIncomplete)
                             << "Merovo session is incomplete";
    QTest::newRow("offline") << "offline" << int(MerovoControlSession::TerminalOffline) << "Terminal is offline";
    QTest::newRow("no operate") << "noOperate" << int(MerovoControlSession::NoDroneControlPermission)
                                << "Account lacks terminal:operate capability";
    QTest::newRow("no transmitter") << "noTx" << int(MerovoControlSession::NoTxPermission)
                                    << "Account has no transmitter permission";
    QTest::newRow("no joystick") << "noJoystick" << int(MerovoControlSession::NoJoystick) << "No joystick is connected";
    QTest::newRow("nothing mapped") << "noChannel" << int(MerovoControlSession::NoMappedChannel)
                                    << "No channel is mapped";
    QTest::newRow("free") << "" << int(MerovoControlSession::None) << "";
}

void MerovoControlSessionTest::blockReasons()
{
    QFETCH(QString, condition);
    QFETCH(int, reason);
    QFETCH(QString, text);
    const bool noClients = condition == "noClients";
    MerovoControlSession session(noClients ? nullptr : _api.get(), noClients ? nullptr : _socket.get(), _map.get(),
                                 kSessionMongo, kSessionTower, condition == "noUser" ? QString() : kSessionUser, condition != "offline",
                                 10.0, nullptr, 2000);
    session.setPermissions(condition != "noOperate", condition != "noTx");
    if (condition == "noJoystick") {
        _map->setActiveJoystick(nullptr);
    } else if (condition == "noChannel") {
        for (int channel = 1; channel <= MerovoChannelMap::kChannelCount; ++channel) {
            _map->setChannelConfig(channel, MerovoChannelConfig());
        }
    }
    QCOMPARE(int(session.blockReason()), reason);
    QCOMPARE(session.property("blockReason").toInt(), reason);
    QCOMPARE(session.blockedReason(), text);
    QCOMPARE(session.canTakeControl(), reason == MerovoControlSession::None);

    // A blocked session sends nothing.
    if (reason != MerovoControlSession::None) {
        session.takeControl();
        QCOMPARE(session.state(), State::Spectator);
        QTest::qWait(50);
        QCOMPARE(_userControlRequests(), 0);
    }
}

void MerovoControlSessionTest::takeFlyAndRelease()
{
    auto session = _session();
    QList<State> states;
    connect(session.get(), &MerovoControlSession::stateChanged, this, [&] { states.append(session->state()); });
    session->takeControl();
    QCOMPARE(session->state(), State::RequestingControl);
    session->takeControl(); // not from Spectator: nothing more
    QTRY_COMPARE(session->state(), State::Piloting);
    QVERIFY(session->piloting());
    QCOMPARE(_userControlRequests(), 1);
    QCOMPARE(QJsonDocument::fromJson(_cloud->requests("towers/mongo-a").at(0).body).object(),
             (QJsonObject{{"userControl", QJsonObject{{"pilot", QJsonObject{{"override", false},
                                                                          {"user", QJsonObject{{"_id", kSessionUser}}}}}}}}));
    QCOMPARE(_hardwareCommands(),
             (QList<QJsonObject>{QJsonObject{{"tower_id", "tower-a"}, {"cmd", "init_radio"}, {"config", kSentRadioConfig}}}));
    const QList<QJsonObject> broadcasts = _cloud->receivedEvents(QStringLiteral("towers:controls_updated"));
    QCOMPARE(broadcasts.size(), 1);
    QCOMPARE(broadcasts.at(0).value("userControl").toObject().value("pilot").toObject().value("override").toBool(), false);

    // The stick drives the frames.
    _stick->setAxis(0, 32767);
    QTRY_VERIFY(!_cloud->receivedEvents(QStringLiteral("tower:joystick_flow")).isEmpty()
                && _cloud->receivedEvents(QStringLiteral("tower:joystick_flow"))
                           .constLast()
                           .value("allFlow")
                           .toObject()
                           .value("all")
                           .toArray()
                           .at(0)
                           .toInt()
                       == 100);

    session->releaseControl();
    QCOMPARE(session->state(), State::StoppingRadio);
    QVERIFY(!session->crsfTx());
    // The server's broadcast of the given-back role verifies the release.
    QTRY_COMPARE(session->state(), State::Spectator);
    QCOMPARE(_hardwareCommands().size(), 2);
    QCOMPARE(_hardwareCommands().at(1),
             (QJsonObject{{"tower_id", "tower-a"}, {"cmd", "stop_radio"}, {"config", kSentRadioConfig}}));
    QCOMPARE(QJsonDocument::fromJson(_cloud->requests("towers/mongo-a").at(1).body).object().value("userControl").toObject().keys(),
             QStringList{"spec"});
    QCOMPARE(session->errorMessage(), QString());
    QCOMPARE(states, (QList<State>{State::RequestingControl, State::StartingRadio, State::Piloting, State::StoppingRadio,
                                   State::ReleasingControl, State::AwaitingReleaseVerification, State::Spectator}));
}

void MerovoControlSessionTest::takeoverIsConfirmedOnce()
{
    auto session = _session();
    QSignalSpy confirmations(session.get(), &MerovoControlSession::takeoverConfirmationRequired);

    // Declined: back to Spectator, nothing more sent.
    _cloud->controlScript().userControlFailures = {"tower_under_control"};
    session->takeControl();
    QTRY_COMPARE(session->state(), State::AwaitingTakeoverConfirmation);
    QCOMPARE(confirmations.count(), 1);
    session->cancelTakeoverRequest();
    QCOMPARE(session->state(), State::Spectator);

    // Confirmed: the override is asked for once; a second refusal is an error.
    _cloud->controlScript().userControlFailures = {"tower_under_control", "tower_under_control"};
    session->takeControl();
    QTRY_COMPARE(session->state(), State::AwaitingTakeoverConfirmation);
    session->confirmTakeover();
    QCOMPARE(session->state(), State::RequestingControl);
    QTRY_COMPARE(session->state(), State::Error);
    QCOMPARE(confirmations.count(), 2);
    QCOMPARE(session->errorMessage(), QStringLiteral("Taking control failed"));
    const QJsonObject last = QJsonDocument::fromJson(_cloud->requests("towers/mongo-a").constLast().body).object();
    QCOMPARE(last.value("userControl").toObject().value("pilot").toObject().value("override").toBool(), true);
    QCOMPARE(_userControlRequests(), 3);
    QVERIFY(_hardwareCommands().isEmpty());

    // Error is left only through a new session.
    session->takeControl();
    QCOMPARE(session->state(), State::Error);
}

void MerovoControlSessionTest::initRadioFailures_data()
{
    QTest::addColumn<int>("ack");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::newRow("status in capitals") << int(HardwareAck::Rejected) << "OK" << "" << "Radio initialization was rejected";
    QTest::newRow("rejected with message") << int(HardwareAck::Rejected) << "error" << "UART busy" << "UART busy";
    QTest::newRow("silent") << int(HardwareAck::Silent) << "" << "" << "init_radio acknowledgement timed out";
}

void MerovoControlSessionTest::initRadioFailures()
{
    QFETCH(int, ack);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(QString, error);
    _cloud->controlScript().hardwareAck = HardwareAck(ack);
    _cloud->controlScript().rejectStatus = status;
    _cloud->controlScript().rejectMessage = message;
    auto session = _session(300);
    session->takeControl();
    QTRY_COMPARE(session->state(), State::Error);
    QCOMPARE(session->errorMessage(), error);
    QVERIFY(!session->crsfTx());
    // Failing sends nothing more to the terminal.
    QCOMPARE(_hardwareCommands().size(), 1);
}

void MerovoControlSessionTest::acknowledgementFiltering()
{
    _cloud->controlScript().hardwareAck = HardwareAck::Silent;
    auto session = _session();
    session->takeControl();
    QTRY_COMPARE(_hardwareCommands().size(), 1);
    // Another request's answer, and another event's, are not this command's.
    const QJsonValue ok = QJsonArray{QJsonObject{{"status", "ok"}}};
    emit _socket->acknowledgementReceived(9999, QStringLiteral("towers:hw_control"), ok);
    emit _socket->acknowledgementFailed(9999, QStringLiteral("towers:hw_control"), MerovoSocketClient::AckError::Timeout,
                                        QString());
    emit _socket->acknowledgementReceived(0, QStringLiteral("ping"), ok);
    QCOMPARE(session->state(), State::StartingRadio);

    // A failure reported while the command is being sent, before its id is known.
    auto sync = std::make_unique<MerovoControlSession>(_api.get(), _socket.get(), _map.get(), kSessionMongo, kSessionTower, kSessionUser, true,
                                                       10.0, nullptr, 0);
    sync->setPermissions(true, true);
    sync->takeControl();
    QTRY_COMPARE(sync->state(), State::Error);
    QCOMPARE(sync->errorMessage(), QStringLiteral("Acknowledgement timeout must be positive"));
}

void MerovoControlSessionTest::stopRadioTimeoutStillReleases()
{
    auto session = _session(300);
    QVERIFY(_fly(*session));
    _cloud->controlScript().hardwareAck = HardwareAck::Silent;
    session->releaseControl();
    QTRY_COMPARE(session->state(), State::Spectator);
    QCOMPARE(session->errorMessage(), QStringLiteral("stop_radio acknowledgement timed out"));
    QCOMPARE(_userControlRequests(), 2);
}

void MerovoControlSessionTest::radioConfig_data()
{
    QTest::addColumn<QJsonObject>("result");
    QTest::addColumn<QJsonObject>("config");
    auto towers = [](const QJsonObject &radio) { return towersWithRadio(radio); };
    QJsonObject stringBaud = kTowerRadio;
    stringBaud.insert("baudrate", "921600");
    QJsonObject noProtocol = kTowerRadio;
    noProtocol.remove("hwProtocol");
    QJsonArray ownLast = towers(stringBaud);
    // The first matching record counts, even when a later one would fit.
    QJsonObject later = ownLast.at(0).toObject();
    later.insert("settings", QJsonObject{{"radio", kTowerRadio}});
    ownLast.append(later);
    const QJsonObject fallback = MerovoControlSession::fallbackRadioConfig();
    QTest::newRow("copied") << QJsonObject{{"status", "success"}, {"data", towers(kTowerRadio)}} << kSentRadioConfig;
    QTest::newRow("baudrate as text") << QJsonObject{{"status", "success"}, {"data", towers(stringBaud)}} << fallback;
    QTest::newRow("value missing") << QJsonObject{{"status", "success"}, {"data", towers(noProtocol)}} << fallback;
    QTest::newRow("first match only") << QJsonObject{{"status", "success"}, {"data", ownLast}} << fallback;
    QTest::newRow("not listed") << QJsonObject{{"status", "success"}, {"data", QJsonArray{ownLast.at(1)}}} << fallback;
    QTest::newRow("failed") << QJsonObject{{"status", "fail"}, {"data", towers(kTowerRadio)}} << fallback;
    QTest::newRow("data not an array") << QJsonObject{{"status", "success"}, {"data", QJsonObject()}} << fallback;
}

void MerovoControlSessionTest::radioConfig()
{
    QFETCH(QJsonObject, result);
    QFETCH(QJsonObject, config);
    QCOMPARE(MerovoControlSession::fallbackRadioConfig(),
             (QJsonObject{{"device", "/dev/ttyAMA0"}, {"baudrate", 420000}, {"failsafe_mode", true},
                          {"failsafe_delay", 1000}, {"direct_fc_mode", true}, {"hw_protocol", "crsf"}}));
    auto session = _session();
    QCOMPARE(session->radioConfigFrom(MerovoApiResult::parse(200, QJsonDocument(result).toJson())), config);
}

void MerovoControlSessionTest::resumeAfterSocketLoss_data()
{
    QTest::addColumn<QString>("pilotOnServer");
    QTest::addColumn<int>("endState");
    QTest::addColumn<QString>("error");
    QTest::newRow("still pilot") << kSessionUser << int(State::Piloting) << "";
    QTest::newRow("role cleared") << "" << int(State::Spectator)
                                  << "Control was not restored: the pilot role is no longer held";
    QTest::newRow("another pilot") << "user-2" << int(State::Spectator)
                                   << "Control was not restored: another user is the pilot";
}

void MerovoControlSessionTest::resumeAfterSocketLoss()
{
    QFETCH(QString, pilotOnServer);
    QFETCH(int, endState);
    QFETCH(QString, error);
    auto session = _session();
    QVERIFY(_fly(*session));
    QPointer<MerovoCrsfTx> tx = session->crsfTx();
    // What the server records meanwhile, unannounced.
    _cloud->setPilot("mongo-a", pilotOnServer);

    QSignalSpy states(session.get(), &MerovoControlSession::stateChanged);
    _cloud->closeClients();
    QTRY_VERIFY(!states.isEmpty());
    QCOMPARE(session->state(), State::Spectator);
    QCOMPARE(session->errorMessage(), QStringLiteral("Connection to Merovo was lost"));
    QVERIFY(session->resumePending());
    QVERIFY(!tx);

    QTRY_COMPARE(_socket->state(), MerovoSocketClient::State::Connected);
    QTRY_COMPARE(int(session->state()), endState);
    QTRY_VERIFY(!session->resumePending());
    QCOMPARE(session->errorMessage(), error);
    // Resuming reads the role; it never asks for it again.
    QCOMPARE(_userControlRequests(), 1);
    QCOMPARE(_hardwareCommands().size(), endState == State::Piloting ? 2 : 1);
    if (endState == State::Piloting) {
        QCOMPARE(_hardwareCommands().at(1).value("cmd").toString(), QStringLiteral("init_radio"));
        QVERIFY(session->crsfTx() && session->crsfTx()->isRunning());
    }
}

void MerovoControlSessionTest::socketLossWhileStartingRadio()
{
    _cloud->controlScript().hardwareAck = HardwareAck::Silent;
    auto session = _session();
    session->takeControl();
    QTRY_COMPARE(_hardwareCommands().size(), 1);
    QCOMPARE(session->state(), State::StartingRadio);
    _cloud->closeClients();
    QTRY_COMPARE(session->state(), State::Error);
    QCOMPARE(session->errorMessage(), QStringLiteral("Socket connection was lost"));
    QVERIFY(!session->resumePending());
}

void MerovoControlSessionTest::foreignPilotEndsPiloting()
{
    auto session = _session();
    QVERIFY(_fly(*session));
    // Connected after the session, so the spy sees each update once the session has handled it.
    QSignalSpy events(_socket.get(), &MerovoSocketClient::eventReceived);
    _cloud->sendControlsUpdated(QStringLiteral("tower-b"), pilotSlot("user-2"));
    _cloud->sendControlsUpdated(QStringLiteral("tower-a"), pilotSlot(kSessionUser));
    QTRY_COMPARE(events.count(), 2);
    QCOMPARE(session->state(), State::Piloting);

    _cloud->sendControlsUpdated(QStringLiteral("tower-a"), pilotSlot("user-2"));
    QTRY_COMPARE(session->state(), State::Spectator);
    QCOMPARE(session->errorMessage(), QStringLiteral("Control was taken over by another user"));
    QVERIFY(!session->resumePending());
    QVERIFY(!session->crsfTx());
    QCOMPARE(_hardwareCommands().size(), 1);
}

void MerovoControlSessionTest::releaseVerificationRetry()
{
    auto session = _session(300);
    QVERIFY(_fly(*session));
    QSignalSpy failures(session.get(), &MerovoControlSession::releaseVerificationFailed);
    _cloud->controlScript().announceControlChanges = false;
    session->releaseControl();
    QTRY_COMPARE(session->state(), State::AwaitingReleaseVerification);
    // The server still lists a pilot when the check comes.
    _cloud->setPilot("mongo-a", "user-2");
    QTRY_COMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("The terminal still reports a pilot"));
    QCOMPARE(session->errorMessage(), QStringLiteral("The terminal still reports a pilot"));
    QCOMPARE(session->state(), State::AwaitingReleaseVerification);

    _cloud->setPilot("mongo-a", QString());
    const int reads = _cloud->requestCount(QStringLiteral("towers/"));
    session->retryReleaseVerification();
    session->retryReleaseVerification(); // already pending: no second check
    QTest::qWait(150);
    QCOMPARE(_cloud->requestCount(QStringLiteral("towers/")), reads);
    QTRY_COMPARE(session->state(), State::Spectator);
    QCOMPARE(_cloud->requestCount(QStringLiteral("towers/")), reads + 1);
}

void MerovoControlSessionTest::permissionAndInputLoss()
{
    // The transmitter permission lost while piloting: Spectator at once, nothing sent.
    auto session = _session();
    QVERIFY(_fly(*session));
    QSignalSpy blocks(session.get(), &MerovoControlSession::blockReasonChanged);
    session->setPermissions(true, false);
    QCOMPARE(session->state(), State::Spectator);
    QVERIFY(!session->crsfTx());
    QCOMPARE(blocks.count(), 1);
    QCOMPARE(session->blockReason(), MerovoControlSession::NoTxPermission);
    QVERIFY(_socketFlushed());
    QCOMPARE(_hardwareCommands().size(), 1);

    // The controller unplugged while piloting: control is lost, not resumed.
    session->setPermissions(true, true);
    QVERIFY(_fly(*session));
    _stick.reset();
    QCOMPARE(session->state(), State::Spectator);
    QCOMPARE(session->errorMessage(), QStringLiteral("Controller input was lost"));
    QVERIFY(!session->resumePending());
    QCOMPARE(session->blockReason(), MerovoControlSession::NoJoystick);
}

QTEST_GUILESS_MAIN(MerovoControlSessionTest)
#include "MerovoControlSessionTest.moc"
