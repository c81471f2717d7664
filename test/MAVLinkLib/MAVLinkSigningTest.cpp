#include <QtCore/QCryptographicHash>
#include <QtTest/QTest>

#include <mavlink.h>

#include "MAVLinkTestSupport.h"

using namespace MAVLinkTestSupport;

// MAVLink 2 message signing: signatures, the stream table, timestamps, replays
// and the accept-unsigned callback.
class MAVLinkSigningTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void signedFrameIsChecked_data();
    void signedFrameIsChecked();
    void replayIsRefused();
    void streamTableIsLimited();
    void unsignedFramesNeedTheCallback();
    void callbackCanLetFailedSignaturesThrough();
    void channelWithoutSigningTakesSignedFrames();
    void outgoingTimestampAdvancesPerFrame();
    void signatureCoversHeaderPayloadAndTimestamp();

private:
    static constexpr uint8_t kTx = 1;
    static constexpr uint8_t kRx = 2;
    static constexpr uint64_t kMinute = 6000000; // signing timestamps count 10 us
};

namespace {

QByteArray statusTextFrame(uint8_t chan, const char *text, uint8_t sysid = 1)
{
    mavlink_message_t msg;
    mavlink_msg_statustext_pack_chan(sysid, 1, chan, &msg, MAV_SEVERITY_INFO, text, 0, 0);
    return frameBytes(msg);
}

QByteArray signedHeartbeatFrame(uint8_t chan)
{
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(1, 1, chan, &msg, MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID, 0, 0, MAV_STATE_ACTIVE);
    return frameBytes(msg);
}

uint8_t lastFraming(uint8_t chan, const QByteArray &bytes)
{
    uint8_t result = MAVLINK_FRAMING_INCOMPLETE;
    mavlink_message_t msg;
    for (const char c : bytes) {
        result = mavlink_frame_char(chan, uint8_t(c), &msg, nullptr);
    }
    return result;
}

QList<uint32_t> g_callbackIds;

bool acceptHeartbeatOnly(const mavlink_status_t *, uint32_t msgid)
{
    g_callbackIds.append(msgid);
    return msgid == MAVLINK_MSG_ID_HEARTBEAT;
}

bool acceptAll(const mavlink_status_t *, uint32_t)
{
    return true;
}

} // namespace

void MAVLinkSigningTest::init()
{
    resetChannels();
    g_callbackIds.clear();
}

void MAVLinkSigningTest::signedFrameIsChecked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    QTest::newRow("good") << "" << int(MAVLINK_SIGNING_STATUS_OK);
    QTest::newRow("other key") << "key" << int(MAVLINK_SIGNING_STATUS_BAD_SIGNATURE);
    QTest::newRow("payload changed") << "payload" << int(MAVLINK_SIGNING_STATUS_BAD_SIGNATURE);
    QTest::newRow("timestamp changed") << "timestamp" << int(MAVLINK_SIGNING_STATUS_BAD_SIGNATURE);
    QTest::newRow("link id changed") << "link" << int(MAVLINK_SIGNING_STATUS_BAD_SIGNATURE);
    QTest::newRow("no stream table") << "streams" << int(MAVLINK_SIGNING_STATUS_NO_STREAMS);
    QTest::newRow("new stream over a minute old") << "stale" << int(MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP);
    QTest::newRow("new stream just within a minute") << "recent" << int(MAVLINK_SIGNING_STATUS_OK);
}

void MAVLinkSigningTest::signedFrameIsChecked()
{
    QFETCH(QString, change);
    QFETCH(int, status);

    Signing sending(1);
    Signing receiving(change == "key" ? 2 : 1);
    sending.signing.timestamp = 1000 * kMinute;
    sending.attach(kTx, true);
    receiving.attach(kRx, false);
    if (change == "streams") {
        mavlink_get_channel_status(kRx)->signing_streams = nullptr;
    } else if (change == "stale") {
        receiving.signing.timestamp = sending.signing.timestamp + kMinute + 1;
    } else if (change == "recent") {
        receiving.signing.timestamp = sending.signing.timestamp + kMinute;
    }

    QByteArray frame = statusTextFrame(kTx, "Armed");
    const int signature = frame.size() - MAVLINK_SIGNATURE_BLOCK_LEN;
    if (change == "payload") {
        // Keep the checksum right so that only the signature can tell.
        frame[MAVLINK_NUM_HEADER_BYTES + 1] = 'a';
        uint16_t crc = crc_calculate(reinterpret_cast<const uint8_t *>(frame.constData()) + 1,
                                     uint16_t(MAVLINK_CORE_HEADER_LEN + uint8_t(frame[1])));
        crc_accumulate(MAVLINK_MSG_ID_STATUSTEXT_CRC, &crc);
        frame[signature - 2] = char(crc & 0xff);
        frame[signature - 1] = char(crc >> 8);
    } else if (change == "timestamp") {
        frame[signature + 1] = char(frame[signature + 1] ^ 0x01);
    } else if (change == "link") {
        frame[signature] = char(frame[signature] ^ 0x01);
    }

    const bool good = status == MAVLINK_SIGNING_STATUS_OK;
    QCOMPARE(lastFraming(kRx, frame), uint8_t(good ? MAVLINK_FRAMING_OK : MAVLINK_FRAMING_BAD_SIGNATURE));
    QCOMPARE(int(receiving.signing.last_status), status);
    const mavlink_status_t *rx = mavlink_get_channel_status(kRx);
    QCOMPARE(rx->packet_rx_success_count, good ? 1u : 0u);
    QCOMPARE(rx->parse_error, good ? 0u : 1u);
    QVERIFY(rx->flags & MAVLINK_STATUS_FLAG_IN_SIGNED);
    QCOMPARE(bool(rx->flags & MAVLINK_STATUS_FLAG_IN_BADSIG), !good);
    if (good) {
        QCOMPARE(receiving.streams.num_signing_streams, uint16_t(1));
        QCOMPARE(receiving.streams.stream[0].link_id, kTx);
        QVERIFY(receiving.signing.timestamp >= sending.signing.timestamp - 1);
    }

    // The parser stays in step: the next good frame from the sender passes.
    if (change != "key" && change != "streams") {
        receiving.signing.timestamp = 0;
        QCOMPARE(parse(kRx, statusTextFrame(kTx, "Disarmed")).size(), 1);
    }
}

void MAVLinkSigningTest::replayIsRefused()
{
    Signing sending;
    Signing receiving;
    sending.attach(kTx, true);
    receiving.attach(kRx, false);

    const QByteArray first = statusTextFrame(kTx, "one");
    const QByteArray second = statusTextFrame(kTx, "two");
    QCOMPARE(parse(kRx, first + second).size(), 2);

    QCOMPARE(lastFraming(kRx, second), uint8_t(MAVLINK_FRAMING_BAD_SIGNATURE));
    QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_REPLAY);
    QCOMPARE(lastFraming(kRx, first), uint8_t(MAVLINK_FRAMING_BAD_SIGNATURE));
    QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_REPLAY);
    QCOMPARE(mavlink_get_channel_status(kRx)->parse_error, 2u);

    QCOMPARE(parse(kRx, statusTextFrame(kTx, "three")).size(), 1);
    QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_OK);
}

void MAVLinkSigningTest::streamTableIsLimited()
{
    Signing sending;
    Signing receiving;
    sending.attach(kTx, true);
    receiving.attach(kRx, false);

    // Streams are told apart by link id, system and component.
    for (int sysid = 1; sysid <= MAVLINK_MAX_SIGNING_STREAMS; sysid++) {
        QCOMPARE(parse(kRx, statusTextFrame(kTx, "hello", uint8_t(sysid))).size(), 1);
    }
    QCOMPARE(receiving.streams.num_signing_streams, uint16_t(MAVLINK_MAX_SIGNING_STREAMS));

    QCOMPARE(lastFraming(kRx, statusTextFrame(kTx, "hello", MAVLINK_MAX_SIGNING_STREAMS + 1)),
             uint8_t(MAVLINK_FRAMING_BAD_SIGNATURE));
    QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_TOO_MANY_STREAMS);

    // Known streams still pass.
    QCOMPARE(parse(kRx, statusTextFrame(kTx, "again", 3)).size(), 1);
    QCOMPARE(receiving.streams.num_signing_streams, uint16_t(MAVLINK_MAX_SIGNING_STREAMS));
}

void MAVLinkSigningTest::unsignedFramesNeedTheCallback()
{
    Signing receiving;
    receiving.attach(kRx, false);

    const QByteArray heartbeat = signedHeartbeatFrame(kTx);
    const QByteArray text = statusTextFrame(kTx, "unsigned");
    QCOMPARE(lastFraming(kRx, heartbeat), uint8_t(MAVLINK_FRAMING_BAD_SIGNATURE));

    receiving.signing.accept_unsigned_callback = acceptHeartbeatOnly;
    QCOMPARE(parse(kRx, heartbeat).size(), 1);
    QCOMPARE(lastFraming(kRx, text), uint8_t(MAVLINK_FRAMING_BAD_SIGNATURE));
    QCOMPARE(g_callbackIds, QList<uint32_t>({MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_STATUSTEXT}));

    // MAVLink 1 frames cannot be signed and follow the same rule.
    mavlink_get_channel_status(kTx)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    QCOMPARE(parse(kRx, signedHeartbeatFrame(kTx)).size(), 1);
    QCOMPARE(parse(kRx, statusTextFrame(kTx, "v1")).size(), 0);
    QCOMPARE(mavlink_get_channel_status(kRx)->parse_error, 3u);
}

void MAVLinkSigningTest::callbackCanLetFailedSignaturesThrough()
{
    Signing sending(1);
    Signing receiving(2);
    sending.attach(kTx, true);
    receiving.attach(kRx, false);
    receiving.signing.accept_unsigned_callback = acceptAll;

    QCOMPARE(parse(kRx, statusTextFrame(kTx, "other key")).size(), 1);
    QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_BAD_SIGNATURE);
    QVERIFY(mavlink_get_channel_status(kRx)->flags & MAVLINK_STATUS_FLAG_IN_BADSIG);
}

void MAVLinkSigningTest::channelWithoutSigningTakesSignedFrames()
{
    Signing sending;
    sending.attach(kTx, true);
    QCOMPARE(parse(kRx, statusTextFrame(kTx, "signed") + signedHeartbeatFrame(kTx)).size(), 2);
    QCOMPARE(mavlink_get_channel_status(kRx)->parse_error, 0u);
}

void MAVLinkSigningTest::outgoingTimestampAdvancesPerFrame()
{
    Signing sending;
    Signing receiving;
    sending.signing.timestamp = 0x123456789aULL;
    sending.attach(kTx, true);
    receiving.attach(kRx, false);

    for (uint64_t i = 0; i < 3; i++) {
        const QList<mavlink_message_t> received = parse(kRx, signedHeartbeatFrame(kTx));
        QCOMPARE(received.size(), 1);
        uint64_t stamp = 0;
        for (int b = 5; b >= 0; b--) {
            stamp = (stamp << 8) | received.first().signature[1 + b];
        }
        QCOMPARE(stamp, 0x123456789aULL + i);
        QCOMPARE(received.first().signature[0], kTx);
        // The receiver's link timestamp follows the newest it accepted.
        QCOMPARE(receiving.signing.timestamp, stamp);
    }
    QCOMPARE(sending.signing.timestamp, 0x123456789aULL + 3);

    // A channel that sends MAVLink 1 cannot sign.
    mavlink_get_channel_status(kTx)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(1, 1, kTx, &msg, MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID, 0, 0, MAV_STATE_ACTIVE);
    QCOMPARE(msg.magic, uint8_t(MAVLINK_STX_MAVLINK1));
    QCOMPARE(msg.incompat_flags, uint8_t(0));
    QCOMPARE(sending.signing.timestamp, 0x123456789aULL + 3);
}

void MAVLinkSigningTest::signatureCoversHeaderPayloadAndTimestamp()
{
    // SHA-256 of key, header, payload, checksum, link id and timestamp; the first 6 bytes are sent.
    Signing sending;
    sending.signing.timestamp = 42;
    sending.attach(kTx, true);
    const QByteArray frame = signedHeartbeatFrame(kTx);
    const int signature = frame.size() - MAVLINK_SIGNATURE_BLOCK_LEN;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(sending.signing.secret_key), 32));
    hash.addData(frame.left(signature + 7));
    QCOMPARE(frame.mid(signature + 7).toHex(), hash.result().left(6).toHex());
    QCOMPARE(uint8_t(frame[2]), uint8_t(MAVLINK_IFLAG_SIGNED));
}

QTEST_GUILESS_MAIN(MAVLinkSigningTest)
#include "MAVLinkSigningTest.moc"
