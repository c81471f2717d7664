#include <QtCore/QFile>
#include <QtTest/QTest>

#include <mavlink.h>
#include <mavlink_test_dispatch.h>

#include "MAVLinkTestSupport.h"
#include "TestEnvironment.h"

using namespace MAVLinkTestSupport;

// The whole-buffer parser against the byte-wise one: the same stream, cut into buffers
// in many ways, must give the same frames and leave the same counters and signing state.
class MAVLinkParseBufferTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void agreesWithByteWise_data();
    void agreesWithByteWise();
};

namespace {

constexpr uint8_t kTx = 1;
constexpr uint8_t kTxOther = 2;
constexpr uint8_t kByteWise = 3;
constexpr uint8_t kBuffer = 4;

enum class Cuts {
    Whole,       // one buffer
    Reads,       // 4 KiB, as a link reads
    Random,      // random lengths from 1 to 300 bytes
    EverySplit,  // two buffers, for every split point
    MixedBytes,  // random lengths, every other one fed byte by byte to mavlink_frame_char
};

enum class Receiver {
    Channel,      // mavlink_parse_buffer against mavlink_frame_char
    CallerState,  // mavlink_parse_buffer_state against mavlink_frame_char_buffer
    Signing,      // a channel that checks signatures and takes unsigned heartbeats
};

// What a receiver made of a stream.
struct Outcome
{
    QList<QByteArray> frames; // wire bytes, then the payload as decoded (zero-filled)
    uint32_t parseError = 0;
    uint32_t success = 0;
    uint32_t drop = 0;
    uint8_t rxSeq = 0;
    uint8_t flags = 0;
    int parseState = 0;
    int signingStatus = 0;
    uint64_t signingTimestamp = 0;
    QByteArray streams;
};

QByteArray describe(const mavlink_message_t &msg)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msg.msgid);
    const int full = entry ? qMax<int>(entry->max_msg_len, msg.len) : msg.len;
    return frameBytes(msg).toHex() + ' ' + QByteArray(_MAV_PAYLOAD(&msg), full).toHex() + ' '
           + QByteArray::number(msg.checksum, 16);
}

void takeStatus(Outcome &outcome, const mavlink_status_t &status)
{
    outcome.parseError = status.parse_error;
    outcome.success = status.packet_rx_success_count;
    outcome.drop = status.packet_rx_drop_count;
    outcome.rxSeq = status.current_rx_seq;
    outcome.flags = status.flags;
    outcome.parseState = status.parse_state;
    if (status.signing) {
        outcome.signingStatus = status.signing->last_status;
        outcome.signingTimestamp = status.signing->timestamp;
    }
    if (status.signing_streams) {
        outcome.streams = QByteArray(reinterpret_cast<const char *>(status.signing_streams),
                                     sizeof(mavlink_signing_streams_t));
    }
}

bool g_takeUnsignedHeartbeats(const mavlink_status_t *, uint32_t msgid)
{
    return msgid == MAVLINK_MSG_ID_HEARTBEAT;
}

// The lengths of the buffers a stream is cut into.
QList<int> cutLengths(Cuts cuts, int size, QRandomGenerator &rng)
{
    QList<int> lengths;
    for (int at = 0; at < size;) {
        int n = size - at;
        if (cuts == Cuts::Reads) {
            n = qMin(n, 4096);
        } else if (cuts == Cuts::Random || cuts == Cuts::MixedBytes) {
            n = qMin(n, 1 + int(rng.bounded(300)));
        }
        lengths.append(n);
        at += n;
    }
    return lengths;
}

class Run
{
public:
    Run(Receiver receiver, uint8_t chan, bool buffers) : _receiver(receiver), _chan(chan), _buffers(buffers)
    {
        // A caller-owned state starts zeroed (MAVLINK_PARSE_STATE_UNINIT), as the link workers' do.
        if (receiver == Receiver::Signing) {
            _signing.attach(chan, false);
            _signing.signing.accept_unsigned_callback = g_takeUnsignedHeartbeats;
        }
    }

    void bytes(const char *data, int size, bool oneByOne = false)
    {
        mavlink_message_t msg;
        if (!_buffers || oneByOne) {
            for (int i = 0; i < size; i++) {
                const uint8_t c = uint8_t(data[i]);
                const uint8_t r = _receiver == Receiver::CallerState
                                      ? mavlink_frame_char_buffer(&_rx, &_status, c, &msg, nullptr)
                                      : mavlink_frame_char(_chan, c, &msg, nullptr);
                if (r == MAVLINK_FRAMING_OK) {
                    _outcome.frames.append(describe(msg));
                }
            }
            return;
        }
        auto *p = reinterpret_cast<const uint8_t *>(data);
        size_t left = size_t(size);
        for (;;) {
            size_t used = 0;
            const uint8_t r = _receiver == Receiver::CallerState
                                  ? mavlink_parse_buffer_state(&_rx, &_status, p, left, &used, &msg, nullptr)
                                  : mavlink_parse_buffer(_chan, p, left, &used, &msg, nullptr);
            QVERIFY(used <= left);
            p += used;
            left -= used;
            if (r == MAVLINK_FRAMING_INCOMPLETE) {
                QCOMPARE(left, size_t(0));
                break;
            }
            if (r == MAVLINK_FRAMING_OK) {
                _outcome.frames.append(describe(msg));
            }
        }
    }

    Outcome finish()
    {
        // An idle line after the stream lets the byte-wise parser hand out what it still queues.
        const QByteArray idle(2 * MAVLINK_MAX_PACKET_LEN, '\0');
        bytes(idle.constData(), int(idle.size()));
        takeStatus(_outcome, _receiver == Receiver::CallerState ? _status : *mavlink_get_channel_status(_chan));
        return _outcome;
    }

private:
    Receiver _receiver;
    uint8_t _chan;
    bool _buffers;
    Signing _signing;
    mavlink_message_t _rx{};
    mavlink_status_t _status{};
    Outcome _outcome;
};

QByteArray heartbeat(uint8_t chan)
{
    mavlink_message_t msg;
    mavlink_msg_heartbeat_pack_chan(1, 1, chan, &msg, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, 0, 7, MAV_STATE_ACTIVE);
    return frameBytes(msg);
}

QByteArray statusText(uint8_t chan, const char *text)
{
    mavlink_message_t msg;
    mavlink_msg_statustext_pack_chan(1, 1, chan, &msg, MAV_SEVERITY_INFO, text, 0, 0);
    return frameBytes(msg);
}

// Frames from the whole dialect, a fifth as MAVLink 1, each behind a piece of noise of
// one kind: random bytes, runs of start bytes, a cut-off frame, a frame with a flipped
// bit or a bad checksum, a MAVLink 1 look-alike header.
QByteArray noisyStream(int frames, QRandomGenerator &rng)
{
    QByteArray stream;
    for (int i = 0; i < frames; i++) {
        auto frame = [&rng](int k) {
            const mavlink_test_dispatch_t &d = mavlink_test_dispatch[rng.bounded(mavlink_test_dispatch_count)];
            const QByteArray fields = randomPayload(mavlink_get_message_info_by_id(d.msgid), d.size, rng,
                                                    rng.bounded(2) ? UINT_MAX : 1 + rng.bounded(8u));
            mavlink_status_t *status = mavlink_get_channel_status(kTx);
            status->flags = k % 5 == 0 ? MAVLINK_STATUS_FLAG_OUT_MAVLINK1 : 0;
            mavlink_message_t msg;
            d.pack_chan(1, 1, kTx, &msg, fields.constData());
            status->flags = 0;
            return frameBytes(msg);
        };
        QByteArray noise;
        switch (rng.bounded(7)) {
        case 0:
            noise.resize(1 + rng.bounded(40));
            for (char &c : noise) {
                c = char(rng.bounded(256));
            }
            break;
        case 1:
            noise.fill(char(rng.bounded(2) ? MAVLINK_STX : MAVLINK_STX_MAVLINK1), 1 + rng.bounded(12));
            break;
        case 2: {
            const QByteArray other = frame(i + 1);
            noise = other.left(1 + rng.bounded(other.size() - 1));
            break;
        }
        case 3: {
            noise = frame(i + 1);
            const int at = rng.bounded(noise.size());
            noise[at] = char(noise[at] ^ (1 << rng.bounded(8)));
            break;
        }
        case 4:
            noise = frame(i + 1);
            noise[noise.size() - 1] = char(noise[noise.size() - 1] ^ 0x5a);
            break;
        case 5:
            noise = QByteArray::fromHex("fe09");
            for (int k = 0; k < 4 + int(rng.bounded(12)); k++) {
                noise.append(char(rng.bounded(256)));
            }
            break;
        default:
            break; // frames back to back
        }
        stream += noise;
        stream += frame(i);
    }
    return stream;
}

// Signed frames from two senders with unsigned ones between them; one frame sent again
// (a replay), one from a new stream a long time behind (stale), one under another key.
QByteArray signedStream()
{
    Signing sender(1);
    sender.signing.timestamp = 5000000000ULL;
    Signing late(1);
    late.signing.timestamp = 1000;
    Signing stranger(9);
    stranger.signing.timestamp = 5000000000ULL;

    QByteArray stream;
    sender.attach(kTx, true);
    const QByteArray first = statusText(kTx, "first");
    stream += first + heartbeat(kTx) + statusText(kTx, "second");
    mavlink_get_channel_status(kTx)->signing = nullptr;
    stream += heartbeat(kTx) + statusText(kTx, "unsigned text");
    stream += first; // replayed
    late.attach(kTxOther, true);
    stream += statusText(kTxOther, "stale"); // a new stream far behind
    stranger.attach(kTxOther, true);
    stream += statusText(kTxOther, "other key");
    sender.attach(kTx, true);
    const QByteArray cut = statusText(kTx, "cut before its signature");
    stream += cut.left(cut.size() - MAVLINK_SIGNATURE_BLOCK_LEN) + heartbeat(kTx) + statusText(kTx, "third");
    mavlink_get_channel_status(kTx)->signing = nullptr;
    mavlink_get_channel_status(kTxOther)->signing = nullptr;
    mavlink_get_channel_status(kTx)->signing_streams = nullptr;
    mavlink_get_channel_status(kTxOther)->signing_streams = nullptr;
    return stream;
}

QByteArray recording(const QString &name)
{
    QFile file(TestEnvironment::nodeModulesDir() + QStringLiteral("/node-mavlink/examples/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void MAVLinkParseBufferTest::init()
{
    resetChannels();
}

void MAVLinkParseBufferTest::agreesWithByteWise_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("cuts");
    QTest::addColumn<int>("receiver");
    QTest::addColumn<int>("minFrames");

    resetChannels();
    const QByteArray raw = recording(QStringLiteral("mavlink-v2-3412-packets.bin"));
    const QByteArray tlog = recording(QStringLiteral("vtol.tlog"));
    QRandomGenerator rng(17);
    const QByteArray noisy = noisyStream(600, rng);

    mavlink_message_t msg;
    mavlink_msg_param_value_pack_chan(1, 1, kTx, &msg, "SYSID_THISMAV", 1.0f, MAV_PARAM_TYPE_INT32, 300, 17);
    const QByteArray one = frameBytes(msg);
    mavlink_get_channel_status(kTx)->flags = MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    const QByteArray oneV1 = heartbeat(kTx);
    mavlink_get_channel_status(kTx)->flags = 0;
    QByteArray badCrc = one;
    badCrc[badCrc.size() - 2] = char(badCrc[badCrc.size() - 2] ^ 0x01);
    const QByteArray signedFrames = signedStream();

    const auto row = [](const char *name, const QByteArray &stream, Cuts cuts, Receiver receiver, int minFrames) {
        QTest::newRow(name) << stream << int(cuts) << int(receiver) << minFrames;
    };
    row("3412-packet recording, whole", raw, Cuts::Whole, Receiver::Channel, 3000);
    row("3412-packet recording, link reads", raw, Cuts::Reads, Receiver::Channel, 3000);
    row("vtol.tlog as recorded, timestamps between frames", tlog, Cuts::Reads, Receiver::Channel, 10000);
    row("vtol.tlog, random cuts", tlog, Cuts::Random, Receiver::Channel, 10000);
    row("noise and frames, v1 and v2, random cuts", noisy, Cuts::Random, Receiver::Channel, 600);
    row("noise and frames, whole", noisy, Cuts::Whole, Receiver::Channel, 600);
    row("noise and frames, mixed with single bytes", noisy, Cuts::MixedBytes, Receiver::Channel, 600);
    row("noise and frames, caller-owned state", noisy, Cuts::Random, Receiver::CallerState, 100);
    row("one frame, every split point", one + one, Cuts::EverySplit, Receiver::Channel, 2);
    row("MAVLink 1 frame, every split point", oneV1 + oneV1, Cuts::EverySplit, Receiver::Channel, 2);
    row("truncated frame before a good one, every split point", one.left(20) + one, Cuts::EverySplit,
        Receiver::Channel, 1);
    row("bad checksum before a good one, every split point", badCrc + one, Cuts::EverySplit, Receiver::Channel, 1);
    row("signed, replayed and stale frames, every split point", signedFrames, Cuts::EverySplit, Receiver::Signing,
        4);
    row("signed, replayed and stale frames, whole", signedFrames, Cuts::Whole, Receiver::Signing, 4);
}

void MAVLinkParseBufferTest::agreesWithByteWise()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, cuts);
    QFETCH(int, receiver);
    QFETCH(int, minFrames);
    QVERIFY2(!stream.isEmpty(), "recording missing from node-mavlink's examples");

    const auto kind = Receiver(receiver);
    const int splits = Cuts(cuts) == Cuts::EverySplit ? int(stream.size()) + 1 : 1;
    for (int split = 0; split < splits; split++) {
        resetChannels();
        Run byteWise(kind, kByteWise, false);
        byteWise.bytes(stream.constData(), int(stream.size()));
        const Outcome expected = byteWise.finish();
        QVERIFY2(expected.frames.size() >= minFrames, qPrintable(QString::number(expected.frames.size())));

        Run buffers(kind, kBuffer, true);
        QRandomGenerator rng(uint32_t(split + 1));
        QList<int> lengths = Cuts(cuts) == Cuts::EverySplit
                                 ? QList<int>{split, int(stream.size()) - split}
                                 : cutLengths(Cuts(cuts), int(stream.size()), rng);
        int at = 0;
        for (int i = 0; i < lengths.size(); i++) {
            buffers.bytes(stream.constData() + at, lengths[i], Cuts(cuts) == Cuts::MixedBytes && i % 2 == 1);
            at += lengths[i];
        }
        const Outcome actual = buffers.finish();

        const QByteArray where = "split at " + QByteArray::number(split);
        QVERIFY2(actual.frames.size() == expected.frames.size(), where);
        for (int i = 0; i < expected.frames.size(); i++) {
            QVERIFY2(actual.frames[i] == expected.frames[i], where + ", frame " + QByteArray::number(i));
        }
        QVERIFY2(actual.parseError == expected.parseError, where);
        QVERIFY2(actual.success == expected.success, where);
        QVERIFY2(actual.drop == expected.drop, where);
        QVERIFY2(actual.rxSeq == expected.rxSeq, where);
        QVERIFY2(actual.flags == expected.flags, where);
        QVERIFY2(actual.parseState == expected.parseState, where);
        QVERIFY2(actual.signingStatus == expected.signingStatus, where);
        QVERIFY2(actual.signingTimestamp == expected.signingTimestamp, where);
        QVERIFY2(actual.streams == expected.streams, where);
    }
}

QTEST_GUILESS_MAIN(MAVLinkParseBufferTest)
#include "MAVLinkParseBufferTest.moc"
