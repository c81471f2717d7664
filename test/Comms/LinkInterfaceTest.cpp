#include "CommsTestSupport.h"
#include "LinkManager.h"
#include "SigningController.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The link base: channel and signing controller, framing of sent messages, writes from
// other threads and the vehicle reference count.
class LinkInterfaceTest : public QObject
{
    Q_OBJECT

private slots:
    void channelAllocation();
    void sendFraming_data();
    void sendFraming();
    void sendSigned();
    void writesFromOtherThreads();
    void vehicleReferences();

private:
    static std::shared_ptr<TestLink> makeLink()
    {
        return std::make_shared<TestLink>(std::make_shared<TestConfiguration>(QStringLiteral("test")));
    }
};

void LinkInterfaceTest::channelAllocation()
{
    const auto link = makeLink();
    QCOMPARE(link->signingController(), nullptr);
    QVERIFY(!link->mavlinkChannelIsSet());

    QVERIFY(link->_allocateMavlinkChannel());
    const uint8_t channel = link->mavlinkChannel();
    QVERIFY(channel >= 1 && channel <= 15);
    SigningController *controller = link->signingController();
    QVERIFY(controller);
    QCOMPARE(int(controller->channelNumber()), int(channel));
    // The channel sends MAVLink 2.
    QCOMPARE(mavlink_get_channel_status(channel)->flags & MAVLINK_STATUS_FLAG_OUT_MAVLINK1, 0);

    // A second allocation keeps channel and controller.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already have"));
    QVERIFY(link->_allocateMavlinkChannel());
    QCOMPARE(link->mavlinkChannel(), channel);
    QCOMPARE(link->signingController(), controller);

    // Leave a half-parsed frame behind: freeing resets the parser for the next user.
    mavlink_get_channel_status(channel)->parse_state = MAVLINK_PARSE_STATE_GOT_LENGTH;
    link->_freeMavlinkChannel();
    QCOMPARE(mavlink_get_channel_status(channel)->parse_state, MAVLINK_PARSE_STATE_IDLE);
    QCOMPARE(link->signingController(), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("mavlinkChannelIsSet\\(\\) == false"));
    QCOMPARE(link->mavlinkChannel(), LinkManager::invalidMavlinkChannel());

    // Freeing again without a channel only logs; the channel is handed out again.
    link->_freeMavlinkChannel();
    const auto other = makeLink();
    QVERIFY(other->_allocateMavlinkChannel());
    QCOMPARE(other->mavlinkChannel(), channel);
    other->_freeMavlinkChannel();
}

void LinkInterfaceTest::sendFraming_data()
{
    QTest::addColumn<int>("magic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("sentLength");
    QTest::addColumn<int>("frameSize");

    QTest::newRow("v2 trailing zeros") << MAVLINK_STX << QByteArray("\x01\x02\x00\x00\x00", 5) << 2 << 2 + 12;
    QTest::newRow("v2 all zeros") << MAVLINK_STX << QByteArray(9, '\0') << 1 << 1 + 12;
    QTest::newRow("v2 empty") << MAVLINK_STX << QByteArray() << 0 << 12;
    QTest::newRow("v2 no zeros") << MAVLINK_STX << QByteArray("\x01\x02\x03", 3) << 3 << 3 + 12;
    QTest::newRow("v1 not shortened") << MAVLINK_STX_MAVLINK1 << QByteArray(9, '\0') << 9 << 9 + 8;
}

void LinkInterfaceTest::sendFraming()
{
    QFETCH(int, magic);
    QFETCH(QByteArray, payload);
    QFETCH(int, sentLength);
    QFETCH(int, frameSize);

    const auto link = makeLink();
    mavlink_message_t message{};
    message.magic = uint8_t(magic);
    message.len = uint8_t(payload.size());
    message.seq = 7;
    message.sysid = 42;
    message.compid = 1;
    message.msgid = 0x012345 & (magic == MAVLINK_STX ? 0xffffff : 0xff);
    message.ck[0] = 0xAB;
    message.ck[1] = 0xCD;
    memcpy(_MAV_PAYLOAD_NON_CONST(&message), payload.constData(), size_t(payload.size()));

    link->sendMessageThreadSafe(message);
    QCOMPARE(link->written.size(), 1);
    const QByteArray frame = link->written.first();
    QCOMPARE(frame.size(), frameSize);
    QCOMPARE(uint8_t(frame[0]), uint8_t(magic));
    QCOMPARE(int(uint8_t(frame[1])), sentLength);
    // The stored checksum goes out as it is, right after the payload.
    const int headerSize = magic == MAVLINK_STX ? 10 : 6;
    QCOMPARE(uint8_t(frame[headerSize + sentLength]), uint8_t(0xAB));
    QCOMPARE(uint8_t(frame[headerSize + sentLength + 1]), uint8_t(0xCD));
    if (magic == MAVLINK_STX) {
        QCOMPARE(uint8_t(frame[7]), uint8_t(0x45));
        QCOMPARE(uint8_t(frame[8]), uint8_t(0x23));
        QCOMPARE(uint8_t(frame[9]), uint8_t(0x01));
    }
}

void LinkInterfaceTest::sendSigned()
{
    const auto link = makeLink();
    QVERIFY(link->_allocateMavlinkChannel());
    const QByteArray key(32, '\x5a');
    QVERIFY(link->signingController()->initSigningImmediate(
        key, MAVLinkSigning::UnsignedAcceptancePolicy::Handshake, QStringLiteral("k")));

    mavlink_message_t message{};
    (void) mavlink_msg_heartbeat_pack_chan(255, 190, link->mavlinkChannel(), &message, MAV_TYPE_GCS,
                                           MAV_AUTOPILOT_INVALID, 0, 0, MAV_STATE_ACTIVE);
    link->sendMessageThreadSafe(message);
    QCOMPARE(link->written.size(), 1);
    QVERIFY(message.incompat_flags & MAVLINK_IFLAG_SIGNED);
    QCOMPARE(link->written.first().size(), message.len + 25);

    // The written frame parses and verifies with the same key on another channel.
    mavlink_message_t parsed{};
    mavlink_status_t status{};
    uint8_t result = MAVLINK_FRAMING_INCOMPLETE;
    for (const char byte : link->written.first()) {
        result = mavlink_frame_char(MAVLINK_COMM_0, uint8_t(byte), &parsed, &status);
    }
    QCOMPARE(result, uint8_t(MAVLINK_FRAMING_OK));
    MAVLinkSigning::SigningKey signingKey{};
    memcpy(signingKey.data(), key.constData(), signingKey.size());
    QVERIFY(MAVLinkSigning::verifySignature(signingKey, parsed));
    link->_freeMavlinkChannel();
}

void LinkInterfaceTest::writesFromOtherThreads()
{
    const auto link = makeLink();
    constexpr int kWrites = 200;
    std::unique_ptr<QThread> sender(QThread::create([&link] {
        for (int i = 0; i < kWrites; i++) {
            const QByteArray bytes = QByteArray::number(i);
            link->writeBytesThreadSafe(bytes.constData(), int(bytes.size()));
        }
    }));
    sender->start();
    QVERIFY(sender->wait(60000));

    QTRY_COMPARE(link->written.size(), kWrites);
    for (int i = 0; i < kWrites; i++) {
        QCOMPARE(link->written.at(i), QByteArray::number(i));
        QCOMPARE(link->writeThreads.at(i), QThread::currentThread());
    }

    // Nothing to write is not a write.
    link->writeBytesThreadSafe(nullptr, 3);
    link->writeBytesThreadSafe("x", 0);
    QCoreApplication::processEvents();
    QCOMPARE(link->written.size(), kWrites);
}

void LinkInterfaceTest::vehicleReferences()
{
    const auto link = makeLink();
    QVERIFY(link->_connect());
    link->addVehicleReference();
    link->addVehicleReference();

    link->removeVehicleReference();
    QCOMPARE(link->disconnectCalls, 0);
    QVERIFY(link->isConnected());

    link->removeVehicleReference();
    QCOMPARE(link->disconnectCalls, 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("called with no vehicle references"));
    link->removeVehicleReference();
    QCOMPARE(link->disconnectCalls, 1);
    QCOMPARE(link->vehicleReferenceCount(), 0);
}

QTEST_GUILESS_MAIN(LinkInterfaceTest)
#include "LinkInterfaceTest.moc"
