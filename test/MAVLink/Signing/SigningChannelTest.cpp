#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include "MAVLinkSigning.h"
#include "SigningChannel.h"
#include "SigningTestSupport.h"

using namespace SigningTestSupport;

// One channel's signing record: installing and removing keys, outgoing signatures and
// timestamps, and what the parser lets through while the record is installed.
class SigningChannelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shortKeyIsRefusedAndKeepsTheOldKey();
    void longKeyUsesItsFirst32Bytes();
    void callbackIsCheckedBeforeTheChannel();
    void emptyKeyRemovesSigning();
    void recordedTimestampPushesTheStart();
    void timestampsRiseWithinOneMillisecond();
    void refreshDoesNotGoBackwards();
    void inactiveRecordReportsNothing();
    void frameSignedAfterPackingGoesOutValid_data();
    void frameSignedAfterPackingGoesOutValid();
    void noSigningWhileOutgoingIsOff();
    void replayedFrameIsRefused();
    void staleNewStreamIsRefused();
    void unsignedFramesFollowTheCallback_data();
    void unsignedFramesFollowTheCallback();
    void statusTransitionsAreReportedOnce();
    void detectCooldown();

private:
    static constexpr uint8_t kTx = 6;
    static constexpr uint8_t kRx = 7;
    static constexpr uint64_t kMinute = 6000000;

    bool installReceiver(MAVLinkSigning::UnsignedAcceptancePolicy policy = MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection);

    SigningChannel *m_tx = nullptr;
    SigningChannel *m_rx = nullptr;
    QByteArray m_key;
};

void SigningChannelTest::init()
{
    resetChannel(kTx);
    resetChannel(kRx);
    m_tx = new SigningChannel;
    m_rx = new SigningChannel;
    m_key = keyBytes(11);
}

void SigningChannelTest::cleanup()
{
    m_tx->init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true);
    m_rx->init(mavlink_channel_t(kRx), {}, nullptr, 0, {}, true);
    delete m_tx;
    delete m_rx;
    resetChannel(kTx);
    resetChannel(kRx);
}

bool SigningChannelTest::installReceiver(MAVLinkSigning::UnsignedAcceptancePolicy policy)
{
    return m_rx->init(mavlink_channel_t(kRx), m_key, MAVLinkSigning::acceptUnsignedCallback(policy), 0, "rx", false);
}

void SigningChannelTest::shortKeyIsRefusedAndKeepsTheOldKey()
{
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    QTest::ignoreMessage(QtWarningMsg, "[ch 6 ] key too short: 16 bytes (need 32 )");
    QVERIFY(!m_tx->init(mavlink_channel_t(kTx), keyBytes(1).left(16),
                        &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "b", true));
    QVERIFY(m_tx->isActive());
    QCOMPARE(m_tx->keyName(), QStringLiteral("a"));
    mavlink_message_t msg = heartbeat(kTx);
    QVERIFY(m_tx->signOutgoing(msg));
    QVERIFY(MAVLinkSigning::verifySignature(m_key, msg));
}

void SigningChannelTest::longKeyUsesItsFirst32Bytes()
{
    const QByteArray longKey = m_key + QByteArray(8, 'x');
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), longKey, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    mavlink_message_t msg = heartbeat(kTx);
    QVERIFY(m_tx->signOutgoing(msg));
    QVERIFY(MAVLinkSigning::verifySignature(m_key, msg));
}

void SigningChannelTest::callbackIsCheckedBeforeTheChannel()
{
    QTest::ignoreMessage(QtWarningMsg, "[ch 200 ] callback must be specified when enabling");
    QVERIFY(!m_tx->init(mavlink_channel_t(200), m_key, nullptr, 0, "a", true));
    QTest::ignoreMessage(QtWarningMsg, "[ch 200 ] invalid channel (no MAVLink status)");
    QVERIFY(!m_tx->init(mavlink_channel_t(200), m_key, &MAVLinkSigning::handshakeAcceptUnsignedCallback, 0, "a", true));
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true));
}

void SigningChannelTest::emptyKeyRemovesSigning()
{
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    QVERIFY(mavlink_get_channel_status(kTx)->signing != nullptr);
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true));
    QVERIFY(!m_tx->isActive());
    QCOMPARE(mavlink_get_channel_status(kTx)->signing, nullptr);
    QCOMPARE(mavlink_get_channel_status(kTx)->signing_streams, nullptr);
    QVERIFY(m_tx->keyName().isEmpty());
    // The library no longer signs frames packed on the channel.
    QCOMPARE(heartbeat(kTx).incompat_flags & MAVLINK_IFLAG_SIGNED, 0);
}

void SigningChannelTest::recordedTimestampPushesTheStart()
{
    const uint64_t recorded = MAVLinkSigning::currentSigningTimestamp() + 10 * kMinute;
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                       recorded, "a", true));
    QCOMPARE(m_tx->currentTimestampAndName().first, recorded + kMinute);

    // A recorded value at the very top must not wrap round to an old timestamp.
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                       UINT64_MAX - 5, "a", true));
    QVERIFY(m_tx->currentTimestampAndName().first > recorded);
}

void SigningChannelTest::timestampsRiseWithinOneMillisecond()
{
    // Ahead of the clock, so both calls see the same stored value rather than the clock.
    // Packed before signing starts, so the library's own signing does not use timestamps up.
    mavlink_message_t first = heartbeat(kTx);
    mavlink_message_t second = heartbeat(kTx);
    const uint64_t recorded = MAVLinkSigning::currentSigningTimestamp() + 10 * kMinute;
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                       recorded, "a", true));
    QVERIFY(m_tx->signOutgoing(first));
    QVERIFY(m_tx->signOutgoing(second));
    uint64_t t1 = 0;
    uint64_t t2 = 0;
    for (int i = 5; i >= 0; --i) {
        t1 = (t1 << 8) | first.signature[1 + i];
        t2 = (t2 << 8) | second.signature[1 + i];
    }
    QCOMPARE(t1, recorded + kMinute);
    QCOMPARE(t2, t1 + 1);
}

void SigningChannelTest::refreshDoesNotGoBackwards()
{
    const uint64_t recorded = MAVLinkSigning::currentSigningTimestamp() + 10 * kMinute;
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                       recorded, "a", true));
    QVERIFY(!m_tx->refreshOutgoingTimestamp());
    QCOMPARE(m_tx->currentTimestampAndName().first, recorded + kMinute);

    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    // At worst equal to the clock; never below where it stood.
    const uint64_t before = m_tx->currentTimestampAndName().first;
    m_tx->refreshOutgoingTimestamp();
    QVERIFY(m_tx->currentTimestampAndName().first >= before);
}

void SigningChannelTest::inactiveRecordReportsNothing()
{
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true));
    const auto [timestamp, name] = m_tx->currentTimestampAndName();
    QCOMPARE(timestamp, uint64_t(0));
    QVERIFY(name.isEmpty());
    QVERIFY(!m_tx->refreshOutgoingTimestamp());
    mavlink_message_t msg = heartbeat(kTx);
    QVERIFY(!m_tx->signOutgoing(msg));
}

void SigningChannelTest::frameSignedAfterPackingGoesOutValid_data()
{
    QTest::addColumn<bool>("packedWhileSigning");
    QTest::newRow("packed unsigned, signed at send") << false;
    QTest::newRow("packed signed, re-signed at send") << true;
}

void SigningChannelTest::frameSignedAfterPackingGoesOutValid()
{
    QFETCH(bool, packedWhileSigning);
    QVERIFY(installReceiver());
    if (packedWhileSigning) {
        QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0,
                           "a", true));
    }
    // COMMAND_LONG is refused unsigned by the receiver: only a valid signature lets it in.
    mavlink_message_t msg;
    mavlink_msg_command_long_pack_chan(255, 190, kTx, &msg, 1, 1, MAV_CMD_COMPONENT_ARM_DISARM, 0, 1, 0, 0, 0, 0, 0, 0);
    QCOMPARE(bool(msg.incompat_flags & MAVLINK_IFLAG_SIGNED), packedWhileSigning);
    if (!packedWhileSigning) {
        QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0,
                           "a", true));
    }
    QVERIFY(m_tx->signOutgoing(msg));

    const QList<mavlink_message_t> received = parse(kRx, frameBytes(msg));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].msgid, uint32_t(MAVLINK_MSG_ID_COMMAND_LONG));
    QCOMPARE(int(mavlink_get_channel_status(kRx)->signing->last_status), int(MAVLINK_SIGNING_STATUS_OK));
}

void SigningChannelTest::noSigningWhileOutgoingIsOff()
{
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::handshakeAcceptUnsignedCallback, 0, "a",
                       false));
    mavlink_message_t msg = heartbeat(kTx);
    const mavlink_message_t before = msg;
    QVERIFY(!m_tx->signOutgoing(msg));
    QCOMPARE(frameBytes(msg), frameBytes(before));
    QVERIFY(m_tx->setSignOutgoing(true));
    QVERIFY(m_tx->signOutgoing(msg));
}

void SigningChannelTest::replayedFrameIsRefused()
{
    QVERIFY(installReceiver());
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    mavlink_message_t msg;
    mavlink_msg_command_long_pack_chan(255, 190, kTx, &msg, 1, 1, MAV_CMD_COMPONENT_ARM_DISARM, 0, 1, 0, 0, 0, 0, 0, 0);
    QVERIFY(m_tx->signOutgoing(msg));
    const QByteArray frame = frameBytes(msg);
    QCOMPARE(parse(kRx, frame).size(), 1);
    QCOMPARE(parse(kRx, frame).size(), 0);
    QCOMPARE(m_rx->lastSigningStatus(), int(MAVLINK_SIGNING_STATUS_REPLAY));

    mavlink_message_t next = msg;
    QVERIFY(m_tx->signOutgoing(next));
    QCOMPARE(parse(kRx, frameBytes(next)).size(), 1);
    QCOMPARE(m_rx->streamCount(), 1);
}

void SigningChannelTest::staleNewStreamIsRefused()
{
    QVERIFY(installReceiver());
    // A sender whose clock stands two minutes behind ours opens a new stream.
    mavlink_signing_t old{};
    old.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    old.link_id = 9;
    old.timestamp = MAVLinkSigning::currentSigningTimestamp() - 2 * kMinute;
    std::memcpy(old.secret_key, m_key.constData(), 32);
    mavlink_get_channel_status(kTx)->signing = &old;
    mavlink_message_t msg;
    mavlink_msg_command_long_pack_chan(255, 190, kTx, &msg, 1, 1, MAV_CMD_COMPONENT_ARM_DISARM, 0, 1, 0, 0, 0, 0, 0, 0);
    mavlink_get_channel_status(kTx)->signing = nullptr;
    QVERIFY(MAVLinkSigning::verifySignature(m_key, msg));

    QCOMPARE(parse(kRx, frameBytes(msg)).size(), 0);
    QCOMPARE(m_rx->lastSigningStatus(), int(MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP));
    QCOMPARE(m_rx->streamCount(), 0);
}

void SigningChannelTest::unsignedFramesFollowTheCallback_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<uint32_t>("messageId");
    QTest::addColumn<bool>("passes");

    const int secure = int(MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection);
    const int handshake = int(MAVLinkSigning::UnsignedAcceptancePolicy::Handshake);
    QTest::newRow("secure HEARTBEAT") << secure << uint32_t(MAVLINK_MSG_ID_HEARTBEAT) << false;
    QTest::newRow("secure RADIO_STATUS") << secure << uint32_t(MAVLINK_MSG_ID_RADIO_STATUS) << true;
    QTest::newRow("secure STATUSTEXT") << secure << uint32_t(MAVLINK_MSG_ID_STATUSTEXT) << false;
    QTest::newRow("secure COMMAND_LONG") << secure << uint32_t(MAVLINK_MSG_ID_COMMAND_LONG) << false;
    QTest::newRow("handshake HEARTBEAT") << handshake << uint32_t(MAVLINK_MSG_ID_HEARTBEAT) << true;
    QTest::newRow("handshake RADIO_STATUS") << handshake << uint32_t(MAVLINK_MSG_ID_RADIO_STATUS) << true;
    QTest::newRow("handshake STATUSTEXT") << handshake << uint32_t(MAVLINK_MSG_ID_STATUSTEXT) << true;
    QTest::newRow("handshake COMMAND_LONG") << handshake << uint32_t(MAVLINK_MSG_ID_COMMAND_LONG) << false;
}

void SigningChannelTest::unsignedFramesFollowTheCallback()
{
    QFETCH(int, policy);
    QFETCH(uint32_t, messageId);
    QFETCH(bool, passes);
    QVERIFY(installReceiver(MAVLinkSigning::UnsignedAcceptancePolicy(policy)));

    mavlink_message_t msg;
    switch (messageId) {
    case MAVLINK_MSG_ID_HEARTBEAT: msg = heartbeat(kTx); break;
    case MAVLINK_MSG_ID_STATUSTEXT: msg = statusText(kTx, MAV_SEVERITY_INFO, "hello"); break;
    case MAVLINK_MSG_ID_RADIO_STATUS: mavlink_msg_radio_status_pack_chan(1, 68, kTx, &msg, 1, 2, 3, 4, 5, 6, 7); break;
    default: mavlink_msg_command_long_pack_chan(1, 1, kTx, &msg, 1, 1, 400, 0, 1, 0, 0, 0, 0, 0, 0); break;
    }
    QCOMPARE(parse(kRx, frameBytes(msg)).size(), passes ? 1 : 0);

    // A frame signed with another key is held to the same rule.
    SigningChannel other;
    QVERIFY(other.init(mavlink_channel_t(kTx), keyBytes(99), &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                       0, "other", true));
    QVERIFY(other.signOutgoing(msg));
    QCOMPARE(parse(kRx, frameBytes(msg)).size(), passes ? 1 : 0);
    QVERIFY(other.init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true));
}

void SigningChannelTest::statusTransitionsAreReportedOnce()
{
    QVERIFY(installReceiver());
    QVERIFY(!m_rx->consumeStatusTransition(mavlink_channel_t(kRx)));
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), m_key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "a",
                       true));
    mavlink_message_t msg = heartbeat(kTx);
    QVERIFY(m_tx->signOutgoing(msg));
    QCOMPARE(parse(kRx, frameBytes(msg)).size(), 1);
    QVERIFY(m_rx->consumeStatusTransition(mavlink_channel_t(kRx)));
    QVERIFY(!m_rx->consumeStatusTransition(mavlink_channel_t(kRx)));
    // Removing signing reports one transition back to nothing.
    QVERIFY(m_rx->init(mavlink_channel_t(kRx), {}, nullptr, 0, {}, true));
    QVERIFY(m_rx->consumeStatusTransition(mavlink_channel_t(kRx)));
    QVERIFY(!m_rx->consumeStatusTransition(mavlink_channel_t(kRx)));
}

void SigningChannelTest::detectCooldown()
{
    QVERIFY(!m_rx->detectSnapshot().cooldownActive);
    m_rx->armDetectCooldown(std::chrono::milliseconds(2000));
    QVERIFY(m_rx->detectSnapshot().cooldownActive);
    m_rx->clearDetectCooldown();
    QVERIFY(!m_rx->detectSnapshot().cooldownActive);
    m_rx->setEnablePending(true);
    QVERIFY(m_rx->detectSnapshot().enablePending);
}

QTEST_GUILESS_MAIN(SigningChannelTest)
#include "SigningChannelTest.moc"
