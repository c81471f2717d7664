#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <cstring>

#include "MAVLinkSigning.h"
#include "SigningChannel.h"
#include "SigningTestSupport.h"

using namespace SigningTestSupport;

// SETUP_SIGNING, unsigned copies, the signature test, the accept-unsigned rules and the
// failure log.
class SigningPrimitivesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setupSigningKeyForms_data();
    void setupSigningKeyForms();
    void setupSigningTakesTheChannelTimestampWhenAhead();
    void setupSigningIsSignedOnASigningChannel();
    void setupSigningNeedsAChannel();
    void unsignedCopyOfSignedFrame();
    void unsignedCopyTrimsTrailingZeros();
    void unsignedCopyOfMavlink1IsUnchanged();
    void unsignedCopyNeverCarriesAKey();
    void signatureCoversEveryPart_data();
    void signatureCoversEveryPart();
    void acceptUnsignedRules_data();
    void acceptUnsignedRules();
    void failureLogNamesTheReason_data();
    void failureLogNamesTheReason();
    void failureLogQuietWithoutFailure();

private:
    static constexpr uint8_t kTx = 4;
    static constexpr uint8_t kRx = 5;
    SigningChannel *m_tx = nullptr;
};

void SigningPrimitivesTest::init()
{
    resetChannel(kTx);
    resetChannel(kRx);
    m_tx = new SigningChannel;
}

void SigningPrimitivesTest::cleanup()
{
    m_tx->init(mavlink_channel_t(kTx), {}, nullptr, 0, {}, true);
    delete m_tx;
    resetChannel(kTx);
    resetChannel(kRx);
}

void SigningPrimitivesTest::setupSigningKeyForms_data()
{
    QTest::addColumn<int>("keySize");
    QTest::addColumn<bool>("carriesKey");

    QTest::newRow("40 bytes: first 32 used") << 40 << true;
    QTest::newRow("32 bytes") << 32 << true;
    QTest::newRow("31 bytes: disable form") << 31 << false;
    QTest::newRow("empty: disable form") << 0 << false;
}

void SigningPrimitivesTest::setupSigningKeyForms()
{
    QFETCH(int, keySize);
    QFETCH(bool, carriesKey);

    QByteArray key(keySize, Qt::Uninitialized);
    for (int i = 0; i < keySize; ++i) {
        key[i] = char(0x40 + i);
    }
    mavlink_message_t msg{};
    const uint64_t before = MAVLinkSigning::currentSigningTimestamp();
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kTx), 255, 190, mavlink_system_t{1, 1}, key, msg));

    QCOMPARE(msg.msgid, uint32_t(MAVLINK_MSG_ID_SETUP_SIGNING));
    QCOMPARE(msg.sysid, uint8_t(255));
    QCOMPARE(msg.compid, uint8_t(190));
    mavlink_setup_signing_t decoded{};
    mavlink_msg_setup_signing_decode(&msg, &decoded);
    QCOMPARE(decoded.target_system, uint8_t(1));
    QCOMPARE(decoded.target_component, uint8_t(1));
    if (carriesKey) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(decoded.secret_key), 32), key.left(32));
        QVERIFY(decoded.initial_timestamp >= before);
    } else {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(decoded.secret_key), 32), QByteArray(32, '\0'));
        QCOMPARE(decoded.initial_timestamp, uint64_t(0));
        QCOMPARE(msg.len, uint8_t(10)); // timestamp and targets; the zero key is trimmed
    }
}

void SigningPrimitivesTest::setupSigningTakesTheChannelTimestampWhenAhead()
{
    const uint64_t ahead = MAVLinkSigning::currentSigningTimestamp() + 100000000; // ~17 minutes
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), keyBytes(1), &MAVLinkSigning::handshakeAcceptUnsignedCallback, ahead,
                       "k", false));
    mavlink_message_t msg{};
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kTx), 255, 190, {1, 1}, keyBytes(9), msg));
    mavlink_setup_signing_t decoded{};
    mavlink_msg_setup_signing_decode(&msg, &decoded);
    QCOMPARE(decoded.initial_timestamp, m_tx->currentTimestampAndName().first);
    QCOMPARE(decoded.initial_timestamp, ahead + 6000000);
}

void SigningPrimitivesTest::setupSigningIsSignedOnASigningChannel()
{
    const QByteArray key = keyBytes(3);
    const uint64_t ahead = MAVLinkSigning::currentSigningTimestamp() + 100000000;
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, ahead, "k",
                       true));
    const uint64_t before = m_tx->currentTimestampAndName().first;
    mavlink_message_t msg{};
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kTx), 255, 190, {1, 1}, key, msg));
    QVERIFY(msg.incompat_flags & MAVLINK_IFLAG_SIGNED);
    QVERIFY(MAVLinkSigning::verifySignature(key, msg));
    QCOMPARE(m_tx->currentTimestampAndName().first, before + 1);
}

void SigningPrimitivesTest::setupSigningNeedsAChannel()
{
    mavlink_message_t msg{};
    msg.seq = 77;
    QVERIFY(!MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(200), 255, 190, {1, 1}, keyBytes(1), msg));
    QCOMPARE(msg.seq, uint8_t(77));
}

void SigningPrimitivesTest::unsignedCopyOfSignedFrame()
{
    const QByteArray key = keyBytes(5);
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "k",
                       true));
    mavlink_message_t msg = heartbeat(kTx); // mavlink_version 3 ends the payload: nothing to trim
    QVERIFY(m_tx->signOutgoing(msg));
    const QByteArray signedFrame = frameBytes(msg);

    const QByteArray copy = MAVLinkSigning::serializeUnsignedCopy(msg);
    QCOMPARE(copy.size(), signedFrame.size() - MAVLINK_SIGNATURE_BLOCK_LEN);
    QCOMPARE(uint8_t(copy[2]) & MAVLINK_IFLAG_SIGNED, 0);
    const QList<mavlink_message_t> parsed = parse(kRx, copy);
    QCOMPARE(parsed.size(), 1);
    QCOMPARE(std::memcmp(_MAV_PAYLOAD(&parsed[0]), _MAV_PAYLOAD(&msg), msg.len), 0);
}

void SigningPrimitivesTest::unsignedCopyTrimsTrailingZeros()
{
    mavlink_message_t msg{};
    mavlink_msg_statustext_pack_chan(1, 1, kTx, &msg, MAV_SEVERITY_INFO, "abc", 0, 0);
    QCOMPARE(msg.len, uint8_t(4)); // severity and text
    // As a sender that does not trim would frame it.
    msg.len = MAVLINK_MSG_ID_STATUSTEXT_LEN;

    const QByteArray copy = MAVLinkSigning::serializeUnsignedCopy(msg);
    QCOMPARE(uint8_t(copy[1]), uint8_t(4));
    QCOMPARE(copy.size(), 12 + 4);
    QCOMPARE(parse(kRx, copy).size(), 1);
}

void SigningPrimitivesTest::unsignedCopyOfMavlink1IsUnchanged()
{
    mavlink_get_channel_status(kTx)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    const mavlink_message_t msg = heartbeat(kTx);
    QCOMPARE(msg.magic, uint8_t(MAVLINK_STX_MAVLINK1));
    QCOMPARE(MAVLinkSigning::serializeUnsignedCopy(msg), frameBytes(msg));
}

void SigningPrimitivesTest::unsignedCopyNeverCarriesAKey()
{
    mavlink_message_t msg{};
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kTx), 255, 190, {1, 1}, keyBytes(1), msg));
    QVERIFY(MAVLinkSigning::carriesSigningKey(msg.msgid));
    QVERIFY(MAVLinkSigning::serializeUnsignedCopy(msg).isEmpty());
}

void SigningPrimitivesTest::signatureCoversEveryPart_data()
{
    QTest::addColumn<int>("part");  // 0 nothing, 1 payload, 2 checksum, 3 link id, 4 timestamp, 5 key, 6 signature
    QTest::newRow("untouched") << 0;
    QTest::newRow("payload bit") << 1;
    QTest::newRow("checksum bit") << 2;
    QTest::newRow("link id bit") << 3;
    QTest::newRow("timestamp bit") << 4;
    QTest::newRow("other key") << 5;
    QTest::newRow("signature bit") << 6;
}

void SigningPrimitivesTest::signatureCoversEveryPart()
{
    QFETCH(int, part);
    const QByteArray key = keyBytes(7);
    QVERIFY(m_tx->init(mavlink_channel_t(kTx), key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "k",
                       true));
    mavlink_message_t msg = statusText(kTx, MAV_SEVERITY_INFO, "covered");
    QVERIFY(m_tx->signOutgoing(msg));
    QByteArray checkKey = key;
    switch (part) {
    case 1: _MAV_PAYLOAD_NON_CONST(&msg)[2] ^= 0x01; break;
    case 2: msg.ck[1] ^= 0x80; break;
    case 3: msg.signature[0] ^= 0x01; break;
    case 4: msg.signature[3] ^= 0x10; break;
    case 5: checkKey[31] = char(checkKey[31] ^ 0x01); break;
    case 6: msg.signature[12] ^= 0x01; break;
    default: break;
    }
    QCOMPARE(MAVLinkSigning::verifySignature(checkKey, msg), part == 0);
}

void SigningPrimitivesTest::acceptUnsignedRules_data()
{
    QTest::addColumn<uint32_t>("messageId");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<bool>("handshake");

    QTest::newRow("HEARTBEAT") << uint32_t(MAVLINK_MSG_ID_HEARTBEAT) << false << true;
    QTest::newRow("RADIO_STATUS") << uint32_t(MAVLINK_MSG_ID_RADIO_STATUS) << true << true;
    QTest::newRow("STATUSTEXT") << uint32_t(MAVLINK_MSG_ID_STATUSTEXT) << false << true;
    QTest::newRow("COMMAND_LONG") << uint32_t(MAVLINK_MSG_ID_COMMAND_LONG) << false << false;
    QTest::newRow("SETUP_SIGNING") << uint32_t(MAVLINK_MSG_ID_SETUP_SIGNING) << false << false;
    QTest::newRow("PARAM_SET") << uint32_t(MAVLINK_MSG_ID_PARAM_SET) << false << false;
}

void SigningPrimitivesTest::acceptUnsignedRules()
{
    QFETCH(uint32_t, messageId);
    QFETCH(bool, secure);
    QFETCH(bool, handshake);
    const mavlink_status_t status{};
    QCOMPARE(MAVLinkSigning::secureConnectionAcceptUnsignedCallback(&status, messageId), secure);
    QCOMPARE(MAVLinkSigning::handshakeAcceptUnsignedCallback(&status, messageId), handshake);
    QCOMPARE(MAVLinkSigning::acceptUnsignedCallback(MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection)(
                 &status, messageId),
             secure);
    QCOMPARE(MAVLinkSigning::acceptUnsignedCallback(MAVLinkSigning::UnsignedAcceptancePolicy::Handshake)(&status,
                                                                                                         messageId),
             handshake);
}

void SigningPrimitivesTest::failureLogNamesTheReason_data()
{
    QTest::addColumn<int>("lastStatus");
    QTest::addColumn<QString>("text");

    QTest::newRow("bad signature") << 2 << "Channel 3 signing failure: bad signature (key mismatch)";
    QTest::newRow("no streams") << 3 << "Channel 3 signing failure: no signing streams table";
    QTest::newRow("table full") << 4 << "Channel 3 signing failure: stream table full (> 16 streams)";
    QTest::newRow("stale") << 5 << "Channel 3 signing failure: new stream with stale timestamp (> 60 s old)";
    QTest::newRow("replay") << 6 << "Channel 3 signing failure: replay detected (repeated/old timestamp)";
}

void SigningPrimitivesTest::failureLogNamesTheReason()
{
    QFETCH(int, lastStatus);
    QFETCH(QString, text);
    mavlink_signing_t signing{};
    signing.last_status = mavlink_signing_status_t(lastStatus);
    mavlink_get_channel_status(3)->signing = &signing;
    QTest::ignoreMessage(QtWarningMsg, text.toUtf8().constData());
    MAVLinkSigning::logSigningFailure(MAVLINK_COMM_3);
    mavlink_get_channel_status(3)->signing = nullptr;
}

void SigningPrimitivesTest::failureLogQuietWithoutFailure()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    mavlink_signing_t signing{};
    mavlink_get_channel_status(3)->signing = &signing;
    signing.last_status = MAVLINK_SIGNING_STATUS_NONE;
    MAVLinkSigning::logSigningFailure(MAVLINK_COMM_3);
    signing.last_status = MAVLINK_SIGNING_STATUS_OK;
    MAVLinkSigning::logSigningFailure(MAVLINK_COMM_3);
    mavlink_get_channel_status(3)->signing = nullptr;
    MAVLinkSigning::logSigningFailure(MAVLINK_COMM_3);
    MAVLinkSigning::logSigningFailure(mavlink_channel_t(200));
}

QTEST_GUILESS_MAIN(SigningPrimitivesTest)
#include "SigningPrimitivesTest.moc"
