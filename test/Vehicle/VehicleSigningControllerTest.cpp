#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "LinkManager.h"
#include "MAVLinkSigningKeys.h"
#include "SigningController.h"
#include "TCPConfiguration.h"
#include "TestLink.h"
#include "VehicleLinkManager.h"
#include "VehicleSigningController.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>

#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace std::chrono_literals;

// A vehicle's signing controller with the real channel controller, over a local TCP link
// to a simulated vehicle that takes SETUP_SIGNING and then signs its frames.
class VehicleSigningControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void enableRetriesUntilConfirmedThenDisable();
    void unknownKeySendsNothing();
    void refusedBeginIsShownAndEmittedOnce();
    void laterFailureIsReportedOnce();
    void encodingFailureStartsNoTimer();
    void primaryLinkSwitchCancelsAndFollows();
    void insecureLinkIsRefused();
    void udpLinkToThisComputerCarriesTheKey();

private:
    // Connects the simulated vehicle over TCP (and UDP too when asked); false when it did not come up.
    bool _connect(bool alsoUdp = false);
    // What the run showed but the setup notice, which a vehicle of a few parameters raises
    // whenever its parameters finish loading.
    static QStringList signingMessages()
    {
        QStringList messages = app()->messages;
        messages.removeIf([](const QString &m) { return m.startsWith(QLatin1String("Configuration tasks remain")); });
        return messages;
    }
    int _setupSigningCount() const { return _sim->receivedCount(MAVLINK_MSG_ID_SETUP_SIGNING); }
    // The signing set-ups the vehicle received, in order; the station's heartbeats arrive
    // among them.
    QList<mavlink_setup_signing_t> _setupSignings() const
    {
        QList<mavlink_setup_signing_t> setups;
        for (const mavlink_message_t &message : _sim->received()) {
            if (message.msgid == MAVLINK_MSG_ID_SETUP_SIGNING) {
                mavlink_msg_setup_signing_decode(&message, &setups.emplace_back());
            }
        }
        return setups;
    }
    VehicleSigningController *_controller() const { return _vehicle->signingController(); }

    static constexpr auto kRetry = 150ms;
    const QString _keyName = QStringLiteral("fleet");

    std::unique_ptr<SimulatedVehicle> _sim;
    Vehicle *_vehicle = nullptr;
    SharedLinkInterfacePtr _tcpLink;
    SharedLinkInterfacePtr _udpLink;
    uint8_t _lastSequence = 0;
};

void VehicleSigningControllerTest::initTestCase()
{
    QVERIFY(initServices());
    MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance();
    QVERIFY(keys);
    // As the application wires it: the store's flush asks the link manager.
    keys->setControllersProvider([] { return LinkManager::instance()->signingControllers(); });
    QVERIFY(keys->addRawKey(_keyName, QStringLiteral("00112233445566778899aabbccddeeff"
                                                     "00112233445566778899aabbccddeeff")));
}

void VehicleSigningControllerTest::init()
{
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setHeartbeatInterval(100);
    _sim->setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f}});
    app()->messages.clear();
}

void VehicleSigningControllerTest::cleanup()
{
    _sim->stop();
    _tcpLink.reset();
    _udpLink.reset();
    _vehicle = nullptr;
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _sim.reset();
}

bool VehicleSigningControllerTest::_connect(bool alsoUdp)
{
    QSignalSpy added(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded);
    if (!_sim->startTcpServer()) {
        return false;
    }
    auto *config = new TCPConfiguration(QStringLiteral("Local TCP"));
    config->setHost(QStringLiteral("127.0.0.1"));
    config->setPort(_sim->tcpPort());
    const SharedLinkConfigurationPtr shared = LinkManager::instance()->addConfiguration(config);
    if (!LinkManager::instance()->createConnectedLink(shared)) {
        return false;
    }
    _tcpLink = shared->link();
    if (!_tcpLink || !TestWait::until([this] { return _tcpLink->isSecureConnection(); })) {
        qWarning() << "TCP link did not connect";
        return false;
    }
    if (added.isEmpty() && !added.wait(kWaitMs)) {
        return false;
    }
    _vehicle = added.first().first().value<Vehicle *>();
    QObject::connect(_vehicle, &Vehicle::mavlinkMessageReceived, this, [this](const mavlink_message_t &message) {
        if (message.sysid == _sim->systemId() && message.compid == _sim->componentId()) {
            _lastSequence = message.seq;
        }
    });
    if (alsoUdp) {
        quint16 port = 0;
        _udpLink = VehicleTestSupport::connectUdpLink(QStringLiteral("Radio"), &port);
        if (!_udpLink || !_sim->start(port)) {
            return false;
        }
        if (!TestWait::until([this] { return _vehicle->vehicleLinkManager()->containsLink(_udpLink.get()); })) {
            return false;
        }
    }
    QSignalSpy complete(_vehicle, &Vehicle::initialConnectComplete);
    if (!_vehicle->isInitialConnectComplete() && !complete.wait(kWaitMs) && complete.isEmpty()) {
        return false;
    }
    _controller()->setTimings({kRetry});
    // Heartbeats only: the channel counts unsigned telemetry during a handshake as bad signatures.
    _sim->setTelemetryEnabled(false);
    // Once a marker sent now is answered, what the connect sequence sent has arrived.
    if (!sendMarker(_vehicle, *_sim)) {
        qWarning() << "the vehicle did not answer a marker command after connecting";
        return false;
    }
    _sim->clearReceived();
    app()->messages.clear();
    return true;
}

void VehicleSigningControllerTest::enableRetriesUntilConfirmedThenDisable()
{
    QVERIFY(_connect());
    QCOMPARE(_controller()->followedController(), _tcpLink->signingController());
    QCOMPARE(_controller()->signingStatus().state, SigningStatus::State::Off);

    // The vehicle stays silent at first: two frames at once, then two per interval (on a busy
    // machine the first retry may come before the first two are counted).
    _sim->setAcceptsSetupSigning(false);
    QSignalSpy statusChanged(_controller(), &VehicleSigningController::signingStatusChanged);
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 2, 1000);
    QVERIFY(_controller()->retryTimerActive());
    QTRY_COMPARE(_controller()->signingStatus().state, SigningStatus::State::Enabling);
    QVERIFY(_controller()->signingStatus().pending());
    QVERIFY(statusChanged.count() >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 4, 1000);

    mavlink_setup_signing_t setup = _setupSignings().constLast();
    QCOMPARE(setup.target_system, _sim->systemId());
    QCOMPARE(setup.target_component, _sim->componentId());
    QVERIFY(setup.initial_timestamp != 0);

    // Quiet while the vehicle switches, and a gap in its sequence on the confirming frame:
    // the receiver's records for the channel start afresh, so the gap counts as no loss.
    _sim->setHeartbeatsEnabled(false);
    _sim->setTelemetryEnabled(false);
    // A last heartbeat: once it is in, nothing the vehicle sent before is still on its way.
    {
        QSignalSpy lastHeartbeat(_vehicle, &Vehicle::mavlinkMessageReceived);
        _sim->sendHeartbeat();
        QVERIFY2(TestWait::until([&lastHeartbeat] {
                     return std::any_of(lastHeartbeat.cbegin(), lastHeartbeat.cend(), [](const QList<QVariant> &args) {
                         return args.first().value<mavlink_message_t>().msgid == MAVLINK_MSG_ID_HEARTBEAT;
                     });
                 }),
                 "the vehicle's last heartbeat before the switch did not arrive");
    }
    const quint64 lostBefore = MAVLinkProtocol::instance()->channelStatistics(_tcpLink.get()).lost;
    _sim->setAcceptsSetupSigning(true);
    QTRY_VERIFY_WITH_TIMEOUT(_sim->signing(), 1000);
    _sim->setNextSequence(uint8_t(_lastSequence + 1 + 77));
    QSignalSpy signedHeartbeats(_vehicle, &Vehicle::mavlinkMessageReceived);
    _sim->sendHeartbeat();
    QTRY_COMPARE_WITH_TIMEOUT(_controller()->signingStatus().state, SigningStatus::State::On, 2000);
    QVERIFY(!_controller()->retryTimerActive());
    QCOMPARE(_controller()->signingStatus().keyName, _keyName);
    QVERIFY(_controller()->signingStatus().enabled);
    QCOMPARE(MAVLinkProtocol::instance()->channelStatistics(_tcpLink.get()).lost, lostBefore);
    const auto heartbeat = signedHeartbeats.first().first().value<mavlink_message_t>();
    QCOMPARE(heartbeat.msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));
    QVERIFY(heartbeat.incompat_flags & MAVLINK_IFLAG_SIGNED);
    QVERIFY(MAVLinkSigningKeys::instance()->isKeyInUse(_keyName));
    // The store's periodic flush finds the link's channel and records how far it signed.
    MAVLinkSigningKeys::instance()->flushTimestamps();
    QVERIFY(MAVLinkSigningKeys::instance()->timestampByName(_keyName) >= setup.initial_timestamp);

    // The timer has stopped: past three retries nothing more goes out. Counted after a round
    // trip, which brings in what went out before the stop (a pair's second frame): in pairs.
    QVERIFY(sendMarker(_vehicle, *_sim));
    const int sent = _setupSigningCount();
    QCOMPARE(sent % 2, 0);
    QTest::qWait(int(kRetry.count()) * 3);
    QVERIFY(sendMarker(_vehicle, *_sim));
    QCOMPARE(_setupSigningCount(), sent);

    // Disable: zero key and timestamp 0, twice, confirmed by the next unsigned heartbeat.
    _sim->setHeartbeatsEnabled(true);
    _sim->clearReceived();
    _controller()->disable();
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 2, 1000);
    setup = _setupSignings().constFirst();
    QCOMPARE(setup.initial_timestamp, uint64_t(0));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(setup.secret_key), 32), QByteArray(32, '\0'));
    _sim->sendHeartbeat();
    QTRY_COMPARE_WITH_TIMEOUT(_controller()->signingStatus().state, SigningStatus::State::Off, 2000);
    QVERIFY(!_sim->signing());
    QVERIFY(!_controller()->retryTimerActive());
    QCOMPARE(failed.count(), 0);
    QVERIFY2(signingMessages().isEmpty(), qPrintable(signingMessages().join(QLatin1Char('\n'))));
}

void VehicleSigningControllerTest::unknownKeySendsNothing()
{
    QVERIFY(_connect());
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("no signing key named")));
    _controller()->enable(QStringLiteral("no such key"));
    // Past a retry, and a round trip that brings in whatever was sent.
    QTest::qWait(int(kRetry.count()) * 2);
    QVERIFY(sendMarker(_vehicle, *_sim));
    QCOMPARE(_setupSigningCount(), 0);
    QCOMPARE(failed.count(), 0);
    QVERIFY2(signingMessages().isEmpty(), qPrintable(signingMessages().join(QLatin1Char('\n'))));
    QCOMPARE(_controller()->signingStatus().state, SigningStatus::State::Off);
}

// A second enable while one waits: its failure is shown and emitted once; the first goes on.
void VehicleSigningControllerTest::refusedBeginIsShownAndEmittedOnce()
{
    QVERIFY(_connect());
    _sim->setAcceptsSetupSigning(false);
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 2, 1000);

    _controller()->enable(_keyName);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(app()->messages.count(), 1);
    QCOMPARE(app()->messages.first(), failed.first().first().value<SigningFailure>().detail);
    QCOMPARE(_tcpLink->signingController()->state(), SigningStatus::State::Enabling);
    QVERIFY(_controller()->retryTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 4, 1000);
    QCOMPARE(failed.count(), 1);
}

// After a confirmed enable, the failure of the next handshake is reported exactly once.
void VehicleSigningControllerTest::laterFailureIsReportedOnce()
{
    QVERIFY(_connect());
    _controller()->enable(_keyName);
    QTRY_COMPARE_WITH_TIMEOUT(_controller()->signingStatus().state, SigningStatus::State::On, 3000);

    _sim->setAcceptsSetupSigning(false);
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->disable();
    QTRY_VERIFY_WITH_TIMEOUT(_setupSigningCount() >= 2, 1000);
    _tcpLink->signingController()->cancelPending(QStringLiteral("stopped by the test"));
    QCOMPARE(failed.count(), 1);
    // Once to the operator; other notices (a slow machine's link warnings) do not count.
    const QString detail = failed.first().first().value<SigningFailure>().detail;
    QVERIFY2(app()->messages.count(detail) == 1, qPrintable(app()->messages.join(QStringLiteral(" | "))));
    QVERIFY(!_controller()->retryTimerActive());
}

void VehicleSigningControllerTest::encodingFailureStartsNoTimer()
{
    QVERIFY(_connect());
    // Packs, then refuses: as the vehicle's send does with a channel that has no state.
    struct RefusingSender : MAVLinkMessageSender
    {
        bool sendMessage(const MAVLinkMessageEncoder &encode) override
        {
            mavlink_message_t message{};
            encode(255, MAV_COMP_ID_MISSIONPLANNER, MAVLINK_COMM_NUM_BUFFERS, &message);
            return false;
        }
    } refusing;
    _controller()->setSender(&refusing);
    const auto restore = qScopeGuard([this] { _controller()->setSender(_vehicle); });
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QVERIFY(!_controller()->retryTimerActive());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<SigningFailure>().detail,
             QStringLiteral("Failed to transmit SETUP_SIGNING to vehicle"));
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Failed to transmit SETUP_SIGNING to vehicle")});
    QTRY_COMPARE(_controller()->signingStatus().state, SigningStatus::State::Off);
    // Past a retry, and a round trip that brings in whatever was sent.
    QTest::qWait(int(kRetry.count()) * 2);
    QVERIFY(sendMarker(_vehicle, *_sim));
    QCOMPARE(_setupSigningCount(), 0);
}

void VehicleSigningControllerTest::primaryLinkSwitchCancelsAndFollows()
{
    QVERIFY(_connect(true));
    VehicleLinkManager *links = _vehicle->vehicleLinkManager();
    QCOMPARE(links->primaryLink(), _tcpLink);
    _sim->setAcceptsSetupSigning(false);
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QTRY_COMPARE(_controller()->signingStatus().state, SigningStatus::State::Enabling);

    links->setPrimaryLinkByName(QStringLiteral("Radio"));
    QCOMPARE(links->primaryLink(), _udpLink);
    QCOMPARE(_tcpLink->signingController()->state(), SigningStatus::State::Off);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<SigningFailure>().reason, SigningFailure::Reason::VehicleUnreachable);
    QCOMPARE(app()->messages.count(), 1);
    QCOMPARE(_controller()->followedController(), _udpLink->signingController());
    QCOMPARE(_controller()->signingStatus(), _udpLink->signingController()->status());
    QVERIFY(!_controller()->retryTimerActive());
}

// The key would cross a radio or network link in the clear.
void VehicleSigningControllerTest::insecureLinkIsRefused()
{
    // The vehicle itself arrives over TCP; only the TestLink is primary when enabling.
    QVERIFY(_connect());
    auto testLink = TestLink::create(QStringLiteral("Telemetry radio"));
    QVERIFY(LinkManager::instance()->addConnectedLink(testLink));
    mavlink_message_t heartbeat;
    mavlink_msg_heartbeat_pack_chan(_sim->systemId(), _sim->componentId(), testLink->mavlinkChannel(), &heartbeat,
                                    MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_STANDBY);
    testLink->receive(heartbeat);
    VehicleLinkManager *links = _vehicle->vehicleLinkManager();
    QTRY_VERIFY(links->containsLink(testLink.get()));
    links->setPrimaryLinkByName(QStringLiteral("Telemetry radio"));
    QCOMPARE(links->primaryLink(), testLink);
    testLink->written.clear();

    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<SigningFailure>().reason, SigningFailure::Reason::InitFailed);
    QCOMPARE(app()->messages,
             QStringList{QStringLiteral("Signing keys are only sent over a USB or local connection.")});
    QCOMPARE(testLink->signingController()->state(), SigningStatus::State::Off);
    // Past a retry, nothing went out on either link.
    QTest::qWait(int(kRetry.count()) * 2);
    for (const QByteArray &frame : std::as_const(testLink->written)) {
        QVERIFY(frame.size() >= 10);
        const uint32_t messageId = uint8_t(frame.at(7)) | (uint8_t(frame.at(8)) << 8) | (uint8_t(frame.at(9)) << 16);
        QVERIFY(messageId != MAVLINK_MSG_ID_SETUP_SIGNING);
    }
    QCOMPARE(_setupSigningCount(), 0);
    QVERIFY(!_controller()->retryTimerActive());
    testLink->disconnect();
}

// A UDP link whose only peer is on this computer carries the key as a local TCP link does.
void VehicleSigningControllerTest::udpLinkToThisComputerCarriesTheKey()
{
    QVERIFY(_connect(true));
    VehicleLinkManager *links = _vehicle->vehicleLinkManager();
    links->setPrimaryLinkByName(QStringLiteral("Radio"));
    QCOMPARE(links->primaryLink(), _udpLink);
    QTRY_COMPARE(_controller()->followedController(), _udpLink->signingController());
    QVERIFY(_controller()->canSendKey());

    _sim->setAcceptsSetupSigning(false);
    QSignalSpy failed(_controller(), &VehicleSigningController::signingFailed);
    _controller()->enable(_keyName);
    QTRY_VERIFY(_setupSigningCount() >= 1);
    QTRY_COMPARE(_controller()->signingStatus().state, SigningStatus::State::Enabling);
    QCOMPARE(failed.count(), 0);
    QVERIFY(signingMessages().isEmpty());
}

ZVR_VEHICLE_TEST_MAIN(VehicleSigningControllerTest)
#include "VehicleSigningControllerTest.moc"
