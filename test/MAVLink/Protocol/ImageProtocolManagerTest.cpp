#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "ImageProtocolManager.h"

namespace {

mavlink_message_t handshake(uint32_t size, uint8_t payload, uint16_t packets, uint8_t type = MAVLINK_DATA_STREAM_IMG_RAW8U,
                            uint16_t width = 0, uint16_t height = 0)
{
    mavlink_message_t message;
    mavlink_msg_data_transmission_handshake_pack(1, 1, &message, type, size, width, height, packets, payload, 0);
    return message;
}

mavlink_message_t packet(uint16_t seqnr, const QByteArray &bytes)
{
    uint8_t data[253] = {};
    std::memcpy(data, bytes.constData(), qMin<qsizetype>(bytes.size(), sizeof(data)));
    mavlink_message_t message;
    mavlink_msg_encapsulated_data_pack(1, 1, &message, seqnr, data);
    return message;
}

// An image of the given size whose byte i is i modulo 251.
QByteArray imageBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i % 251);
    }
    return bytes;
}

} // namespace

class ImageProtocolManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void handshakeLimits_data();
    void handshakeLimits();
    void assembledOutOfOrder();
    void duplicateDoesNotStandInForMissingPacket();
    void dataWithoutHandshake();
    void newHandshakeRestarts();
    void rawImageDecodes();
};

void ImageProtocolManagerTest::handshakeLimits_data()
{
    QTest::addColumn<quint32>("size");
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("packets");
    QTest::addColumn<QString>("warning");
    QTest::newRow("largest image") << 1048576u << 253 << 4145 << QString();
    QTest::newRow("image too big") << 1048577u << 253 << 4145 << "Image size exceeds limit";
    QTest::newRow("payload 254") << 1000u << 254 << 4 << "payload exceeds ENCAPSULATED_DATA data field size";
    QTest::newRow("payload 0") << 1000u << 0 << 4 << "Invalid field(s)";
    QTest::newRow("no packets") << 1000u << 253 << 0 << "Invalid field(s)";
}

void ImageProtocolManagerTest::handshakeLimits()
{
    QFETCH(quint32, size);
    QFETCH(int, payload);
    QFETCH(int, packets);
    QFETCH(QString, warning);

    ImageProtocolManager manager;
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no prior DATA_TRANSMISSION_HANDSHAKE"));
    }
    manager.mavlinkMessageReceived(handshake(size, static_cast<uint8_t>(payload), static_cast<uint16_t>(packets)));
    // A refused handshake leaves nothing in progress.
    manager.mavlinkMessageReceived(packet(0, "x"));
}

void ImageProtocolManagerTest::assembledOutOfOrder()
{
    const QByteArray bytes = imageBytes(1000);
    ImageProtocolManager manager;
    QSignalSpy ready(&manager, &ImageProtocolManager::imageReady);
    QSignalSpy index(&manager, &ImageProtocolManager::flowImageIndexChanged);

    manager.mavlinkMessageReceived(handshake(1000, 253, 4, MAVLINK_DATA_STREAM_IMG_RAW8U, 40, 25));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("seqnr is past end of image size"));
    manager.mavlinkMessageReceived(packet(4, "past the end"));
    for (int seq : {3, 0, 2, 1}) {
        QCOMPARE(ready.size(), 0);
        manager.mavlinkMessageReceived(packet(static_cast<uint16_t>(seq), bytes.mid(seq * 253, 253)));
    }
    QCOMPARE(ready.size(), 1);
    QCOMPARE(index.size(), 1);
    QCOMPARE(index[0][0].value<uint32_t>(), 1u);
    QCOMPARE(manager.flowImageIndex(), 1u);

    const QImage image = ready[0][0].value<QImage>();
    QCOMPARE(image.size(), QSize(40, 25));
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < 25; ++y) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(grey.constScanLine(y)), 40), bytes.mid(y * 40, 40));
    }
}

void ImageProtocolManagerTest::duplicateDoesNotStandInForMissingPacket()
{
    const QByteArray bytes = imageBytes(1000);
    ImageProtocolManager manager;
    QSignalSpy ready(&manager, &ImageProtocolManager::imageReady);

    manager.mavlinkMessageReceived(handshake(1000, 253, 4, MAVLINK_DATA_STREAM_IMG_RAW8U, 40, 25));
    manager.mavlinkMessageReceived(packet(0, bytes.mid(0, 253)));
    manager.mavlinkMessageReceived(packet(1, bytes.mid(253, 253)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("duplicate packet ignored"));
    manager.mavlinkMessageReceived(packet(1, bytes.mid(253, 253)));
    manager.mavlinkMessageReceived(packet(3, bytes.mid(759, 253)));
    // Packet 2 is still missing: no image with a hole in it.
    QCOMPARE(ready.size(), 0);

    manager.mavlinkMessageReceived(packet(2, bytes.mid(506, 253)));
    QCOMPARE(ready.size(), 1);
    QVERIFY(!ready[0][0].value<QImage>().isNull());
}

void ImageProtocolManagerTest::dataWithoutHandshake()
{
    ImageProtocolManager manager;
    QSignalSpy ready(&manager, &ImageProtocolManager::imageReady);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("received with no prior DATA_TRANSMISSION_HANDSHAKE"));
    manager.mavlinkMessageReceived(packet(0, "x"));
    QCOMPARE(ready.size(), 0);
}

void ImageProtocolManagerTest::newHandshakeRestarts()
{
    ImageProtocolManager manager;
    QSignalSpy ready(&manager, &ImageProtocolManager::imageReady);
    manager.mavlinkMessageReceived(handshake(8, 4, 2, MAVLINK_DATA_STREAM_IMG_RAW8U, 4, 2));
    manager.mavlinkMessageReceived(packet(0, "\x01\x02\x03\x04"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Previous image transmission incomplete"));
    manager.mavlinkMessageReceived(handshake(8, 4, 2, MAVLINK_DATA_STREAM_IMG_RAW8U, 4, 2));
    manager.mavlinkMessageReceived(packet(1, "\x05\x06\x07\x08"));
    QCOMPARE(ready.size(), 0);
    manager.mavlinkMessageReceived(packet(0, "\x01\x02\x03\x04"));
    QCOMPARE(ready.size(), 1);
}

void ImageProtocolManagerTest::rawImageDecodes()
{
    ImageProtocolManager manager;
    QSignalSpy ready(&manager, &ImageProtocolManager::imageReady);
    manager.mavlinkMessageReceived(handshake(8, 8, 1, MAVLINK_DATA_STREAM_IMG_RAW8U, 4, 2));
    manager.mavlinkMessageReceived(packet(0, QByteArray("\x00\x40\x80\xff\x10\x20\x30\x40", 8)));
    QCOMPARE(ready.size(), 1);
    const QImage image = ready[0][0].value<QImage>();
    QCOMPARE(image.size(), QSize(4, 2));
    QVERIFY(image.isGrayscale());
    QCOMPARE(qGray(image.pixel(3, 0)), 0xff);
    QCOMPARE(qGray(image.pixel(1, 1)), 0x20);

    // An unknown type still finishes the transfer, with a null image.
    manager.mavlinkMessageReceived(handshake(4, 4, 1, 9));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported image type: 9"));
    manager.mavlinkMessageReceived(packet(0, "abcd"));
    QCOMPARE(ready.size(), 2);
    QVERIFY(ready[1][0].value<QImage>().isNull());
    QCOMPARE(manager.flowImageIndex(), 2u);
}

QTEST_GUILESS_MAIN(ImageProtocolManagerTest)
#include "ImageProtocolManagerTest.moc"
