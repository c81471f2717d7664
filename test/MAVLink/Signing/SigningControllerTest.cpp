#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "MAVLinkSigning.h"
#include "MAVLinkSigningKeys.h"
#include "SigningController.h"
#include "SigningSecretStore.h"
#include "SigningTestSupport.h"

using namespace SigningTestSupport;

namespace {

constexpr uint8_t kGcsChannel = 8;
constexpr uint8_t kVehicleChannel = 9;
constexpr uint8_t kVehicleSystem = 1;
constexpr uint8_t kAutopilot = 1;
constexpr uint8_t kCamera = 100;

MAVLinkSigning::SigningKey toKey(const QByteArray &bytes)
{
    MAVLinkSigning::SigningKey key{};
    std::memcpy(key.data(), bytes.constData(), key.size());
    return key;
}

// A vehicle on the far side of a loopback UDP link: applies SETUP_SIGNING to its own
// channel and answers with heartbeats that the test lets through or loses.
class ScriptedVehicle : public QObject
{
public:
    ScriptedVehicle()
    {
        m_socket.bind(QHostAddress::LocalHost, 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this]() { _receive(); });
    }
    ~ScriptedVehicle() override
    {
        mavlink_get_channel_status(kVehicleChannel)->signing = nullptr;
        mavlink_get_channel_status(kVehicleChannel)->signing_streams = nullptr;
        MAVLinkSigning::secureZero(m_signing.secret_key, sizeof(m_signing.secret_key));
    }

    quint16 port() const { return m_socket.localPort(); }
    bool signing() const { return mavlink_get_channel_status(kVehicleChannel)->signing != nullptr; }
    int setupSigningReceived = 0;

    // Frames the vehicle sends now, as the ground station receives them.
    QByteArray heartbeatFrom(uint8_t compid)
    {
        return frameBytes(heartbeat(kVehicleChannel, kVehicleSystem, compid));
    }

private:
    void _receive()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            for (const mavlink_message_t &msg : parse(kVehicleChannel, datagram.data())) {
                if (msg.msgid != MAVLINK_MSG_ID_SETUP_SIGNING) {
                    continue;
                }
                ++setupSigningReceived;
                mavlink_setup_signing_t setup{};
                mavlink_msg_setup_signing_decode(&msg, &setup);
                mavlink_status_t *status = mavlink_get_channel_status(kVehicleChannel);
                const bool zeroKey = QByteArray(reinterpret_cast<const char *>(setup.secret_key), 32) == QByteArray(32, '\0');
                if (zeroKey && setup.initial_timestamp == 0) {
                    status->signing = nullptr;
                    status->signing_streams = nullptr;
                } else {
                    m_signing = {};
                    m_streams = {};
                    std::memcpy(m_signing.secret_key, setup.secret_key, 32);
                    m_signing.timestamp = setup.initial_timestamp;
                    m_signing.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
                    m_signing.link_id = 0;
                    // Like a vehicle on a trusted link: a new SETUP_SIGNING is taken unsigned.
                    m_signing.accept_unsigned_callback = [](const mavlink_status_t *, uint32_t id) {
                        return id == MAVLINK_MSG_ID_SETUP_SIGNING;
                    };
                    status->signing = &m_signing;
                    status->signing_streams = &m_streams;
                }
                MAVLinkSigning::secureZero(setup.secret_key, sizeof(setup.secret_key));
            }
        }
    }

    QUdpSocket m_socket;
    mavlink_signing_t m_signing{};
    mavlink_signing_streams_t m_streams{};
};

} // namespace

// The per-link signing controller against a scripted vehicle: handshakes, confirmations
// from the right sender only, rejection, lost confirmations and auto-detection.
class SigningControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enableAndDisableWithVehicle();
    void lostEnableConfirmationTimesOut();
    void lostDisableConfirmationKeepsSigning();
    void confirmationOnlyFromTheTarget_data();
    void confirmationOnlyFromTheTarget();
    void rejectionByStatusText_data();
    void rejectionByStatusText();
    void secondOperationIsRefusedWhilePending();
    void disableNeedsSigning();
    void cancelPending();
    void lateTimeoutDoesNothing();
    void enableReplacesKeyAndDoesNotRestoreIt();
    void clearSigningDuringEnableWaitsForTimeout();
    void statusTextFollowsTheParser();
    void keyAutoDetection();
    void noDetectionAfterConfirmedDisable();
    void outcomeHandlersAreDroppedTogether();
    void badSignatureAlert();
    void unsignedFramesWhileEnablingAreNoBadKey();

private:
    // Sends SETUP_SIGNING to the vehicle as the vehicle-side controller would.
    void sendSetupSigning(QByteArrayView key);
    QList<mavlink_message_t> deliver(const QByteArray &frame);
    // Leaves the controller waiting for the vehicle: an enable, or a disable of signing on.
    void beginPending(bool enable);

    std::unique_ptr<SigningController> m_controller;
    std::unique_ptr<ScriptedVehicle> m_vehicle;
    QUdpSocket m_gcsSocket;
    QByteArray m_key;
    MemorySigningSecretStore *m_secrets = nullptr;
};

void SigningControllerTest::initTestCase()
{
    qRegisterMetaType<SigningFailure>();
    auto secrets = std::make_unique<MemorySigningSecretStore>();
    m_secrets = secrets.get();
    SigningSecretStore::setApplicationStore(std::move(secrets));
    QVERIFY(m_gcsSocket.bind(QHostAddress::LocalHost, 0));
}

void SigningControllerTest::init()
{
    resetChannel(kGcsChannel);
    resetChannel(kVehicleChannel);
    m_key = keyBytes(21);
    m_vehicle = std::make_unique<ScriptedVehicle>();
    m_controller = std::make_unique<SigningController>(mavlink_channel_t(kGcsChannel));
    m_controller->clearSigning();
}

void SigningControllerTest::cleanup()
{
    m_controller.reset();
    m_vehicle.reset();
    MAVLinkSigningKeys::instance()->removeAllKeys();
    resetChannel(kGcsChannel);
    resetChannel(kVehicleChannel);
}

void SigningControllerTest::sendSetupSigning(QByteArrayView key)
{
    mavlink_message_t msg;
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kGcsChannel), 255, 190, {kVehicleSystem, kAutopilot},
                                               key, msg));
    m_controller->channel().signOutgoing(msg);
    const int before = m_vehicle->setupSigningReceived;
    QVERIFY(m_gcsSocket.writeDatagram(frameBytes(msg), QHostAddress::LocalHost, m_vehicle->port()) > 0);
    QTRY_COMPARE(m_vehicle->setupSigningReceived, before + 1);
}

void SigningControllerTest::beginPending(bool enable)
{
    if (enable) {
        QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    } else {
        QVERIFY(m_controller->initSigningImmediate(m_key, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection,
                                                   "fleet"));
        QVERIFY(!m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    }
}

QList<mavlink_message_t> SigningControllerTest::deliver(const QByteArray &frame)
{
    const QList<mavlink_message_t> accepted = parse(kGcsChannel, frame);
    for (const mavlink_message_t &msg : accepted) {
        m_controller->processFrame(true, msg);
    }
    return accepted;
}

void SigningControllerTest::enableAndDisableWithVehicle()
{
    QSignalSpy confirmed(m_controller.get(), &SigningController::signingConfirmed);
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);

    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    QCOMPARE(m_controller->state(), SigningStatus::State::Enabling);
    QVERIFY(!m_controller->isEnabled());
    QCOMPARE(m_controller->statusText(), QStringLiteral("Configuring…"));
    sendSetupSigning(m_key);
    QVERIFY(m_vehicle->signing());

    QCOMPARE(deliver(m_vehicle->heartbeatFrom(kAutopilot)).size(), 1);
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed[0][0].toString(), QStringLiteral("fleet"));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
    QCOMPARE(m_controller->status().keyName, QStringLiteral("fleet"));

    // Outgoing traffic is signed now, and unsigned traffic other than RADIO_STATUS refused.
    mavlink_message_t command;
    mavlink_msg_command_long_pack_chan(255, 190, kGcsChannel, &command, 1, 1, 400, 0, 1, 0, 0, 0, 0, 0, 0);
    QVERIFY(m_controller->channel().signOutgoing(command));
    QVERIFY(MAVLinkSigning::verifySignature(m_key, command));
    mavlink_get_channel_status(kVehicleChannel)->signing->flags = 0;
    QCOMPARE(deliver(m_vehicle->heartbeatFrom(kAutopilot)).size(), 0);
    mavlink_get_channel_status(kVehicleChannel)->signing->flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;

    QVERIFY(!m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::Disabling);
    QVERIFY(m_controller->isEnabled());
    sendSetupSigning({});
    QVERIFY(!m_vehicle->signing());
    QCOMPARE(deliver(m_vehicle->heartbeatFrom(kAutopilot)).size(), 1);
    QCOMPARE(confirmed.size(), 2);
    QVERIFY(confirmed[1][0].toString().isEmpty());
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
    QCOMPARE(mavlink_get_channel_status(kGcsChannel)->signing, nullptr);
    QCOMPARE(failed.size(), 0);
}

void SigningControllerTest::lostEnableConfirmationTimesOut()
{
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    sendSetupSigning(m_key);
    // The vehicle's signed heartbeat never arrives; the timeout fires.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed: Timeout"));
    QVERIFY(QMetaObject::invokeMethod(m_controller.get(), "_onTimeout"));
    QCOMPARE(failed.size(), 1);
    const auto failure = failed[0][0].value<SigningFailure>();
    QCOMPARE(failure.reason, SigningFailure::Reason::Timeout);
    QCOMPARE(failure.detail, QStringLiteral("Signing setup not confirmed by vehicle (timeout)"));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);

    // A retry that gets through succeeds: the vehicle signs with the same key.
    QSignalSpy confirmed(m_controller.get(), &SigningController::signingConfirmed);
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    sendSetupSigning(m_key);
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
}

void SigningControllerTest::lostDisableConfirmationKeepsSigning()
{
    QVERIFY(m_controller->initSigningImmediate(m_key, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection, "fleet"));
    sendSetupSigning(m_key); // the vehicle signs with the key as well
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);
    QSignalSpy confirmed(m_controller.get(), &SigningController::signingConfirmed);

    QVERIFY(!m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    sendSetupSigning({});
    // The vehicle's unsigned heartbeat is lost.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed: VehicleUnreachable"));
    QVERIFY(QMetaObject::invokeMethod(m_controller.get(), "_onTimeout"));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].value<SigningFailure>().detail,
             QStringLiteral("Signing disable not confirmed — vehicle is unreachable or still requires signed messages. "
                            "Local signing remains enabled."));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
    mavlink_message_t msg = heartbeat(kGcsChannel, 255, 190);
    QVERIFY(m_controller->channel().signOutgoing(msg));
    // Unsigned heartbeats are refused again once the handshake is over.
    QCOMPARE(deliver(m_vehicle->heartbeatFrom(kAutopilot)).size(), 0);

    // The resent disable gets its confirmation through.
    QVERIFY(!m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    sendSetupSigning({});
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
}

void SigningControllerTest::confirmationOnlyFromTheTarget_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("sysid");
    QTest::addColumn<int>("compid");
    QTest::addColumn<bool>("signWithPendingKey");
    QTest::addColumn<bool>("signWithOtherKey");
    QTest::addColumn<bool>("confirms");

    QTest::newRow("enable: target, signed") << true << 1 << 1 << true << false << true;
    QTest::newRow("enable: target, unsigned") << true << 1 << 1 << false << false << false;
    QTest::newRow("enable: target, other key") << true << 1 << 1 << false << true << false;
    QTest::newRow("enable: other system, signed") << true << 2 << 1 << true << false << false;
    QTest::newRow("enable: other component, signed") << true << 1 << int(kCamera) << true << false << false;
    QTest::newRow("disable: target, unsigned") << false << 1 << 1 << false << false << true;
    QTest::newRow("disable: target, signed") << false << 1 << 1 << true << false << false;
    QTest::newRow("disable: other component, unsigned") << false << 1 << int(kCamera) << false << false << false;
    QTest::newRow("disable: other system, unsigned") << false << 2 << 1 << false << false << false;
}

void SigningControllerTest::confirmationOnlyFromTheTarget()
{
    QFETCH(bool, enable);
    QFETCH(int, sysid);
    QFETCH(int, compid);
    QFETCH(bool, signWithPendingKey);
    QFETCH(bool, signWithOtherKey);
    QFETCH(bool, confirms);

    beginPending(enable);
    if (QTest::currentTestFailed()) {
        return;
    }
    QSignalSpy confirmed(m_controller.get(), &SigningController::signingConfirmed);

    mavlink_message_t msg = heartbeat(kVehicleChannel, uint8_t(sysid), uint8_t(compid));
    if (signWithPendingKey || signWithOtherKey) {
        SigningChannel sender;
        QVERIFY(sender.init(mavlink_channel_t(kVehicleChannel), signWithOtherKey ? keyBytes(77) : m_key,
                            &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "v", true));
        QVERIFY(sender.signOutgoing(msg));
        QVERIFY(sender.init(mavlink_channel_t(kVehicleChannel), {}, nullptr, 0, {}, true));
    }
    if (signWithOtherKey) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pending-enable HEARTBEAT signature did not verify"));
    }
    QCOMPARE(deliver(frameBytes(msg)).size(), 1);
    QCOMPARE(confirmed.size(), confirms ? 1 : 0);
    const SigningStatus::State pendingState = enable ? SigningStatus::State::Enabling : SigningStatus::State::Disabling;
    const SigningStatus::State doneState = enable ? SigningStatus::State::On : SigningStatus::State::Off;
    QCOMPARE(m_controller->state(), confirms ? doneState : pendingState);
}

void SigningControllerTest::rejectionByStatusText_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("detail");

    const QString disableDetail = QStringLiteral("Signing disable not confirmed — vehicle is unreachable or still "
                                                 "requires signed messages. Local signing remains enabled.");
    QTest::newRow("error with word") << true << 3 << "SIGNING key refused" << true
                                     << "Vehicle rejected signing change: SIGNING key refused";
    QTest::newRow("critical with word") << true << 2 << "bad signing setup" << true
                                        << "Vehicle rejected signing change: bad signing setup";
    QTest::newRow("warning with word") << true << 4 << "signing something" << false << "";
    QTest::newRow("error without word") << true << 2 << "compass bad" << false << "";
    QTest::newRow("disable rejected") << false << 3 << "Signing: disarm first" << true << disableDetail;
}

void SigningControllerTest::rejectionByStatusText()
{
    QFETCH(bool, enable);
    QFETCH(int, severity);
    QFETCH(QString, text);
    QFETCH(bool, fails);
    QFETCH(QString, detail);

    beginPending(enable);
    if (QTest::currentTestFailed()) {
        return;
    }
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);
    if (fails) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed:"));
    }
    const QByteArray latin1 = text.toLatin1();
    QCOMPARE(deliver(frameBytes(statusText(kVehicleChannel, uint8_t(severity), latin1.constData()))).size(), 1);
    QCOMPARE(failed.size(), fails ? 1 : 0);
    if (fails) {
        const auto failure = failed[0][0].value<SigningFailure>();
        QCOMPARE(failure.detail, detail);
        QCOMPARE(failure.reason,
                 enable ? SigningFailure::Reason::InitFailed : SigningFailure::Reason::VehicleUnreachable);
        QCOMPARE(m_controller->state(), enable ? SigningStatus::State::Off : SigningStatus::State::On);
    }
}

void SigningControllerTest::secondOperationIsRefusedWhilePending()
{
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    QTest::ignoreMessage(QtWarningMsg, "[ch 8 ] enable rejected: operation already pending");
    auto failure = m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "other", toKey(keyBytes(3)));
    QVERIFY(failure);
    QCOMPARE(failure->reason, SigningFailure::Reason::VehicleUnreachable);
    QCOMPARE(failure->detail, QStringLiteral("Signing operation already pending"));
    QTest::ignoreMessage(QtWarningMsg, "[ch 8 ] disable rejected: operation already pending");
    QVERIFY(m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::Enabling);
}

void SigningControllerTest::disableNeedsSigning()
{
    QSignalSpy stateChanged(m_controller.get(), &SigningController::stateChanged);
    QTest::ignoreMessage(QtWarningMsg, "[ch 8 ] disable rejected: channel not signing");
    const auto failure = m_controller->tryBeginDisable(kVehicleSystem, kAutopilot);
    QVERIFY(failure);
    QCOMPARE(failure->detail, QStringLiteral("Channel not signing — cannot disable"));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
    QCOMPARE(stateChanged.size(), 0);
}

void SigningControllerTest::cancelPending()
{
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);
    m_controller->cancelPending({});
    QCOMPARE(failed.size(), 0);

    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed: VehicleUnreachable"));
    m_controller->cancelPending({});
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].value<SigningFailure>().detail,
             QStringLiteral("Signing operation cancelled — primary link changed before vehicle confirmation"));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
    QVERIFY(!m_controller->channel().detectSnapshot().enablePending);
}

void SigningControllerTest::lateTimeoutDoesNothing()
{
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    sendSetupSigning(m_key);
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
    QSignalSpy failed(m_controller.get(), &SigningController::signingFailed);
    QVERIFY(QMetaObject::invokeMethod(m_controller.get(), "_onTimeout"));
    QCOMPARE(failed.size(), 0);
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
}

void SigningControllerTest::enableReplacesKeyAndDoesNotRestoreIt()
{
    const QByteArray keyA = keyBytes(40);
    QVERIFY(m_controller->initSigningImmediate(keyA, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection, "A"));
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "B", toKey(m_key)));
    QCOMPARE(m_controller->channel().keyName(), QStringLiteral("B"));
    mavlink_message_t msg = heartbeat(kGcsChannel, 255, 190);
    QVERIFY(!m_controller->channel().signOutgoing(msg));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed: Timeout"));
    QVERIFY(QMetaObject::invokeMethod(m_controller.get(), "_onTimeout"));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
    QVERIFY(m_controller->channel().keyName().isEmpty());
}

void SigningControllerTest::clearSigningDuringEnableWaitsForTimeout()
{
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    QVERIFY(m_controller->clearSigning());
    QCOMPARE(m_controller->state(), SigningStatus::State::Enabling);
    QVERIFY(!m_controller->channel().isActive());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed: Timeout"));
    QVERIFY(QMetaObject::invokeMethod(m_controller.get(), "_onTimeout"));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);
}

void SigningControllerTest::statusTextFollowsTheParser()
{
    QCOMPARE(m_controller->statusText(), QStringLiteral("Off"));
    QVERIFY(m_controller->initSigningImmediate(m_key, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection,
                                               "fleet"));
    QCOMPARE(m_controller->statusText(), QStringLiteral("On"));
    sendSetupSigning(m_key);

    QSignalSpy stateChanged(m_controller.get(), &SigningController::stateChanged);
    const QByteArray frame = m_vehicle->heartbeatFrom(kAutopilot);
    QCOMPARE(deliver(frame).size(), 1);
    QCOMPARE(m_controller->statusText(), QStringLiteral("OK"));
    QCOMPARE(m_controller->status().streamCount, 1);
    QCOMPARE(stateChanged.size(), 1);

    // A replay never reaches processFrame through the parser; the refused frame does.
    QCOMPARE(parse(kGcsChannel, frame).size(), 0);
    QTest::ignoreMessage(QtWarningMsg, "Channel 8 signing failure: replay detected (repeated/old timestamp)");
    mavlink_message_t refused{};
    m_controller->processFrame(false, refused);
    QCOMPARE(m_controller->statusText(), QStringLiteral("Replay Detected"));
    QCOMPARE(stateChanged.size(), 2);
}

void SigningControllerTest::keyAutoDetection()
{
    MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance();
    QVERIFY(keys);
    QVERIFY(keys->addRawKey("first", QString::fromLatin1(keyBytes(1).toHex())));
    QVERIFY(keys->addRawKey("second", QString::fromLatin1(keyBytes(2).toHex())));
    QVERIFY(keys->addRawKey("third", QString::fromLatin1(m_key.toHex())));
    sendSetupSigning(m_key); // the vehicle signs with the third key

    QSignalSpy detected(m_controller.get(), &SigningController::keyAutoDetected);
    const QList<mavlink_message_t> frames = parse(kGcsChannel, m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(frames.size(), 1);
    QVERIFY(m_controller->processFrame(true, frames[0]));
    QCOMPARE(detected.size(), 1);
    QCOMPARE(detected[0][0].toString(), QStringLiteral("third"));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
    // The channel is signing now: later frames detect nothing.
    QVERIFY(!m_controller->processFrame(true, frames[0]));

    // A key the store does not hold arms the cooldown; the next frame is not even tried.
    m_controller->clearSigning();
    SigningChannel stranger;
    QVERIFY(stranger.init(mavlink_channel_t(kVehicleChannel), keyBytes(90),
                          &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "x", true));
    mavlink_message_t unknown = heartbeat(kVehicleChannel);
    QVERIFY(stranger.signOutgoing(unknown));
    QVERIFY(stranger.init(mavlink_channel_t(kVehicleChannel), {}, nullptr, 0, {}, true));
    QVERIFY(!m_controller->processFrame(true, unknown));
    QVERIFY(m_controller->channel().detectSnapshot().cooldownActive);
    // Unsigned frames never arm the cooldown.
    m_controller->channel().clearDetectCooldown();
    QVERIFY(!m_controller->processFrame(true, heartbeat(kVehicleChannel)));
    QVERIFY(!m_controller->channel().detectSnapshot().cooldownActive);
}

void SigningControllerTest::noDetectionAfterConfirmedDisable()
{
    MAVLinkSigningKeys *keys = MAVLinkSigningKeys::instance();
    QVERIFY(keys->addRawKey("fleet", QString::fromLatin1(m_key.toHex())));
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    sendSetupSigning(m_key);
    const QByteArray inFlight = m_vehicle->heartbeatFrom(kCamera); // signed, sent before the vehicle switched off
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);

    QVERIFY(!m_controller->tryBeginDisable(kVehicleSystem, kAutopilot));
    sendSetupSigning({});
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);

    // The late signed frame must not switch signing back on behind the user's back.
    const QList<mavlink_message_t> late = parse(kGcsChannel, inFlight);
    QCOMPARE(late.size(), 1);
    QVERIFY(!m_controller->processFrame(true, late[0]));
    QCOMPARE(m_controller->state(), SigningStatus::State::Off);

    // A new controller (the link reconnected) detects the key again.
    m_controller = std::make_unique<SigningController>(mavlink_channel_t(kGcsChannel));
    m_controller->clearSigning();
    QVERIFY(m_controller->processFrame(true, late[0]));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
}

void SigningControllerTest::outcomeHandlersAreDroppedTogether()
{
    int confirmedCalls = 0;
    int failedCalls = 0;
    m_controller->onNextOutcome(this, [&](const QString &) { ++confirmedCalls; },
                                [&](const SigningFailure &) { ++failedCalls; });
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("signing operation failed"));
    m_controller->cancelPending({});
    QCOMPARE(failedCalls, 1);

    // The next handshake's confirmation belongs to whoever started it, not to the old handler.
    QVERIFY(!m_controller->tryBeginEnable(kVehicleSystem, kAutopilot, "fleet", toKey(m_key)));
    sendSetupSigning(m_key);
    deliver(m_vehicle->heartbeatFrom(kAutopilot));
    QCOMPARE(m_controller->state(), SigningStatus::State::On);
    QCOMPARE(confirmedCalls, 0);
    QCOMPARE(failedCalls, 1);
}

void SigningControllerTest::badSignatureAlert()
{
    QVERIFY(m_controller->initSigningImmediate(m_key, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection,
                                               "fleet"));
    QSignalSpy alerts(m_controller.get(), &SigningController::alertRaised);
    mavlink_message_t refused{};
    for (int i = 0; i < 5; ++i) {
        m_controller->processFrame(false, refused);
    }
    QCOMPARE(alerts.size(), 1);
    QVERIFY(alerts[0][0].toString().startsWith("MAVLink signing: 3 consecutive bad signatures on this link"));
    // A good frame re-arms the alert.
    m_controller->processFrame(true, heartbeat(kVehicleChannel));
    for (int i = 0; i < 3; ++i) {
        m_controller->processFrame(false, refused);
    }
    QCOMPARE(alerts.size(), 2);
}

void SigningControllerTest::unsignedFramesWhileEnablingAreNoBadKey()
{
    QSignalSpy alerts(m_controller.get(), &SigningController::alertRaised);
    beginPending(true);

    // Telemetry the vehicle sent before it took the key: unsigned, refused by our channel.
    mavlink_sys_status_t sysStatus{};
    mavlink_message_t sent;
    mavlink_msg_sys_status_encode_chan(kVehicleSystem, kAutopilot, kVehicleChannel, &sent, &sysStatus);
    const QByteArray bytes = frameBytes(sent);
    const auto refuse = [this](const QByteArray &frame) {
        int refused = 0;
        mavlink_message_t msg;
        for (const char c : frame) {
            if (mavlink_frame_char(kGcsChannel, uint8_t(c), &msg, nullptr) == MAVLINK_FRAMING_BAD_SIGNATURE) {
                m_controller->processFrame(false, msg);
                ++refused;
            }
        }
        return refused;
    };
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(refuse(bytes), 1);
    }
    QCOMPARE(alerts.size(), 0);

    // Frames signed with another key still raise the alert while enabling.
    mavlink_signing_t wrong{};
    mavlink_signing_streams_t streams{};
    std::memset(wrong.secret_key, 0x5a, sizeof(wrong.secret_key));
    wrong.timestamp = m_controller->channel().currentTimestampAndName().first + 100;
    wrong.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    mavlink_get_channel_status(kVehicleChannel)->signing = &wrong;
    mavlink_get_channel_status(kVehicleChannel)->signing_streams = &streams;
    for (int i = 0; i < 3; ++i) {
        mavlink_msg_sys_status_encode_chan(kVehicleSystem, kAutopilot, kVehicleChannel, &sent, &sysStatus);
        QCOMPARE(refuse(frameBytes(sent)), 1);
    }
    mavlink_get_channel_status(kVehicleChannel)->signing = nullptr;
    mavlink_get_channel_status(kVehicleChannel)->signing_streams = nullptr;
    QCOMPARE(alerts.size(), 1);
    QVERIFY(alerts[0][0].toString().contains("while enabling"));
}

QTEST_GUILESS_MAIN(SigningControllerTest)
#include "SigningControllerTest.moc"
