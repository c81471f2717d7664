#include "RTCMParser.h"
#include "RtcmTestFrames.h"

#include <QtTest/QTest>

// RTCM 3 framing: CRC-24Q, frames split and mixed with garbage, the message filter.
class RTCMParserTest : public QObject
{
    Q_OBJECT

private slots:
    void crc24q_data();
    void crc24q();
    void extract_data();
    void extract();
    void splitFrameCompletesOnSecondCall();
    void messageIdAndWhitelist();
    void byteAfterCompletedFrameStartsNewSearch();
};

void RTCMParserTest::crc24q_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<uint>("crc");
    QTest::newRow("digits") << QByteArray("123456789") << 0xCDE703u;
    QTest::newRow("abc") << QByteArray("abc") << 0x9FF359u;
}

void RTCMParserTest::crc24q()
{
    QFETCH(QByteArray, input);
    QFETCH(uint, crc);
    QCOMPARE(RTCMParser::crc24q(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size())), crc);
}

void RTCMParserTest::extract_data()
{
    const QByteArray good = RtcmTestFrames::frame(1005, 19);
    const QByteArray other = RtcmTestFrames::frame(1077, 40);
    QByteArray reserved = good;
    reserved[1] = static_cast<char>(0xFC | reserved[1]);
    // The CRC covers the length bytes too, so that frame carries its own.
    const uint32_t crc = RTCMParser::crc24q(reinterpret_cast<const uint8_t *>(reserved.constData()), 22);
    reserved[22] = char(crc >> 16);
    reserved[23] = char(crc >> 8);
    reserved[24] = char(crc);

    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("invalid");
    QTest::newRow("one frame") << good << good << 1 << 0;
    QTest::newRow("flipped byte") << RtcmTestFrames::corrupted(good) << QByteArray() << 0 << 1;
    QTest::newRow("garbage then two") << QByteArray("\x01\x02garbage") + good + other << good + other << 2 << 0;
    QTest::newRow("zero length dropped silently") << QByteArray("\xD3\x00\x00", 3) + good << good << 1 << 0;
    QTest::newRow("reserved bits set") << reserved << reserved << 1 << 0;
    QTest::newRow("bad then good") << RtcmTestFrames::corrupted(good) + other << other << 1 << 1;
    QTest::newRow("longest frame") << RtcmTestFrames::frame(1230, 1023) << RtcmTestFrames::frame(1230, 1023) << 1 << 0;
}

void RTCMParserTest::extract()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, frames);
    QFETCH(int, valid);
    QFETCH(int, invalid);
    RTCMParser parser;
    int validCount = -1;
    int invalidCount = -1;
    QCOMPARE(parser.extractValidFrames(input, &validCount, &invalidCount), frames);
    QCOMPARE(validCount, valid);
    QCOMPARE(invalidCount, invalid);
}

void RTCMParserTest::splitFrameCompletesOnSecondCall()
{
    const QByteArray good = RtcmTestFrames::frame(1005, 19);
    RTCMParser parser;
    int valid = -1;
    int invalid = -1;
    QCOMPARE(parser.extractValidFrames(good.left(10), &valid, &invalid), QByteArray());
    QCOMPARE(valid, 0);
    QCOMPARE(invalid, 0);
    QCOMPARE(parser.extractValidFrames(good.mid(10), &valid, &invalid), good);
    QCOMPARE(valid, 1);
}

void RTCMParserTest::messageIdAndWhitelist()
{
    RTCMParser parser;
    QByteArray frame = RtcmTestFrames::frame(1005, 19);
    QCOMPARE(uint8_t(frame[3]), uint8_t(0x3E));
    QCOMPARE(uint8_t(frame[4]) & 0xF0, 0xD0);
    bool complete = false;
    for (const char c : frame) {
        complete = parser.addByte(uint8_t(c));
    }
    QVERIFY(complete);
    QVERIFY(parser.validateCrc());
    QCOMPARE(parser.messageId(), 1005);
    QCOMPARE(parser.frame(), frame);
    parser.reset();

    for (const char c : RtcmTestFrames::frame(0, 1)) {
        complete = parser.addByte(uint8_t(c));
    }
    QVERIFY(complete);
    QCOMPARE(parser.messageId(), 0);

    QVERIFY(parser.isWhitelisted(1230));
    parser.setWhitelist({1005, 1077});
    QVERIFY(parser.isWhitelisted(1077));
    QVERIFY(!parser.isWhitelisted(1230));
    parser.reset();
    QVERIFY(!parser.isWhitelisted(1230));
}

void RTCMParserTest::byteAfterCompletedFrameStartsNewSearch()
{
    // An owner that forgets reset() must not overrun the CRC bytes or lose the next frame.
    const QByteArray first = RtcmTestFrames::frame(1005, 19);
    const QByteArray second = RtcmTestFrames::frame(1077, 30);
    RTCMParser parser;
    int completed = 0;
    for (const char c : first + second) {
        if (parser.addByte(uint8_t(c))) {
            ++completed;
            QVERIFY(parser.validateCrc());
        }
    }
    QCOMPARE(completed, 2);
    QCOMPARE(parser.messageId(), 1077);
}

QTEST_GUILESS_MAIN(RTCMParserTest)
#include "RTCMParserTest.moc"
