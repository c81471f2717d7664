#include <QtTest/QTest>

#include <cstring>

#include <mavlink.h>
#include <mavlink_test_dispatch.h>

#include "MAVLinkTestSupport.h"

using namespace MAVLinkTestSupport;

// Sending and receiving frames: every message through pack, encode, the wire and
// decode; truncation, sequence numbers, invalid channels, and a parser that
// stays in step through garbage, cut-off and corrupted frames.
class MAVLinkFramingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void checksumIsX25();
    void everyMessageRoundTrips_data();
    void everyMessageRoundTrips();
    void packTakesFieldsInDeclarationOrder();
    void truncatedPayloadIsRefilledWithZeros();
    void sequenceNumbersAdvancePerChannel();
    void invalidChannelFailsSafely();
    void parserRecoversFromNoise_data();
    void parserRecoversFromNoise();
    void cutOffFrameDoesNotHideTheNext_data();
    void cutOffFrameDoesNotHideTheNext();
    void refusedFrameIsCounted_data();
    void refusedFrameIsCounted();
    void frameCharReportsBadChecksum();
    void parserResetMidFrame();

private:
    static constexpr uint8_t kTx = 1;
    static constexpr uint8_t kRx = 2;
    static constexpr uint8_t kTxEncode = 3;
};

namespace {

QByteArray heartbeatFrame(uint8_t chan, uint8_t type = MAV_TYPE_QUADROTOR)
{
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(1, 1, chan, &msg, type, MAV_AUTOPILOT_PX4, MAV_MODE_FLAG_SAFETY_ARMED, 0x10203,
                                    MAV_STATE_ACTIVE);
    return frameBytes(msg);
}

// A stream of assorted good frames from the whole dialect, sent on chan.
QList<QByteArray> assortedFrames(uint8_t chan, int count, QRandomGenerator &rng)
{
    QList<QByteArray> frames;
    for (int i = 0; i < count; i++) {
        const mavlink_test_dispatch_t &d = mavlink_test_dispatch[rng.bounded(mavlink_test_dispatch_count)];
        const QByteArray fields = randomPayload(mavlink_get_message_info_by_id(d.msgid), d.size, rng);
        mavlink_message_t msg;
        d.pack_chan(1, 1, chan, &msg, fields.constData());
        frames.append(frameBytes(msg));
    }
    return frames;
}

// Re-frames a message after its header was edited, with a checksum that matches.
QByteArray reframe(QByteArray frame, uint8_t crcExtra)
{
    const bool v1 = uint8_t(frame[0]) == MAVLINK_STX_MAVLINK1;
    const int header = v1 ? 6 : 10;
    const int len = uint8_t(frame[1]);
    frame.resize(header + len + 2);
    uint16_t crc = crc_calculate(reinterpret_cast<const uint8_t *>(frame.constData()) + 1, uint16_t(header - 1 + len));
    crc_accumulate(crcExtra, &crc);
    frame[header + len] = char(crc & 0xff);
    frame[header + len + 1] = char(crc >> 8);
    return frame;
}

// Bytes that keep the parser busy after a stream ends, as an idle line would.
const QByteArray kIdleTail(MAVLINK_MAX_PACKET_LEN, '\0');

} // namespace

void MAVLinkFramingTest::init()
{
    resetChannels();
}

void MAVLinkFramingTest::checksumIsX25()
{
    const QByteArray check("123456789");
    QCOMPARE(crc_calculate(reinterpret_cast<const uint8_t *>(check.constData()), uint16_t(check.size())), 0x6f91);

    // The bytewise and the table-driven forms agree.
    QRandomGenerator rng(5);
    QByteArray data(1000, '\0');
    for (char &c : data) {
        c = char(rng.bounded(256));
    }
    uint16_t bytewise = X25_INIT_CRC;
    for (const char c : data) {
        crc_accumulate(uint8_t(c), &bytewise);
    }
    QCOMPARE(crc_calculate(reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size())), bytewise);
}

void MAVLinkFramingTest::everyMessageRoundTrips_data()
{
    QTest::addColumn<bool>("mavlink1");
    QTest::addColumn<bool>("signing");
    QTest::newRow("MAVLink 1") << true << false;
    QTest::newRow("MAVLink 2") << false << false;
    QTest::newRow("MAVLink 2 signed") << false << true;
}

void MAVLinkFramingTest::everyMessageRoundTrips()
{
    QFETCH(bool, mavlink1);
    QFETCH(bool, signing);

    Signing packSigning;
    Signing encodeSigning;
    Signing receiveSigning;
    for (const uint8_t chan : {kTx, kTxEncode}) {
        if (mavlink1) {
            mavlink_get_channel_status(chan)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
        }
    }
    if (signing) {
        packSigning.attach(kTx, true);
        encodeSigning.attach(kTxEncode, true);
        encodeSigning.signing.link_id = kTx; // so that both sign alike
        receiveSigning.attach(kRx, false);
    }

    QRandomGenerator rng(1234);
    QCOMPARE(mavlink_test_dispatch_count, unsigned(MAVLINK_DIALECT_MESSAGE_COUNT));
    for (unsigned i = 0; i < mavlink_test_dispatch_count; i++) {
        const mavlink_test_dispatch_t &d = mavlink_test_dispatch[i];
        const mavlink_message_info_t *info = mavlink_get_message_info_by_id(d.msgid);
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(d.msgid);
        QVERIFY(info && entry);
        QCOMPARE(d.size, entry->max_msg_len);
        const char *name = info->name;

        for (const unsigned zeroFrom : {UINT_MAX, info->num_fields / 2}) {
            const QByteArray fields = randomPayload(info, d.size, rng, zeroFrom);
            mavlink_message_t packed;
            mavlink_message_t encoded;
            QVERIFY2(d.pack_chan(7, 9, kTx, &packed, fields.constData()) > 0, name);
            QVERIFY2(d.encode_chan(7, 9, kTxEncode, &encoded, fields.constData()) > 0, name);
            const QByteArray frame = frameBytes(packed);
            QVERIFY2(frame == frameBytes(encoded), name);

            // MAVLink 1 has one id byte: larger ids still go out as MAVLink 2.
            const bool sentAsMavlink1 = mavlink1 && d.msgid < 256;
            QCOMPARE(uint8_t(frame[0]), sentAsMavlink1 ? MAVLINK_STX_MAVLINK1 : MAVLINK_STX);
            QCOMPARE(bool(packed.incompat_flags & MAVLINK_IFLAG_SIGNED), signing);
            if (sentAsMavlink1) {
                QCOMPARE(packed.len, entry->min_msg_len);
            } else {
                QVERIFY2(packed.len >= 1 && packed.len <= d.size, name);
                QVERIFY2(packed.len == 1 || _MAV_PAYLOAD(&packed)[packed.len - 1] != 0, name);
            }

            const QList<mavlink_message_t> received = parse(kRx, frame);
            QVERIFY2(received.size() == 1, name);
            const mavlink_message_t &msg = received.first();
            QCOMPARE(msg.msgid, d.msgid);
            QCOMPARE(msg.sysid, uint8_t(7));
            QCOMPARE(msg.compid, uint8_t(9));
            QCOMPARE(msg.seq, packed.seq);

            QByteArray expected = fields;
            if (d.msgid == MAVLINK_MSG_ID_HEARTBEAT) {
                expected[offsetof(mavlink_heartbeat_t, mavlink_version)] = char(MAVLINK_VERSION);
            }
            if (sentAsMavlink1) {
                std::memset(expected.data() + entry->min_msg_len, 0, size_t(d.size - entry->min_msg_len));
            }
            QByteArray decoded(d.size, '\x55');
            d.decode(&msg, decoded.data());
            QVERIFY2(decoded == expected, name);
        }
    }
    QCOMPARE(mavlink_get_channel_status(kRx)->parse_error, 0u);
    QCOMPARE(mavlink_get_channel_status(kRx)->packet_rx_success_count, 2 * mavlink_test_dispatch_count);
}

void MAVLinkFramingTest::packTakesFieldsInDeclarationOrder()
{
    // Code written against MAVLink C passes fields in the order the message defines
    // them, not in wire order; the version field of HEARTBEAT is filled in.
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(1, 1, kTx, &msg, MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID, 0x51, 0x01020304,
                                    MAV_STATE_STANDBY);
    mavlink_heartbeat_t heartbeat;
    mavlink_msg_heartbeat_decode(&msg, &heartbeat);
    QCOMPARE(heartbeat.type, uint8_t(MAV_TYPE_GCS));
    QCOMPARE(heartbeat.autopilot, uint8_t(MAV_AUTOPILOT_INVALID));
    QCOMPARE(heartbeat.base_mode, uint8_t(0x51));
    QCOMPARE(heartbeat.custom_mode, 0x01020304u);
    QCOMPARE(heartbeat.system_status, uint8_t(MAV_STATE_STANDBY));
    QCOMPARE(heartbeat.mavlink_version, uint8_t(MAVLINK_VERSION));
    QCOMPARE(uint8_t(_MAV_PAYLOAD(&msg)[0]), uint8_t(0x04)); // custom_mode leads on the wire

    mavlink_msg_command_long_pack_chan(1, 1, kTx, &msg, 7, 8, MAV_CMD_REQUEST_MESSAGE, 2, 1, 2, 3, 4, 5, 6, 7);
    mavlink_command_long_t command;
    mavlink_msg_command_long_decode(&msg, &command);
    QCOMPARE(command.target_system, uint8_t(7));
    QCOMPARE(command.target_component, uint8_t(8));
    QCOMPARE(command.command, uint16_t(MAV_CMD_REQUEST_MESSAGE));
    QCOMPARE(command.confirmation, uint8_t(2));
    QCOMPARE(command.param1, 1.0f);
    QCOMPARE(command.param7, 7.0f);

    const uint16_t failures[4] = {1, 2, 3, 4};
    const uint32_t errors[4] = {10, 20, 30, 40};
    const int16_t temperatures[4] = {-5, 0, 5, 10};
    mavlink_msg_esc_info_pack_chan(1, 1, kTx, &msg, 4, 123456789, 9, 4, 1, 0x0f, failures, errors, temperatures);
    mavlink_esc_info_t esc;
    mavlink_msg_esc_info_decode(&msg, &esc);
    QCOMPARE(esc.index, uint8_t(4));
    QCOMPARE(esc.time_usec, 123456789ull);
    QCOMPARE(esc.counter, uint16_t(9));
    QCOMPARE(esc.count, uint8_t(4));
    QCOMPARE(esc.connection_type, uint8_t(1));
    QCOMPARE(esc.info, uint8_t(0x0f));
    QCOMPARE(esc.failure_flags[3], uint16_t(4));
    QCOMPARE(esc.error_count[2], 30u);
    QCOMPARE(esc.temperature[0], int16_t(-5));

    // A string shorter than its field stops at its end; one as long fills it without a terminator.
    mavlink_msg_param_value_pack_chan(1, 1, kTx, &msg, "RC1_MIN", 1100.0f, MAV_PARAM_TYPE_REAL32, 500, 3);
    mavlink_param_value_t param;
    mavlink_msg_param_value_decode(&msg, &param);
    QCOMPARE(QByteArray(param.param_id, 16), QByteArray("RC1_MIN").leftJustified(16, '\0'));
    QCOMPARE(param.param_value, 1100.0f);
    QCOMPARE(param.param_count, uint16_t(500));
    QCOMPARE(param.param_index, uint16_t(3));
    mavlink_msg_param_value_pack_chan(1, 1, kTx, &msg, "ABCDEFGHIJKLMNOPQRS", 0, MAV_PARAM_TYPE_REAL32, 1, 0);
    mavlink_msg_param_value_decode(&msg, &param);
    QCOMPARE(QByteArray(param.param_id, 16), QByteArray("ABCDEFGHIJKLMNOP"));
}

void MAVLinkFramingTest::truncatedPayloadIsRefilledWithZeros()
{
    mavlink_message_t msg;
    // A full payload first, so that stale bytes would show in the next message.
    mavlink_msg_attitude_pack_chan(1, 1, kTx, &msg, 0xffffffff, 1, 2, 3, 4, 5, 6);
    QCOMPARE(parse(kRx, frameBytes(msg)).size(), 1);

    mavlink_msg_attitude_pack_chan(1, 1, kTx, &msg, 0x0100, 0, 0, 0, 0, 0, 0);
    QCOMPARE(msg.len, uint8_t(2));
    const QList<mavlink_message_t> received = parse(kRx, frameBytes(msg));
    QCOMPARE(received.size(), 1);
    mavlink_attitude_t attitude;
    mavlink_msg_attitude_decode(&received.first(), &attitude);
    QCOMPARE(attitude.time_boot_ms, 0x0100u);
    QCOMPARE(attitude.roll, 0.0f);
    QCOMPARE(attitude.yawspeed, 0.0f);
    for (int i = 2; i < MAVLINK_MSG_ID_ATTITUDE_LEN; i++) {
        QCOMPARE(_MAV_PAYLOAD(&received.first())[i], '\0');
    }

    // An all-zero payload keeps one byte; other senders may send none at all.
    mavlink_msg_attitude_pack_chan(1, 1, kTx, &msg, 0, 0, 0, 0, 0, 0, 0);
    QCOMPARE(msg.len, uint8_t(1));
    QByteArray empty = frameBytes(msg);
    empty[1] = 0;
    empty = reframe(empty, MAVLINK_MSG_ID_ATTITUDE_CRC);
    QCOMPARE(empty.size(), MAVLINK_NUM_NON_PAYLOAD_BYTES);
    QCOMPARE(parse(kRx, empty).size(), 1);
}

void MAVLinkFramingTest::sequenceNumbersAdvancePerChannel()
{
    mavlink_message_t msg;
    for (int i = 0; i < 300; i++) {
        mavlink_msg_system_time_pack_chan(1, 1, kTx, &msg, 0, uint32_t(i));
        QCOMPARE(msg.seq, uint8_t(i & 0xff));
        const QList<mavlink_message_t> received = parse(kRx, frameBytes(msg));
        QCOMPARE(received.size(), 1);
        QCOMPARE(mavlink_get_channel_status(kRx)->current_rx_seq, uint8_t(i & 0xff));
    }
    // Another channel counts on its own.
    mavlink_msg_system_time_pack_chan(1, 1, kTxEncode, &msg, 0, 0);
    QCOMPARE(msg.seq, uint8_t(0));
    QCOMPARE(mavlink_get_channel_status(kTx)->current_tx_seq, uint8_t(300 & 0xff));
    QCOMPARE(mavlink_get_channel_status(kRx)->packet_rx_success_count, 300u);
}

void MAVLinkFramingTest::invalidChannelFailsSafely()
{
    QVERIFY(mavlink_get_channel_status(MAVLINK_COMM_NUM_BUFFERS) == nullptr);
    QVERIFY(mavlink_get_channel_status(255) == nullptr);
    QVERIFY(mavlink_get_channel_buffer(MAVLINK_COMM_NUM_BUFFERS) == nullptr);
    mavlink_reset_channel_status(200);

    mavlink_message_t msg;
    std::memset(&msg, 0xab, sizeof(msg));
    mavlink_message_t untouched;
    std::memcpy(&untouched, &msg, sizeof(msg));
    QCOMPARE(mavlink_msg_heartbeat_pack_chan(1, 1, MAVLINK_COMM_NUM_BUFFERS, &msg, 1, 2, 3, 4, 5), 0);
    const mavlink_param_value_t param{};
    QCOMPARE(mavlink_msg_param_value_encode_chan(1, 1, 200, &msg, &param), 0);
    QCOMPARE(std::memcmp(&msg, &untouched, sizeof(msg)), 0);
    QCOMPARE(mavlink_finalize_message_chan(&msg, 1, 1, 99, 9, 9, 50), 0);
    QCOMPARE(mavlink_finalize_message_buffer(&msg, 1, 1, nullptr, 9, 9, 50), 0);

    const QByteArray frame = heartbeatFrame(kTx);
    for (const char c : frame) {
        QCOMPARE(mavlink_parse_char(MAVLINK_COMM_NUM_BUFFERS, uint8_t(c), &msg, nullptr), uint8_t(0));
        QCOMPARE(mavlink_frame_char(255, uint8_t(c), &msg, nullptr), uint8_t(MAVLINK_FRAMING_INCOMPLETE));
    }
    size_t used = 0;
    const auto *bytes = reinterpret_cast<const uint8_t *>(frame.constData());
    QCOMPARE(mavlink_parse_buffer(MAVLINK_COMM_NUM_BUFFERS, bytes, size_t(frame.size()), &used, &msg, nullptr),
             uint8_t(MAVLINK_FRAMING_INCOMPLETE));
    QCOMPARE(used, size_t(frame.size()));
    QCOMPARE(std::memcmp(&msg, &untouched, sizeof(msg)), 0);
    QCOMPARE(mavlink_frame_char_buffer(nullptr, nullptr, 0xfd, nullptr, nullptr), uint8_t(MAVLINK_FRAMING_INCOMPLETE));
    QCOMPARE(mavlink_parse_buffer_state(nullptr, nullptr, bytes, size_t(frame.size()), &used, nullptr, nullptr),
             uint8_t(MAVLINK_FRAMING_INCOMPLETE));
    QCOMPARE(mavlink_parse_buffer(kRx, nullptr, 0, &used, nullptr, nullptr), uint8_t(MAVLINK_FRAMING_INCOMPLETE));
    QCOMPARE(used, size_t(0));
    QCOMPARE(mavlink_parse_buffer(kRx, nullptr, 10, nullptr, nullptr, nullptr), uint8_t(MAVLINK_FRAMING_INCOMPLETE));
}

void MAVLinkFramingTest::parserRecoversFromNoise_data()
{
    QTest::addColumn<QString>("noise");
    QTest::newRow("random bytes") << "random";
    QTest::newRow("runs of start bytes") << "stx";
    QTest::newRow("cut-off frames") << "prefix";
    QTest::newRow("frames with a flipped bit") << "flipped";
    QTest::newRow("MAVLink 1 look-alikes") << "v1";
}

void MAVLinkFramingTest::parserRecoversFromNoise()
{
    QFETCH(QString, noise);
    QRandomGenerator rng(99);
    const QList<QByteArray> good = assortedFrames(kTx, 300, rng);
    const QList<QByteArray> other = assortedFrames(kTxEncode, 300, rng);

    QByteArray stream;
    int noisyChunks = 0;
    for (int i = 0; i < good.size(); i++) {
        QByteArray chunk;
        if (noise == "random") {
            chunk.resize(1 + rng.bounded(300));
            for (char &c : chunk) {
                c = char(rng.bounded(256));
            }
        } else if (noise == "stx") {
            chunk.fill(char(rng.bounded(2) ? MAVLINK_STX : MAVLINK_STX_MAVLINK1), 1 + rng.bounded(20));
        } else if (noise == "prefix") {
            chunk = other[i].left(1 + rng.bounded(other[i].size() - 1));
        } else if (noise == "flipped") {
            chunk = other[i];
            const int at = rng.bounded(chunk.size());
            chunk[at] = char(chunk[at] ^ (1 << rng.bounded(8)));
        } else {
            // Start byte, a plausible length and id: the parser must read into the next frame.
            chunk = QByteArray::fromHex("fe09");
            chunk.append(char(rng.bounded(256)));
            chunk.append(char(rng.bounded(256)));
            chunk.append(char(rng.bounded(256)));
            chunk.append('\0');
            chunk.append(QByteArray(rng.bounded(12), char(rng.bounded(256))));
        }
        noisyChunks++;
        stream += chunk;
        stream += good[i];
    }

    const QList<mavlink_message_t> received = parse(kRx, stream + kIdleTail);
    QCOMPARE(received.size(), good.size());
    for (int i = 0; i < good.size(); i++) {
        QVERIFY2(frameBytes(received[i]) == good[i], qPrintable(QString::number(i)));
    }
    QVERIFY(mavlink_get_channel_status(kRx)->parse_error >= uint32_t(noise == "random" ? 1 : noisyChunks));
}

void MAVLinkFramingTest::cutOffFrameDoesNotHideTheNext_data()
{
    QTest::addColumn<bool>("mavlink1");
    QTest::addColumn<bool>("signing");
    QTest::newRow("MAVLink 1") << true << false;
    QTest::newRow("MAVLink 2") << false << false;
    QTest::newRow("MAVLink 2 signed") << false << true;
}

void MAVLinkFramingTest::cutOffFrameDoesNotHideTheNext()
{
    QFETCH(bool, mavlink1);
    QFETCH(bool, signing);
    Signing sending;
    Signing receiving;
    if (signing) {
        sending.attach(kTx, true);
        receiving.attach(kRx, false);
    }
    if (mavlink1) {
        mavlink_get_channel_status(kTx)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    }

    mavlink_message_t msg;
    mavlink_msg_param_value_pack_chan(1, 1, kTx, &msg, "SYSID_THISMAV", 1.0f, MAV_PARAM_TYPE_INT32, 300, 17);
    const QByteArray cut = frameBytes(msg);
    for (int length = 1; length < cut.size(); length++) {
        // Packed one after the other: their signing timestamps must rise in stream order.
        QByteArray next = heartbeatFrame(kTx);
        next += heartbeatFrame(kTx, MAV_TYPE_GCS);
        const QList<mavlink_message_t> received = parse(kRx, cut.left(length) + next + kIdleTail);
        QVERIFY2(received.size() == 2, qPrintable(QString("cut at %1").arg(length)));
        QCOMPARE(frameBytes(received[0]) + frameBytes(received[1]), next);
    }
}

void MAVLinkFramingTest::refusedFrameIsCounted_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<bool>("complete"); // refused only after its checksum was read

    QByteArray frame = heartbeatFrame(kTxEncode);
    QByteArray checksum = frame;
    checksum[checksum.size() - 1] = char(checksum[checksum.size() - 1] ^ 0x40);
    QTest::newRow("checksum byte") << checksum << true;

    QByteArray payload = frame;
    payload[12] = char(payload[12] ^ 0x01);
    QTest::newRow("payload byte") << payload << true;

    QByteArray flags = frame;
    flags[2] = char(0x02);
    QTest::newRow("unknown incompatibility flag") << reframe(flags, MAVLINK_MSG_ID_HEARTBEAT_CRC) << false;

    QByteArray unknownId = frame;
    unknownId[7] = char(0x55);
    unknownId[8] = char(0x55);
    unknownId[9] = char(0x55);
    QTest::newRow("unknown message id") << reframe(unknownId, 0) << false;

    QByteArray tooLong = frame + QByteArray(1, '\x01');
    tooLong[1] = char(MAVLINK_MSG_ID_HEARTBEAT_LEN + 1);
    QTest::newRow("longer than the message") << reframe(tooLong, MAVLINK_MSG_ID_HEARTBEAT_CRC) << false;

    mavlink_get_channel_status(kTxEncode)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    QByteArray shortV1 = heartbeatFrame(kTxEncode);
    shortV1[1] = char(MAVLINK_MSG_ID_HEARTBEAT_MIN_LEN - 1);
    QTest::newRow("MAVLink 1 shorter than the message") << reframe(shortV1, MAVLINK_MSG_ID_HEARTBEAT_CRC) << false;

    QByteArray wrongExtra = heartbeatFrame(kTxEncode);
    QTest::newRow("MAVLink 1 wrong CRC extra") << reframe(wrongExtra, MAVLINK_MSG_ID_HEARTBEAT_CRC + 1) << true;
}

void MAVLinkFramingTest::refusedFrameIsCounted()
{
    QFETCH(QByteArray, bad);
    QFETCH(bool, complete);

    const QByteArray good = heartbeatFrame(kTx);
    const QList<mavlink_message_t> received = parse(kRx, bad + good);
    QCOMPARE(received.size(), 1);
    QCOMPARE(frameBytes(received.first()), good);
    const mavlink_status_t *status = mavlink_get_channel_status(kRx);
    QVERIFY(status->parse_error >= 1);
    QCOMPARE(status->packet_rx_drop_count, complete ? 1u : 0u);
    QCOMPARE(status->packet_rx_success_count, 1u);
}

void MAVLinkFramingTest::frameCharReportsBadChecksum()
{
    QByteArray bad = heartbeatFrame(kTx);
    bad[bad.size() - 2] = char(bad[bad.size() - 2] ^ 0x10);
    mavlink_message_t msg{};
    mavlink_status_t status{};
    QList<uint8_t> results;
    for (const char c : bad) {
        results.append(mavlink_frame_char(kRx, uint8_t(c), &msg, &status));
    }
    QCOMPARE(results.last(), uint8_t(MAVLINK_FRAMING_BAD_CRC));
    QCOMPARE(results.count(uint8_t(MAVLINK_FRAMING_INCOMPLETE)), results.size() - 1);
    QCOMPARE(msg.msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(status.msg_received, uint8_t(MAVLINK_FRAMING_BAD_CRC));
    QCOMPARE(status.parse_error, 1u);
    QCOMPARE(status.packet_rx_drop_count, 1u);
}

void MAVLinkFramingTest::parserResetMidFrame()
{
    const QByteArray frame = heartbeatFrame(kTx);
    QCOMPARE(parse(kRx, frame.left(7)).size(), 0);
    mavlink_get_channel_status(kRx)->parse_state = MAVLINK_PARSE_STATE_IDLE;
    QCOMPARE(parse(kRx, frame).size(), 1);

    // A refused frame leaves bytes queued for re-scanning; a reset drops them too.
    QByteArray bad = frame;
    bad[bad.size() - 1] = char(bad[bad.size() - 1] ^ 0x01);
    parse(kRx, bad + frame.left(5));
    mavlink_reset_channel_status(kRx);
    const QList<mavlink_message_t> received = parse(kRx, frame);
    QCOMPARE(received.size(), 1);
    QCOMPARE(frameBytes(received.first()), frame);
}

QTEST_GUILESS_MAIN(MAVLinkFramingTest)
#include "MAVLinkFramingTest.moc"
