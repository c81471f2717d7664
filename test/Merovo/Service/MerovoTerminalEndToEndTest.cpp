#include "FakeJoystick.h"
#include "LinkManager.h"
#include "LoopbackCloud.h"
#include "MerovoConnectionController.h"
#include "MerovoControlSession.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "SimulatedVehicle.h"
#include "VehicleTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

bool tunnelConfigured(const QString &name)
{
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == name) {
            return true;
        }
    }
    return false;
}

// The "cmd" of every hardware command the terminal received, in order.
QStringList hardwareCommands(const LoopbackCloud &cloud)
{
    QStringList commands;
    for (const QJsonObject &command : cloud.receivedEvents(QStringLiteral("towers:hw_control"))) {
        commands.append(command.value(QStringLiteral("cmd")).toString());
    }
    return commands;
}

// Channel 1 of the terminal's last received channel frame; -1 before the first.
int firstChannel(const LoopbackCloud &cloud)
{
    const QList<QJsonObject> frames = cloud.receivedEvents(QStringLiteral("tower:joystick_flow"));
    return frames.isEmpty() ? -1
                            : frames.last().value(QStringLiteral("allFlow")).toObject().value(QStringLiteral("all")).toArray().at(0).toInt(-1);
}

} // namespace

// A whole terminal connection on the loopback cloud: the terminal's video, its MAVLink
// tunnel to a simulated vehicle, the pilot role with a stick, and the tear-downs.
class MerovoTerminalEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connectFlyAndSignOut();
    void releaseControlEndsAsSpectator();

private:
    // Signs in, connects to the online terminal and takes control; the stick's frames flow.
    void _connectAndPilot();

    QTemporaryDir _settingsDir;
    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<SimulatedVehicle> _relay;
    std::unique_ptr<MerovoService> _service;
    std::unique_ptr<FakeJoystick> _stick;
};

void MerovoTerminalEndToEndTest::initTestCase()
{
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
}

void MerovoTerminalEndToEndTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _cloud->account().requireTwoFactor = false;
    _relay = std::make_unique<SimulatedVehicle>();
    _relay->setHeartbeatInterval(100);
    _relay->setRepliesToSenders(true);
    QVERIFY(_relay->start(0));
    _cloud->mavlinkTerminal(QStringLiteral("tower-a")).relayPort = _relay->localPort();
    // The terminal's camera is already publishing: connecting picks its stream up.
    _cloud->setStreamStatusRun(QStringLiteral("tower-a"), {QStringLiteral("ready")});
    qputenv("ZVR_MEROVO_API_URL", _cloud->apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", _cloud->websocketUrl().toEncoded());
    MerovoSettings *settings = SettingsManager::instance()->merovoSettings();
    settings->autostartVideo()->setRawValue(true);
    settings->autoConnectMavlink()->setRawValue(true);
    settings->spectatorClaimOnConnect()->setRawValue(true);

    MerovoConnectionTimings timings;
    timings.videoStepMs = 2000;
    timings.videoReadyMs = 4000;
    timings.tunnelStepMs = 2000;
    timings.controlStepMs = 2000;
    _service = std::make_unique<MerovoService>(MerovoCredentialStore::MemoryOnly, nullptr, timings);
    _stick = std::make_unique<FakeJoystick>(QStringLiteral("End To End Stick"), 4, 6);
    _service->channelMap()->setActiveJoystick(_stick.get());
    MerovoChannelConfig roll;
    roll.sourceType = MerovoChannelMap::Axis;
    roll.sourceIndex = 0;
    _service->channelMap()->setChannelConfig(1, roll);
}

void MerovoTerminalEndToEndTest::cleanup()
{
    _service.reset();
    _stick.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _relay.reset();
    _cloud.reset();
}

void MerovoTerminalEndToEndTest::_connectAndPilot()
{
    _service->signIn(_cloud->account().username, _cloud->account().password);
    QTRY_COMPARE(_service->state(), MerovoService::Ready);
    MerovoConnectionController *controller = _service->connectionController();
    controller->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(_service->state(), MerovoService::Connected);

    // The video comes first, then the tunnel brings the vehicle in on its own link.
    QTRY_VERIFY(!controller->videoProvider()->streamUrl().isEmpty());
    QCOMPARE(controller->videoProvider()->streamUrl().host(), QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(controller->mavlinkLink()->state(), MerovoMavlinkLink::State::Connected);
    QVERIFY(tunnelConfigured(QStringLiteral("Merovo-tower-a")));

    // Piloting streams the stick's channels: channel 1 follows the stick's first axis.
    QVERIFY2(controller->controlSession()->canTakeControl(), qPrintable(controller->controlSession()->blockedReason()));
    controller->controlSession()->takeControl();
    QTRY_VERIFY2(controller->controlSession()->piloting(), qPrintable(controller->controlSession()->errorMessage()));
    _stick->setAxis(0, 32767);
    QTRY_COMPARE(firstChannel(*_cloud), 100);
}

void MerovoTerminalEndToEndTest::connectFlyAndSignOut()
{
    _connectAndPilot();
    if (QTest::currentTestFailed()) {
        return;
    }
    MerovoConnectionController *controller = _service->connectionController();
    _service->signOut();
    QCOMPARE(_service->state(), MerovoService::LoggedOut);
    QVERIFY(!controller->connected());
    QVERIFY(!controller->controlSession() && !controller->mavlinkLink() && !controller->videoProvider());
    QVERIFY(!tunnelConfigured(QStringLiteral("Merovo-tower-a")));
    auto radioStopped = [this] {
        return hardwareCommands(*_cloud).contains(QStringLiteral("stop_radio"));
    };
    QTRY_VERIFY(radioStopped());
    QTRY_VERIFY(_cloud->mavlinkTerminal(QStringLiteral("tower-a")).closeRequests > 0);
}

void MerovoTerminalEndToEndTest::releaseControlEndsAsSpectator()
{
    _connectAndPilot();
    if (QTest::currentTestFailed()) {
        return;
    }
    MerovoConnectionController *controller = _service->connectionController();
    MerovoControlSession *session = controller->controlSession();
    QList<MerovoControlSession::State> states;
    connect(session, &MerovoControlSession::stateChanged, this, [&states, session] { states.append(session->state()); });

    // The radio stops first, then the role goes back and the server is asked whether it took it.
    session->releaseControl();
    QTRY_COMPARE(session->state(), MerovoControlSession::Spectator);
    QCOMPARE(states, QList<MerovoControlSession::State>({MerovoControlSession::StoppingRadio,
                                                         MerovoControlSession::ReleasingControl,
                                                         MerovoControlSession::AwaitingReleaseVerification,
                                                         MerovoControlSession::Spectator}));
    QCOMPARE(hardwareCommands(*_cloud), QStringList({QStringLiteral("init_radio"), QStringLiteral("stop_radio")}));
    const QList<QJsonObject> updates = _cloud->receivedEvents(QStringLiteral("towers:controls_updated"));
    QVERIFY(!updates.isEmpty());
    QVERIFY(updates.last().value(QStringLiteral("userControl")).toObject().contains(QStringLiteral("spec")));
    QVERIFY2(session->errorMessage().isEmpty(), qPrintable(session->errorMessage()));

    // Still a spectator on the same terminal: the video and the vehicle stay, the stick is not sent.
    QCOMPARE(_service->state(), MerovoService::Connected);
    QCOMPARE(controller->activeTowerId(), QStringLiteral("tower-a"));
    QVERIFY(!controller->videoProvider()->streamUrl().isEmpty());
    QCOMPARE(controller->mavlinkLink()->state(), MerovoMavlinkLink::State::Connected);
    const qsizetype frames = _cloud->receivedEvents(QStringLiteral("tower:joystick_flow")).size();
    _stick->setAxis(0, -32767);
    // Longer than the one-second heartbeat a running transmitter would send.
    QTest::qWait(1300);
    QCOMPARE(_cloud->receivedEvents(QStringLiteral("tower:joystick_flow")).size(), frames);
    QVERIFY(session->canTakeControl());
}

QTEST_MAIN(MerovoTerminalEndToEndTest)
#include "MerovoTerminalEndToEndTest.moc"
