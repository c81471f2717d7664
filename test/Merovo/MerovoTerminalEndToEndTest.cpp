#include "FakeJoystick.h"
#include "LinkManager.h"
#include "LoopbackCloud.h"
#include "MerovoConnectionController.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "SimulatedVehicle.h"
#include "VehicleTestSupport.h"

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

private:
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

void MerovoTerminalEndToEndTest::connectFlyAndSignOut()
{
    _service->signIn(_cloud->account().username, _cloud->account().password);
    QTRY_COMPARE_WITH_TIMEOUT(_service->state(), MerovoService::Ready, 5000);
    MerovoConnectionController *controller = _service->connectionController();
    controller->connectToTerminal(QStringLiteral("tower-a"));
    QCOMPARE(_service->state(), MerovoService::Connected);

    // The video comes first, then the tunnel brings the vehicle in on its own link.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->videoProvider()->streamUrl().isEmpty(), 8000);
    QCOMPARE(controller->videoProvider()->streamUrl().host(), QStringLiteral("127.0.0.1"));
    QTRY_COMPARE_WITH_TIMEOUT(controller->mavlinkLink()->state(), MerovoMavlinkLink::State::Connected, 8000);
    QVERIFY(tunnelConfigured(QStringLiteral("Merovo-tower-a")));

    // Piloting streams the stick's channels; signing out stops the radio on the terminal.
    QVERIFY2(controller->controlSession()->canTakeControl(), qPrintable(controller->controlSession()->blockedReason()));
    controller->controlSession()->takeControl();
    QTRY_VERIFY2_WITH_TIMEOUT(controller->controlSession()->piloting(), qPrintable(controller->controlSession()->errorMessage()), 5000);
    _stick->setAxis(0, 32767);
    QTRY_VERIFY(!_cloud->receivedEvents(QStringLiteral("tower:joystick_flow")).isEmpty());
    _service->signOut();
    QCOMPARE(_service->state(), MerovoService::LoggedOut);
    QVERIFY(!controller->connected());
    QVERIFY(!controller->controlSession() && !controller->mavlinkLink() && !controller->videoProvider());
    QVERIFY(!tunnelConfigured(QStringLiteral("Merovo-tower-a")));
    auto radioStopped = [this] {
        const QList<QJsonObject> commands = _cloud->receivedEvents(QStringLiteral("towers:hw_control"));
        return std::any_of(commands.cbegin(), commands.cend(),
                           [](const QJsonObject &command) { return command.value("cmd").toString() == "stop_radio"; });
    };
    QTRY_VERIFY(radioStopped());
    QTRY_VERIFY(_cloud->mavlinkTerminal(QStringLiteral("tower-a")).closeRequests > 0);
}

QTEST_MAIN(MerovoTerminalEndToEndTest)
#include "MerovoTerminalEndToEndTest.moc"
