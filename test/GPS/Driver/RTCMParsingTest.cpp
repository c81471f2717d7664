#include "RTCMParsing.h"

#include <QtCore/QByteArray>
#include <QtTest/QTest>

namespace {

// A frame of the given payload with its real CRC.
QByteArray rtcmFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(0xD3));
    frame.append(char((payload.size() >> 8) & 0x03));
    frame.append(char(payload.size() & 0xFF));
    frame.append(payload);
    const uint32_t crc = RTCMParsing::crc24q(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()));
    frame.append(char(crc >> 16));
    frame.append(char(crc >> 8));
    frame.append(char(crc));
    return frame;
}

// The frames the assembler yields for the bytes, resetting after each as the drivers do.
QList<QByteArray> framesIn(RTCMParsing &parsing, const QByteArray &bytes)
{
    QList<QByteArray> frames;
    for (const char byte : bytes) {
        if (parsing.addByte(uint8_t(byte))) {
            frames.append(QByteArray(reinterpret_cast<const char *>(parsing.buffer()), parsing.length()));
            parsing.reset();
        }
    }
    return frames;
}

} // namespace

class RTCMParsingTest : public QObject
{
    Q_OBJECT

private slots:
    void crcOfKnownFrame();
    void framesAmongNoise();
    void longFrameGrowsTheBuffer();
    void badCrcLosesFramesInside();
    void firstByteOfFreshAssemblerDropped();
};

void RTCMParsingTest::crcOfKnownFrame()
{
    // An RTCM 1005 station message as receivers send it.
    const QByteArray frame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
    QCOMPARE(RTCMParsing::crc24q(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()) - 3),
             0x360b98u);
    RTCMParsing parsing;
    parsing.reset();
    QCOMPARE(framesIn(parsing, frame), QList<QByteArray>{frame});
}

void RTCMParsingTest::framesAmongNoise()
{
    const QByteArray empty = rtcmFrame(QByteArray());
    const QByteArray small = rtcmFrame(QByteArray("\x3e\xd0\x01\x02", 4));
    RTCMParsing parsing;
    parsing.reset();
    const QByteArray bytes = QByteArray("$GPGGA,noise*00\r\n") + empty + QByteArray("\xb5\x62\x01", 3) + small;
    QCOMPARE(framesIn(parsing, bytes), (QList<QByteArray>{empty, small}));
}

void RTCMParsingTest::longFrameGrowsTheBuffer()
{
    RTCMParsing parsing;
    parsing.reset();
    QCOMPARE(parsing.capacity(), RTCMParsing::kInitialCapacity);
    const QByteArray longest = rtcmFrame(QByteArray(1023, '\x5a'));
    QCOMPARE(framesIn(parsing, longest), QList<QByteArray>{longest});
    QCOMPARE(parsing.capacity(), uint16_t(1029));

    const QByteArray shorter = rtcmFrame(QByteArray(10, '\x11'));
    QCOMPARE(framesIn(parsing, shorter + longest), (QList<QByteArray>{shorter, longest}));
    QCOMPARE(parsing.capacity(), uint16_t(1029));
}

void RTCMParsingTest::badCrcLosesFramesInside()
{
    const QByteArray inner = rtcmFrame(QByteArray(3, '\x22'));
    QByteArray broken = rtcmFrame(QByteArray(20, '\x33'));
    // A whole frame hidden in the broken one's payload, then its CRC spoilt.
    broken.replace(3, inner.size(), inner);
    broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0xFF);
    const QByteArray after = rtcmFrame(QByteArray(5, '\x44'));

    RTCMParsing parsing;
    parsing.reset();
    QCOMPARE(framesIn(parsing, broken + after), QList<QByteArray>{after});
}

void RTCMParsingTest::firstByteOfFreshAssemblerDropped()
{
    const QByteArray frame = rtcmFrame(QByteArray(4, '\x01'));
    RTCMParsing parsing;
    QVERIFY(framesIn(parsing, frame).isEmpty());
    QCOMPARE(parsing.capacity(), RTCMParsing::kInitialCapacity);
    QCOMPARE(framesIn(parsing, frame), QList<QByteArray>{frame});
}

QTEST_GUILESS_MAIN(RTCMParsingTest)
#include "RTCMParsingTest.moc"
