#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "MAVLinkSigning.h"
#include "SigningChannel.h"
#include "SigningTestSupport.h"
#include "TestEnvironment.h"
#include "TestSourceTree.h"

using namespace SigningTestSupport;

// Signatures made here verify in node-mavlink (an independent implementation), and
// node-mavlink's verify here, with the same key.
class SigningCrossCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oursVerifyInNode_data();
    void oursVerifyInNode();
    void nodeVerifiesHere_data();
    void nodeVerifiesHere();

private:
    bool runNode(const QStringList &arguments, QByteArray *output = nullptr);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    static constexpr uint8_t kChannel = 10;
    QTemporaryDir m_dir;
    QByteArray m_key;
    SigningChannel *m_channel = nullptr;
};

bool SigningCrossCheckTest::runNode(const QStringList &arguments, QByteArray *output)
{
    QProcess node;
    node.setProgram(QStringLiteral(ZVR_NODE_EXECUTABLE));
    node.setArguments(QStringList{zvrSourcePath(QStringLiteral(ZVR_SIGNCHECK_SCRIPT))} + arguments);
    node.start();
    if (!node.waitForFinished(120000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        qWarning() << "node" << arguments.first() << "failed:" << node.readAllStandardError();
        return false;
    }
    if (output) {
        *output = node.readAllStandardOutput();
    }
    return true;
}

void SigningCrossCheckTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(TestEnvironment::nodeModulesDir() + "/node-mavlink/package.json"));
    m_key = keyBytes(33);
}

void SigningCrossCheckTest::init()
{
    resetChannel(kChannel);
    m_channel = new SigningChannel;
}

void SigningCrossCheckTest::cleanup()
{
    m_channel->init(mavlink_channel_t(kChannel), {}, nullptr, 0, {}, true);
    delete m_channel;
    resetChannel(kChannel);
}

void SigningCrossCheckTest::oursVerifyInNode_data()
{
    QTest::addColumn<bool>("sameKey");
    QTest::newRow("same key") << true;
    QTest::newRow("other key") << false;
}

void SigningCrossCheckTest::oursVerifyInNode()
{
    QFETCH(bool, sameKey);
    QByteArray frames;
    // Packed before signing was switched on, then signed at send time.
    mavlink_message_t early = heartbeat(kChannel, 255, 190);
    mavlink_message_t command;
    mavlink_msg_command_long_pack_chan(255, 190, kChannel, &command, 1, 1, MAV_CMD_COMPONENT_ARM_DISARM, 0, 1, 0, 0, 0,
                                       0, 0, 0);
    QVERIFY(m_channel->init(mavlink_channel_t(kChannel), m_key,
                            &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "k", true));
    QVERIFY(m_channel->signOutgoing(early));
    QVERIFY(m_channel->signOutgoing(command));
    // Packed while signing (the library signs it) and signed again at send time.
    mavlink_message_t text = statusText(kChannel, MAV_SEVERITY_INFO, "from the ground");
    QVERIFY(m_channel->signOutgoing(text));
    mavlink_message_t setup;
    QVERIFY(MAVLinkSigning::encodeSetupSigning(mavlink_channel_t(kChannel), 255, 190, {1, 1}, m_key, setup));
    QVERIFY(m_channel->signOutgoing(setup));
    for (const mavlink_message_t *msg : {&early, &command, &text, &setup}) {
        frames += frameBytes(*msg);
    }
    QFile file(path("ours.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(frames);
    file.close();

    const QByteArray checkKey = sameKey ? m_key : keyBytes(34);
    QByteArray output;
    QVERIFY(runNode({"verify", QString::fromLatin1(checkKey.toHex()), path("ours.bin")}, &output));
    const QJsonObject result = QJsonDocument::fromJson(output).object();
    QCOMPARE(result.value("invalid").toInt(), 0);
    const QJsonArray records = result.value("records").toArray();
    QCOMPARE(records.size(), 4);
    const QList<int> ids{MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_COMMAND_LONG, MAVLINK_MSG_ID_STATUSTEXT,
                         MAVLINK_MSG_ID_SETUP_SIGNING};
    for (int i = 0; i < records.size(); ++i) {
        const QJsonObject record = records[i].toObject();
        QCOMPARE(record.value("msgid").toInt(), ids[i]);
        QVERIFY(record.value("signed").toBool());
        QCOMPARE(record.value("matches").toBool(), sameKey);
        QCOMPARE(record.value("linkId").toInt(), int(kChannel));
    }
}

void SigningCrossCheckTest::nodeVerifiesHere_data()
{
    QTest::addColumn<bool>("sameKey");
    QTest::newRow("same key") << true;
    QTest::newRow("other key") << false;
}

void SigningCrossCheckTest::nodeVerifiesHere()
{
    QFETCH(bool, sameKey);
    QVERIFY(runNode({"sign", QString::fromLatin1(m_key.toHex()), path("node.bin"), "3"}));
    QFile file(path("node.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray frames = file.readAll();

    // Only RADIO_STATUS passes unsigned: each of these needs its signature to get in.
    QVERIFY(m_channel->init(mavlink_channel_t(kChannel), sameKey ? m_key : keyBytes(34),
                            &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "k", false));
    const QList<mavlink_message_t> accepted = parse(kChannel, frames);
    if (!sameKey) {
        QCOMPARE(accepted.size(), 0);
        QCOMPARE(m_channel->lastSigningStatus(), int(MAVLINK_SIGNING_STATUS_BAD_SIGNATURE));
        return;
    }
    QCOMPARE(accepted.size(), 3);
    QCOMPARE(accepted[0].msgid, uint32_t(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(accepted[1].msgid, uint32_t(MAVLINK_MSG_ID_STATUSTEXT));
    QCOMPARE(accepted[2].msgid, uint32_t(MAVLINK_MSG_ID_ATTITUDE));
    for (const mavlink_message_t &msg : accepted) {
        QVERIFY(MAVLinkSigning::verifySignature(m_key, msg));
        QCOMPARE(msg.signature[0], uint8_t(3));
    }
    QCOMPARE(m_channel->streamCount(), 1);
    // The same frames again are replays.
    QCOMPARE(parse(kChannel, frames).size(), 0);
    QCOMPARE(m_channel->lastSigningStatus(), int(MAVLINK_SIGNING_STATUS_REPLAY));
}

QTEST_GUILESS_MAIN(SigningCrossCheckTest)
#include "SigningCrossCheckTest.moc"
