#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cstring>

#include <mavlink.h>
#include <mavlink_test_dispatch.h>

#include "MAVLinkTestSupport.h"
#include "TestEnvironment.h"
#include "TestSourceTree.h"

using namespace MAVLinkTestSupport;

// Our library against node-mavlink, an independent implementation: its frames
// (MAVLink 1, 2 and signed, random values, truncated payloads) parse and decode
// here, ours parse, verify and decode there, and both count the recordings it
// ships alike.
class MAVLinkCrossCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nodeFramesDecodeHere_data();
    void nodeFramesDecodeHere();
    void ourFramesDecodeInNode();
    void recordingsCountAlike_data();
    void recordingsCountAlike();

private:
    bool runNode(const QStringList &arguments, QByteArray *output = nullptr);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QJsonObject m_node; // what node-mavlink encoded (node_expected.json)
};

namespace {

const char *typeName(mavlink_message_type_t type)
{
    switch (type) {
    case MAVLINK_TYPE_CHAR: return "char";
    case MAVLINK_TYPE_UINT8_T: return "uint8_t";
    case MAVLINK_TYPE_INT8_T: return "int8_t";
    case MAVLINK_TYPE_UINT16_T: return "uint16_t";
    case MAVLINK_TYPE_INT16_T: return "int16_t";
    case MAVLINK_TYPE_UINT32_T: return "uint32_t";
    case MAVLINK_TYPE_INT32_T: return "int32_t";
    case MAVLINK_TYPE_UINT64_T: return "uint64_t";
    case MAVLINK_TYPE_INT64_T: return "int64_t";
    case MAVLINK_TYPE_FLOAT: return "float";
    case MAVLINK_TYPE_DOUBLE: return "double";
    }
    return "?";
}

template <typename T> T readAt(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// One element in the JSON form shared with crosscheck.js: integers as decimal
// strings, reals as numbers.
QJsonValue elementValue(mavlink_message_type_t type, const char *at)
{
    switch (type) {
    case MAVLINK_TYPE_CHAR:
    case MAVLINK_TYPE_UINT8_T: return QString::number(readAt<uint8_t>(at));
    case MAVLINK_TYPE_INT8_T: return QString::number(readAt<int8_t>(at));
    case MAVLINK_TYPE_UINT16_T: return QString::number(readAt<uint16_t>(at));
    case MAVLINK_TYPE_INT16_T: return QString::number(readAt<int16_t>(at));
    case MAVLINK_TYPE_UINT32_T: return QString::number(readAt<uint32_t>(at));
    case MAVLINK_TYPE_INT32_T: return QString::number(readAt<int32_t>(at));
    case MAVLINK_TYPE_UINT64_T: return QString::number(readAt<quint64>(at));
    case MAVLINK_TYPE_INT64_T: return QString::number(readAt<qint64>(at));
    case MAVLINK_TYPE_FLOAT: return double(readAt<float>(at));
    case MAVLINK_TYPE_DOUBLE: return readAt<double>(at);
    }
    return QJsonValue();
}

QJsonValue fieldValue(const mavlink_field_info_t &f, const char *payload)
{
    const char *at = payload + f.wire_offset;
    if (f.type == MAVLINK_TYPE_CHAR && f.array_length) {
        return QString::fromLatin1(at, int(qstrnlen(at, f.array_length)));
    }
    if (f.array_length) {
        QJsonArray list;
        for (unsigned k = 0; k < f.array_length; k++) {
            list.append(elementValue(f.type, at + k * typeSize(f.type)));
        }
        return list;
    }
    return elementValue(f.type, at);
}

QJsonObject fieldValues(const mavlink_message_info_t *info, const char *payload)
{
    QJsonObject fields;
    for (unsigned i = 0; i < info->num_fields; i++) {
        fields.insert(QString::fromLatin1(info->fields[i].name), fieldValue(info->fields[i], payload));
    }
    return fields;
}

bool sameValue(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        if (x.size() != y.size()) {
            return false;
        }
        for (int i = 0; i < x.size(); i++) {
            if (!sameValue(x[i], y[i])) {
                return false;
            }
        }
        return true;
    }
    if (a.isDouble() && b.isDouble()) {
        return a.toDouble() == b.toDouble();
    }
    return a == b;
}

QString differences(const QJsonObject &expected, const QJsonObject &actual)
{
    QStringList out;
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        if (!sameValue(expected.value(it.key()), it.value())) {
            out << QString("%1: expected %2, got %3")
                       .arg(it.key(), QJsonDocument(QJsonArray{expected.value(it.key())}).toJson(QJsonDocument::Compact),
                            QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact));
        }
    }
    return out.join("; ");
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &name, const QByteArray &data)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A telemetry log is a sequence of 8-byte big-endian timestamps, each followed by one frame.
QHash<uint32_t, int> countTlog(uint8_t chan, const QByteArray &log, int *frames)
{
    QHash<uint32_t, int> counts;
    *frames = 0;
    qsizetype pos = 0;
    while (pos + 8 + 2 <= log.size()) {
        pos += 8;
        const uint8_t magic = uint8_t(log[pos]);
        const int len = uint8_t(log[pos + 1]);
        int frameLen = len + 8;
        if (magic == MAVLINK_STX) {
            frameLen = len + MAVLINK_NUM_NON_PAYLOAD_BYTES
                       + ((uint8_t(log[pos + 2]) & MAVLINK_IFLAG_SIGNED) ? MAVLINK_SIGNATURE_BLOCK_LEN : 0);
        } else if (magic != MAVLINK_STX_MAVLINK1) {
            return {};
        }
        (*frames)++;
        for (const mavlink_message_t &msg : parse(chan, log.mid(pos, frameLen))) {
            counts[msg.msgid]++;
        }
        pos += frameLen;
    }
    return counts;
}

} // namespace

bool MAVLinkCrossCheckTest::runNode(const QStringList &arguments, QByteArray *output)
{
    QProcess node;
    node.setProgram(QStringLiteral(ZVR_NODE_EXECUTABLE));
    node.setArguments(QStringList{zvrSourcePath(QStringLiteral(ZVR_MAVLINK_CROSSCHECK_SCRIPT))} + arguments);
    node.start();
    if (!node.waitForFinished(180000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        qWarning() << "node" << arguments << "failed:" << node.readAllStandardError();
        return false;
    }
    if (output) {
        *output = node.readAllStandardOutput();
    }
    return true;
}

void MAVLinkCrossCheckTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(TestEnvironment::nodeModulesDir() + "/node-mavlink/package.json"));

    // Our message table, for node-mavlink to pick the messages both define alike.
    unsigned count = 0;
    const mavlink_message_info_t *infos = mavlink_get_message_info_table(&count);
    QJsonArray messages;
    for (unsigned i = 0; i < count; i++) {
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(infos[i].msgid);
        QJsonArray fields;
        for (unsigned k = 0; k < infos[i].num_fields; k++) {
            const mavlink_field_info_t &f = infos[i].fields[k];
            fields.append(QJsonObject{{"name", f.name}, {"type", typeName(f.type)},
                                      {"array_length", int(f.array_length)}, {"offset", int(f.wire_offset)}});
        }
        messages.append(QJsonObject{{"id", qint64(infos[i].msgid)}, {"name", infos[i].name},
                                    {"crc_extra", entry->crc_extra}, {"min_len", entry->min_msg_len},
                                    {"max_len", entry->max_msg_len}, {"fields", fields}});
    }
    QVERIFY(writeFile(path("ours.json"), QJsonDocument(QJsonObject{{"messages", messages}}).toJson()));
    QVERIFY(runNode({"encode", m_dir.path(), "20260311"}));
    m_node = QJsonDocument::fromJson(readFile(path("node_expected.json"))).object();

    const QJsonArray matched = m_node.value("matched").toArray();
    const QJsonArray skipped = m_node.value("skipped").toArray();
    qInfo() << "messages defined alike by both:" << matched.size() << "others:" << skipped.size();
    for (const QJsonValue &s : skipped) {
        const QJsonObject o = s.toObject();
        qInfo().noquote() << "  not compared:" << o.value("name").toString() << "-" << o.value("reason").toString();
    }
    // A broad sample: most of the dialect must be comparable.
    QVERIFY(matched.size() >= 300);
}

void MAVLinkCrossCheckTest::init()
{
    resetChannels();
}

void MAVLinkCrossCheckTest::nodeFramesDecodeHere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("MAVLink 1 and 2") << "unsigned";
    QTest::newRow("MAVLink 2 signed") << "signed";
}

void MAVLinkCrossCheckTest::nodeFramesDecodeHere()
{
    QFETCH(QString, kind);
    constexpr uint8_t chan = 4;
    Signing receiving;
    if (kind == "signed") {
        const QByteArray key = QByteArray::fromHex(m_node.value("key").toString().toLatin1());
        QCOMPARE(key.size(), 32);
        std::memcpy(receiving.signing.secret_key, key.constData(), 32);
        receiving.attach(chan, false);
    }

    const QByteArray stream = readFile(path(QString("node_%1.bin").arg(kind)));
    const QJsonArray records = m_node.value(kind).toArray();
    const QList<mavlink_message_t> received = parse(chan, stream);
    QCOMPARE(mavlink_get_channel_status(chan)->parse_error, 0u);
    QCOMPARE(received.size(), records.size());

    int truncated = 0;
    for (int i = 0; i < received.size(); i++) {
        const mavlink_message_t &msg = received[i];
        const QJsonObject record = records[i].toObject();
        const QString where = QString("frame %1 (%2, id %3)").arg(i).arg(record.value("variant").toString()).arg(msg.msgid);
        QVERIFY2(msg.msgid == uint32_t(record.value("msgid").toInt()), qPrintable(where));
        QVERIFY2(msg.sysid == record.value("sysid").toInt() && msg.compid == record.value("compid").toInt()
                     && msg.seq == record.value("seq").toInt(),
                 qPrintable(where));
        QCOMPARE(bool(msg.incompat_flags & MAVLINK_IFLAG_SIGNED), kind == "signed");
        const mavlink_message_info_t *info = mavlink_get_message_info(&msg);
        QVERIFY(info);
        if (msg.len < mavlink_get_msg_entry(msg.msgid)->max_msg_len) {
            truncated++;
        }

        // Through the field table on the received payload, and through the message's own decode.
        const QString diff = differences(record.value("fields").toObject(), fieldValues(info, _MAV_PAYLOAD(&msg)));
        QVERIFY2(diff.isEmpty(), qPrintable(where + ": " + diff));
        const mavlink_test_dispatch_t *d = nullptr;
        for (unsigned k = 0; k < mavlink_test_dispatch_count && !d; k++) {
            if (mavlink_test_dispatch[k].msgid == msg.msgid) {
                d = &mavlink_test_dispatch[k];
            }
        }
        QVERIFY(d);
        QByteArray decoded(d->size, '\x55');
        d->decode(&msg, decoded.data());
        QVERIFY2(decoded == QByteArray(_MAV_PAYLOAD(&msg), d->size), qPrintable(where));
    }
    // node-mavlink truncates MAVLink 2 payloads too; make sure that path was exercised.
    QVERIFY(truncated > 0);
    if (kind == "signed") {
        QCOMPARE(receiving.signing.last_status, MAVLINK_SIGNING_STATUS_OK);
    }
}

void MAVLinkCrossCheckTest::ourFramesDecodeInNode()
{
    constexpr uint8_t v1Chan = 5;
    constexpr uint8_t v2Chan = 6;
    constexpr uint8_t signedChan = 7;
    mavlink_get_channel_status(v1Chan)->flags |= MAVLINK_STATUS_FLAG_OUT_MAVLINK1;
    Signing sending;
    const QByteArray key = QByteArray::fromHex(m_node.value("key").toString().toLatin1());
    std::memcpy(sending.signing.secret_key, key.constData(), 32);
    sending.signing.timestamp = 500000000000ULL;
    sending.attach(signedChan, true);
    sending.signing.link_id = uint8_t(m_node.value("link_id").toInt());

    QHash<uint32_t, const mavlink_test_dispatch_t *> dispatch;
    for (unsigned k = 0; k < mavlink_test_dispatch_count; k++) {
        dispatch.insert(mavlink_test_dispatch[k].msgid, &mavlink_test_dispatch[k]);
    }

    QRandomGenerator rng(77);
    QByteArray unsignedStream;
    QByteArray signedStream;
    QJsonArray unsignedRecords;
    QJsonArray signedRecords;
    for (const QJsonValue &id : m_node.value("matched").toArray()) {
        const mavlink_test_dispatch_t *d = dispatch.value(uint32_t(id.toInteger()));
        QVERIFY(d);
        const mavlink_message_info_t *info = mavlink_get_message_info_by_id(d->msgid);
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(d->msgid);
        for (const unsigned zeroFrom : {UINT_MAX, info->num_fields / 2}) {
            QByteArray fields = randomPayload(info, d->size, rng, zeroFrom);
            if (d->msgid == MAVLINK_MSG_ID_HEARTBEAT) {
                fields[offsetof(mavlink_heartbeat_t, mavlink_version)] = char(MAVLINK_VERSION);
            }
            for (const uint8_t chan : {v1Chan, v2Chan, signedChan}) {
                if (chan == v1Chan && d->msgid >= 256) {
                    continue;
                }
                mavlink_message_t msg;
                const uint8_t sysid = uint8_t(1 + rng.bounded(254));
                const uint8_t compid = uint8_t(rng.bounded(256));
                QVERIFY(d->pack_chan(sysid, compid, chan, &msg, fields.constData()) > 0);
                QByteArray expected = fields;
                if (chan == v1Chan) {
                    std::memset(expected.data() + entry->min_msg_len, 0, size_t(d->size - entry->min_msg_len));
                }
                const QJsonObject record{{"msgid", qint64(d->msgid)}, {"sysid", sysid}, {"compid", compid},
                                         {"seq", msg.seq}, {"signed", chan == signedChan},
                                         {"fields", fieldValues(info, expected.constData())}};
                if (chan == signedChan) {
                    signedStream += frameBytes(msg);
                    signedRecords.append(record);
                } else {
                    unsignedStream += frameBytes(msg);
                    unsignedRecords.append(record);
                }
            }
        }
    }
    QVERIFY(writeFile(path("ours_unsigned.bin"), unsignedStream));
    QVERIFY(writeFile(path("ours_signed.bin"), signedStream));
    const QJsonObject expected{{"key", QString::fromLatin1(key.toHex())}, {"link_id", sending.signing.link_id},
                               {"unsigned", unsignedRecords}, {"signed", signedRecords}};
    QVERIFY(writeFile(path("ours_expected.json"), QJsonDocument(expected).toJson(QJsonDocument::Compact)));

    QVERIFY(runNode({"decode", m_dir.path()}));
    const QJsonObject result = QJsonDocument::fromJson(readFile(path("ours_result.json"))).object();
    const QJsonArray mismatches = result.value("mismatches").toArray();
    for (int i = 0; i < qMin(10, int(mismatches.size())); i++) {
        qWarning().noquote() << mismatches[i].toString();
    }
    QCOMPARE(mismatches.size(), 0);
    for (const QString part : {"unsigned", "signed"}) {
        const QJsonObject counts = result.value(part).toObject();
        const int sent = part == "signed" ? int(signedRecords.size()) : int(unsignedRecords.size());
        QCOMPARE(counts.value("frames").toInt(), sent);
        QCOMPARE(counts.value("valid").toInt(), sent);
        QCOMPARE(counts.value("invalid").toInt(), 0);
        QCOMPARE(counts.value("unknown").toInt(), 0);
        QCOMPARE(counts.value("bad_signatures").toInt(), 0);
    }
}

void MAVLinkCrossCheckTest::recordingsCountAlike_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("tlog");
    QTest::newRow("raw stream") << "mavlink-v2-3412-packets.bin" << false;
    QTest::newRow("telemetry log") << "vtol.tlog" << true;
}

void MAVLinkCrossCheckTest::recordingsCountAlike()
{
    QFETCH(QString, file);
    QFETCH(bool, tlog);
    const QString recording = TestEnvironment::nodeModulesDir() + "/node-mavlink/examples/" + file;
    const QByteArray data = readFile(recording);
    QVERIFY(!data.isEmpty());

    QByteArray output;
    QVERIFY(runNode({"count", recording, tlog ? "tlog" : "raw"}, &output));
    const QJsonObject node = QJsonDocument::fromJson(output).object();
    QCOMPARE(node.value("invalid").toInt(), 0);

    constexpr uint8_t chan = 8;
    QHash<uint32_t, int> ours;
    int frames = 0;
    if (tlog) {
        ours = countTlog(chan, data, &frames);
        QVERIFY(frames > 0);
    } else {
        for (const mavlink_message_t &msg : parse(chan, data)) {
            ours[msg.msgid]++;
        }
    }
    const mavlink_status_t *status = mavlink_get_channel_status(chan);
    QCOMPARE(status->packet_rx_drop_count, 0u); // no checksum or signature failures

    QHash<uint32_t, int> theirs;
    const QJsonObject perId = node.value("per_id").toObject();
    for (auto it = perId.begin(); it != perId.end(); ++it) {
        theirs.insert(it.key().toUInt(), it.value().toInt());
    }
    int total = 0;
    int onlyOurs = 0;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        total += it.value();
        if (!theirs.contains(it.key())) {
            onlyOurs += it.value();
        }
    }
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        QVERIFY2(ours.value(it.key()) == it.value(), qPrintable(QString("message id %1").arg(it.key())));
    }
    // Every frame node-mavlink has no definition for is one we decode, or one we
    // refuse as unknown too (refused by id, the only parse errors of a clean stream).
    QCOMPARE(onlyOurs + int(status->parse_error), node.value("unknown").toInt());
    qInfo().noquote() << file << ":" << total << "frames decoded of" << ours.size() << "message ids;" << onlyOurs
                      << "frames only we define," << status->parse_error << "frames neither defines";
}

QTEST_GUILESS_MAIN(MAVLinkCrossCheckTest)
#include "MAVLinkCrossCheckTest.moc"
